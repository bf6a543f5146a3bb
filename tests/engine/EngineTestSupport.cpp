/*
 * Reads the text items of a generated report document into PlacedText records and offers lookups
 * over them for tests. texts flattens all pages into one list, and the other functions search,
 * order or group that list by text, page and box. It also reads layouts from XML strings and runs
 * poppler's pdftotext and pdffonts on a written PDF.
 */
#include "EngineTestSupport.h"

#include "engine/layout/LayoutReader.h"
#include "engine/page/PagePainter.h"

#include <QProcess>

#include <algorithm>
#include <cmath>

namespace enginetest {

// Each page is sorted on its own and then appended, so pages keep document order; the text is what
// displayedText gives for the item on that page.
QList<PlacedText> texts(const korva::ReportDocument &document)
{
    QList<PlacedText> out;
    for (const korva::Page &page : document.pages()) {
        QList<PlacedText> onPage;
        for (const korva::PageItem &item : page.items) {
            if (const auto *t = std::get_if<korva::TextItem>(&item)) {
                onPage.append({korva::displayedText(*t, page),
                               QRectF(t->x, t->y, t->width, t->height), page.number});
            }
        }
        // Tops less than 1 unit apart count as one row and sort by left edge: tops 100.0 and 100.8
        // with lefts 300 and 50 put the 50 first. stable_sort keeps item order for ties.
        std::stable_sort(onPage.begin(), onPage.end(),
                         [](const PlacedText &a, const PlacedText &b) {
                             if (std::abs(a.box.top() - b.box.top()) > 1)
                                 return a.box.top() < b.box.top();
                             return a.box.left() < b.box.left();
                         });
        out += onPage;
    }
    return out;
}

QList<PlacedText> find(const QList<PlacedText> &all, const QString &text)
{
    QList<PlacedText> out;
    for (const PlacedText &t : all) {
        if (t.text == text)
            out << t;
    }
    return out;
}

// Example: top 350 on page 2 gives 2000350; the ordering holds while tops stay below 1e6.
double order(const QList<PlacedText> &all, const QString &text)
{
    for (const PlacedText &t : all) {
        if (t.text == text)
            return t.page * 1e6 + t.box.top();
    }
    return -1;
}

QStringList textsOf(const QList<PlacedText> &all)
{
    QStringList out;
    for (const auto &t : all)
        out << t.text;
    return out;
}

// Centres within 8 units count as one line, looser than onSameLine's 2-unit check on tops, so
// texts of different heights in a row are grouped.
QStringList line(const QList<PlacedText> &all, const PlacedText &anchor)
{
    QList<PlacedText> onLine;
    for (const auto &t : all) {
        if (t.page == anchor.page && std::abs(t.box.center().y() - anchor.box.center().y()) < 8)
            onLine << t;
    }
    std::stable_sort(onLine.begin(), onLine.end(),
                     [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
    return textsOf(onLine);
}

// Returns the first match in the order of all.
QString onSameLine(const QList<PlacedText> &all, const PlacedText &anchor, double right)
{
    for (const PlacedText &t : all) {
        if (t.page == anchor.page && std::abs(t.box.top() - anchor.box.top()) < 2 &&
            std::abs(t.box.right() - right) < 2)
            return t.text;
    }
    return {};
}

korva::ReportLayout layoutFromXml(const QString &xml)
{
    return korva::LayoutReader::readData(xml.toUtf8(), QStringLiteral("test.report.xml"));
}

// "-" sends the text to standard output. Waits up to 60 s; a timeout, a failed start or a non-zero
// exit code gives an empty string.
QString pdfText(const QString &pdfPath, bool layout)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << pdfPath << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Unlike pdfText, only finishing within 60 s is checked, not the exit code.
QString pdfFonts(const QString &pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdfPath});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace enginetest
