#include "DriverBillingFixture.h"
#include "EngineTestSupport.h"

#include "core/Errors.h"
#include "core/ModuleFormats.h"
#include "engine/data/MemoryCursor.h"
#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/PageSpool.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PageImage.h"
#include "engine/output/PdfOutput.h"
#include "engine/output/PngOutput.h"
#include "engine/page/TextPlacement.h"
#include "engine/print/PrinterOutput.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QTimer>

using namespace korva;
using namespace enginetest;

// The devices: PDF file, PNG files, printer (into a PDF through QPrinter and
// through its dialog), each with its outcome; and the screen picture of a
// page against the PDF's, both drawn by the same paint path.
class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { moduleFormats() = ModuleFormats(); }
    void pdfOfBuiltPages();
    void pdfFileErrorsLeaveNothingBehind();
    void cancelledRunWritesNoFile();
    void pngPerPage();
    void screenPictureMatchesThePdf();
    void printerWithPageRange();
    void printDialogCancelled();
    void printerThatCannotOpen();
    void unfinishedRunsLeaveNoFiles_data();
    void unfinishedRunsLeaveNoFiles();
    void spooledPagesComeBackTheSame();
    void textsFitTheirBoxes();
};

namespace {

int pdfPageCount(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

class CancelAfterFirstPage : public GenerationFeedback
{
public:
    void pagesFinished(int pages, bool) override
    {
        if (pages >= 1)
            cancel();
    }
};

// Cancels once `pages` pages are through the given stage: composed (before
// anything is drawn) or drawn.
class CancelAt : public GenerationFeedback
{
public:
    CancelAt(int pages, bool composing) : m_pages(pages), m_composing(composing) {}
    void pagesFinished(int pages, bool composing) override
    {
        if (composing == m_composing && pages >= m_pages)
            cancel();
    }

private:
    int m_pages;
    bool m_composing;
};

// How much the ink of two pictures differs once both are blurred to cells
// of `cell` pixels (so antialiasing and sub-pixel rounding do not count),
// relative to the ink there is: 0 for the same picture.
double inkDifference(const QImage &a, const QImage &b, int cell)
{
    const QSize size(std::min(a.width(), b.width()) / cell,
                     std::min(a.height(), b.height()) / cell);
    auto blurred = [&](const QImage &image) {
        return image.copy(0, 0, size.width() * cell, size.height() * cell)
            .convertToFormat(QImage::Format_Grayscale8)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage ga = blurred(a);
    const QImage gb = blurred(b);
    double ink = 0;
    double difference = 0;
    for (int y = 0; y < size.height(); ++y) {
        const uchar *ra = ga.constScanLine(y);
        const uchar *rb = gb.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            ink += 255 - ra[x];
            difference += std::abs(int(ra[x]) - int(rb[x]));
        }
    }
    return ink > 0 ? difference / ink : 1.0;
}

} // namespace

void TestReportOutput::pdfOfBuiltPages()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    const QString path = f.tempPath(QStringLiteral("built.pdf"));
    const OutputResult result = PdfOutput::write(doc, path);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(result.pages, doc.pageCount());
    QCOMPARE(pdfPageCount(path), doc.pageCount());
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(doc.pageCount())));
    // A4 landscape.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QStringLiteral("842 x 595 pts (A4)")));
}

void TestReportOutput::pdfFileErrorsLeaveNothingBehind()
{
    DriverBillingFixture f;
    const QString path = f.tempPath(QStringLiteral("no-such-folder/report.pdf"));
    const OutputResult result = PdfOutput::write(f.report(), path);
    QCOMPARE(result.outcome, OutputResult::FileError);
    QVERIFY(result.message.contains(path));
    QVERIFY(!QFile::exists(path));
}

void TestReportOutput::cancelledRunWritesNoFile()
{
    DriverBillingFixture f;
    const QString path = f.tempPath(QStringLiteral("cancelled.pdf"));
    CancelAfterFirstPage feedback;
    const OutputResult result = PdfOutput::write(f.report(), path, &feedback);
    QCOMPARE(result.outcome, OutputResult::Cancelled);
    QVERIFY(!QFile::exists(path));
    // Nothing was left half-written beside it either.
    QCOMPARE(
        QDir(f.tempPath(QString())).entryList({QStringLiteral("cancelled*")}, QDir::Files).size(),
        0);
}

void TestReportOutput::pngPerPage()
{
    DriverBillingFixture f;
    const QString dir = f.tempPath(QString());
    const OutputResult result = PngOutput::write(f.report(), dir, QStringLiteral("page"), 60);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QVERIFY(result.pages >= 2);
    for (int p = 1; p <= result.pages; ++p) {
        QImage image(QStringLiteral("%1/page-%2.png").arg(dir).arg(p, 3, 10, QLatin1Char('0')));
        QVERIFY(!image.isNull());
        // A4 landscape at 60 dpi.
        QCOMPARE(image.size(), QSize(702, 496));
    }
    QVERIFY(!QFile::exists(
        QStringLiteral("%1/page-%2.png").arg(dir).arg(result.pages + 1, 3, 10, QLatin1Char('0'))));
    // A missing folder is made; a file where the folder should be fails.
    const OutputResult made =
        PngOutput::write(f.report(), dir + QStringLiteral("/missing"), QStringLiteral("page"), 30);
    QVERIFY2(made.ok(), qPrintable(made.message));
    QVERIFY(QFile::exists(dir + QStringLiteral("/missing/page-001.png")));
    const OutputResult failed =
        PngOutput::write(f.report(), dir + QStringLiteral("/page-001.png"), QStringLiteral("page"));
    QCOMPARE(failed.outcome, OutputResult::FileError);
}

void TestReportOutput::screenPictureMatchesThePdf()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    const QString path = f.tempPath(QStringLiteral("compare.pdf"));
    QVERIFY(PdfOutput::write(doc, path).ok());
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), path, f.tempPath(QStringLiteral("pdfpage"))});
    QVERIFY(render.waitForFinished(60000));
    const QImage fromPdf(f.tempPath(QStringLiteral("pdfpage-1.png")));
    QVERIFY(!fromPdf.isNull());
    const QImage onScreen = renderPageImage(doc.page(0), 100);
    QVERIFY(std::abs(fromPdf.width() - onScreen.width()) <= 1);
    QVERIFY(std::abs(fromPdf.height() - onScreen.height()) <= 1);
    const QString keep = qEnvironmentVariable("KORVA_ENGINE_TEST_OUT");
    if (!keep.isEmpty()) {
        onScreen.save(keep + QStringLiteral("/screen-page1.png"));
        fromPdf.save(keep + QStringLiteral("/pdf-page1.png"));
    }
    // Different rasterisers (Qt's, poppler's) differ in antialiasing only:
    // measured about 0.14 here, against 0.87 for a page drawn 3 px off.
    const double difference = inkDifference(onScreen, fromPdf, 4);
    // The measure does see a drawing that is off: the same page 3 px lower.
    QImage shifted(onScreen.size(), onScreen.format());
    shifted.fill(Qt::white);
    {
        QPainter p(&shifted);
        p.drawImage(0, 3, onScreen);
    }
    const double offBy3 = inkDifference(shifted, fromPdf, 4);
    QVERIFY2(difference < 0.25, qPrintable(QString::number(difference)));
    QVERIFY2(offBy3 > 3 * difference, qPrintable(QString::number(offBy3)));
    // The same drawing at another zoom lands in the same places.
    const QImage zoomed = renderPageImage(doc.page(0), 50).scaled(onScreen.size());
    const double zoomDifference = inkDifference(onScreen, zoomed, 8);
    QVERIFY2(zoomDifference < 0.25, qPrintable(QString::number(zoomDifference)));
}

void TestReportOutput::printerWithPageRange()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    const int pages = doc.pageCount();
    PrintOptions options;
    options.showDialog = false;
    options.outputFile = f.tempPath(QStringLiteral("printed.pdf"));
    options.fromPage = 2;
    options.toPage = 2;
    const OutputResult result = PrinterOutput::print(doc, options);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(result.pages, 1);
    QCOMPARE(pdfPageCount(options.outputFile), 1);
    QVERIFY(pdfText(options.outputFile).contains(QStringLiteral("Página 2 de %1").arg(pages)));

    // Straight from the report, every page, counted first for "page X of Y".
    options.outputFile = f.tempPath(QStringLiteral("printed-all.pdf"));
    options.fromPage = options.toPage = 0;
    const OutputResult all = PrinterOutput::print(f.report(), options);
    QVERIFY2(all.ok(), qPrintable(all.message));
    QCOMPARE(pdfPageCount(options.outputFile), pages);
    QVERIFY(pdfText(options.outputFile).contains(QStringLiteral("Página %1 de %1").arg(pages)));
}

void TestReportOutput::printDialogCancelled()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialogSeen = true;
            qobject_cast<QDialog *>(dialog)->reject();
        }
    });
    PrintOptions options;
    options.outputFile = f.tempPath(QStringLiteral("never.pdf"));
    const OutputResult result = PrinterOutput::print(doc, options);
    QVERIFY(dialogSeen);
    QCOMPARE(result.outcome, OutputResult::Cancelled);
    QVERIFY(!QFile::exists(options.outputFile));
}

void TestReportOutput::printerThatCannotOpen()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    PrintOptions options;
    options.showDialog = false;
    options.outputFile = f.tempPath(QStringLiteral("no-such-folder/printed.pdf"));
    const OutputResult result = PrinterOutput::print(doc, options);
    QCOMPARE(result.outcome, OutputResult::PrintError);
    QVERIFY(result.message.contains(options.outputFile));
}

void TestReportOutput::unfinishedRunsLeaveNoFiles_data()
{
    QTest::addColumn<QString>("output"); // "printer file" or "png"
    QTest::addColumn<QString>("how");    // "cancel composing", "cancel drawing", "error"
    for (const char *output : {"printer file", "png"}) {
        for (const char *how : {"cancel composing", "cancel drawing", "error"})
            QTest::addRow("%s, %s", output, how)
                << QString::fromLatin1(output) << QString::fromLatin1(how);
    }
}

void TestReportOutput::unfinishedRunsLeaveNoFiles()
{
    QFETCH(QString, output);
    QFETCH(QString, how);
    DriverBillingFixture f;
    const QString dir = f.tempPath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(dir));
    // A file of an earlier print at the target stays as it was.
    const QString target = dir + QStringLiteral("/printed.pdf");
    {
        QFile earlier(target);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    if (how == QLatin1String("error")) {
        f.report().band(QStringLiteral("ppDetailBand1")).beforePrint = QStringLiteral("failing");
        f.report().on(QStringLiteral("failing"), [](ReportContext &ctx) {
            if (ctx.pageNumber() == 2)
                throw Error(QStringLiteral("Falha ao ler os dados."));
        });
    }
    CancelAt feedback(1, how == QLatin1String("cancel composing"));
    GenerationFeedback *given = how == QLatin1String("error") ? nullptr : &feedback;

    OutputResult result;
    bool raised = false;
    try {
        if (output == QLatin1String("png")) {
            result = PngOutput::write(f.report(), dir, QStringLiteral("page"), 30, given);
        } else {
            PrintOptions options;
            options.showDialog = false;
            options.outputFile = target;
            result = PrinterOutput::print(f.report(), options, given);
        }
    } catch (const Error &) {
        raised = true;
    }
    QCOMPARE(raised, how == QLatin1String("error"));
    if (!raised)
        QCOMPARE(result.outcome, OutputResult::Cancelled);
    // Only the earlier file is there, untouched; no page, no partial file.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("printed.pdf")});
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

void TestReportOutput::spooledPagesComeBackTheSame()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    QVERIFY(doc.pageCount() >= 2);

    // A bound far below one page: the pages go to a temporary file at once.
    PageSpool spool(512);
    for (const Page &page : doc.pages())
        spool.addPage(Page(page));
    QVERIFY(spool.spilled());
    QCOMPARE(spool.pageCount(), doc.pageCount());

    ReportDocument back;
    back.begin(doc.page(0).document);
    QVERIFY(spool.replay(back));
    QCOMPARE(back.pageCount(), doc.pageCount());
    const QList<enginetest::PlacedText> before = texts(doc);
    const QList<enginetest::PlacedText> after = texts(back);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].text, before[i].text);
        QCOMPARE(after[i].box, before[i].box);
        QCOMPARE(after[i].page, before[i].page);
    }
    // Lines, boxes and the logo come back too: the pictures are the same.
    for (int p = 0; p < doc.pageCount(); ++p) {
        QCOMPARE(back.page(p).items.size(), doc.page(p).items.size());
        QCOMPARE(renderPageImage(back.page(p), 40), renderPageImage(doc.page(p), 40));
    }
    // A second replay reads the same pages again.
    ReportDocument again;
    QVERIFY(spool.replay(again));
    QCOMPARE(again.pageCount(), doc.pageCount());
}

QTEST_MAIN(TestReportOutput)
namespace {

// Texts at 10 pt in boxes too narrow for them: a number that fits when
// shrunk, one that must also be narrowed, a label that is cut, and a number
// that fits as it is. Boxes are 5 mm apart.
const char *kFitLayout = R"(
<report name="fit" units="mm" paper="A4" pipeline="rows" font="Arial" size="10">
  <margins top="10" bottom="10" left="10" right="10"/>
  <pipeline name="rows"/>
  <band kind="detail" name="linhas" height="40">
    <field name="shrunk" left="0" top="0" width="18" height="5" field="V" format="#,0.00" align="right"/>
    <field name="narrowed" left="23" top="0" width="8" height="5" field="V" format="#,0.00" align="right"/>
    <label name="cut" left="36" top="0" width="10" height="5" text="Texto longo demais para a caixa"/>
    <field name="fits" left="51" top="0" width="30" height="5" field="V" format="#,0.00" align="right"/>
  </band>
</report>)";

} // namespace

void TestReportOutput::textsFitTheirBoxes()
{
    MemoryCursor rows({QStringLiteral("V")}, {{123456789.99}});
    Report report(layoutFromXml(QString::fromUtf8(kFitLayout)));
    report.setCursor(QStringLiteral("rows"), &rows);
    ReportDocument doc;
    doc.build(report);
    QCOMPARE(doc.pageCount(), 1);
    const Page &page = doc.page(0);
    FontTable &fonts = *page.document->fonts;

    struct Seen
    {
        TextItem item;
        korva::PlacedText placed;
    };
    QList<Seen> seen;
    for (const PageItem &item : page.items) {
        if (const auto *t = std::get_if<TextItem>(&item)) {
            Seen s{*t, {}};
            QVERIFY(placeText(*t, page, s.placed));
            seen.append(s);
        }
    }
    QCOMPARE(seen.size(), 4);
    const auto size = [&](const Seen &s) { return fonts.style(s.placed.style).pointSize; };
    const auto right = [](const Seen &s) { return s.placed.x + s.placed.width(); };

    // "123.456.789,99" at 10 pt is about 24.5 mm: in 18 mm it is drawn at
    // about 7.3 pt, whole, filling its box to within a tenth of a point.
    const Seen &shrunk = seen[0];
    QCOMPARE(shrunk.placed.text, QStringLiteral("123.456.789,99"));
    QVERIFY2(size(shrunk) < 7.6f && size(shrunk) > 7.0f, qPrintable(QString::number(size(shrunk))));
    QCOMPARE(shrunk.placed.stretch, 1.0f);
    QVERIFY(shrunk.placed.whole());
    QVERIFY(shrunk.placed.x >= shrunk.item.x - 0.5f);
    QVERIFY(shrunk.placed.width() > shrunk.item.width * 0.97f);
    QVERIFY(std::abs(right(shrunk) - (shrunk.item.x + shrunk.item.width)) < 0.5f);
    // It keeps its baseline: level with a 10 pt text in the same row.
    QCOMPARE(shrunk.placed.baseline, shrunk.item.y + fonts.ascent(shrunk.item.style));

    // At 4.5 pt it still takes about 11 mm of the 8: narrowed to the box.
    const Seen &narrowed = seen[1];
    QCOMPARE(size(narrowed), kSmallestFitPointSize);
    QVERIFY(narrowed.placed.stretch < 0.8f && narrowed.placed.stretch > 0.6f);
    QVERIFY(narrowed.placed.whole());
    QVERIFY(std::abs(narrowed.placed.x - narrowed.item.x) < 0.5f);
    QVERIFY(std::abs(narrowed.placed.width() - narrowed.item.width) < 0.5f);

    // A text is cut at the box, at 4.5 pt, keeping its first glyphs.
    const Seen &cut = seen[2];
    QCOMPARE(size(cut), kSmallestFitPointSize);
    QCOMPARE(cut.placed.stretch, 1.0f);
    QVERIFY(!cut.placed.whole());
    QCOMPARE(cut.placed.first, 0);
    QVERIFY(cut.placed.end > 5);

    // What fits stays as designed.
    const Seen &fits = seen[3];
    QCOMPARE(fits.placed.style, fits.item.style);
    QCOMPARE(fits.placed.stretch, 1.0f);

    // On the screen nothing is drawn in the 5 mm gaps between the boxes.
    const double dpi = 300;
    const QImage image = renderPageImage(page, dpi);
    const auto pixel = [&](double units) { return int(units * dpi / 720); };
    for (const Seen &s : seen) {
        const int gapLeft = pixel(s.item.x + s.item.width + mm(0.3));
        const int gapRight = pixel(s.item.x + s.item.width + mm(4.7));
        for (int y = pixel(s.item.y); y < pixel(s.item.y + s.item.height); ++y) {
            for (int x = gapLeft; x < gapRight; ++x)
                QVERIFY2(qGray(image.pixel(x, y)) > 200,
                         qPrintable(QStringLiteral("ink right of \"%1\"").arg(s.placed.text)));
        }
    }
    // And the PDF holds every figure whole, as text.
    const QString path = QDir::temp().filePath(
        QStringLiteral("korva-fit-%1.pdf").arg(QCoreApplication::applicationPid()));
    QVERIFY(PdfOutput::write(doc, path).ok());
    const QString text = pdfText(path);
    QFile::remove(path);
    QCOMPARE(text.count(QStringLiteral("123.456.789,99")), 3);
}

#include "test_report_output.moc"
