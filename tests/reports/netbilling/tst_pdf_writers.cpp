// The net billing layouts through both PDF writers: the engine's own text
// writer against Qt's QPdfWriter, on the demo fixtures (company 9, March
// 2026) with an accented driver name. The pages must look the same and give
// the same text; the new files must hold their fonts as subsets with Unicode
// maps and pass qpdf's check. KORVA_PDF_WRITERS_DIR keeps the files.

#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/Report.h"
#include "engine/output/PdfOutput.h"
#include "reports/bonus/BonusReports.h"
#include "reports/netbilling/NetBillingReports.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/reports/netbilling/DocumentedMonth.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using korva::NetBillingReports;
using korva::PdfOutput;
using korva::db::Engine;
using korva::test::march;
using korva::test::TestDatabase;

namespace {

struct Run
{
    int exitCode = -1;
    QString output; // standard output and error together
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

// Page `page` of the file as a grey image.
QImage rasterise(const QString &pdf, int page, int dpi = 100)
{
    const QString base = pdf + QStringLiteral(".page");
    const QString number = QString::number(page);
    const Run r = run(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                       QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                       QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    if (r.exitCode != 0)
        return {};
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The number of pages pdfinfo reads in the file (0 when it cannot).
int pageCount(const QString &pdf)
{
    const Run r = run(QStringLiteral("pdfinfo"), {pdf});
    const qsizetype at = r.output.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? 0 : r.output.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

// The words poppler reads from the file with where they stand (page, then
// points), sorted so that two files can be compared word by word whatever
// order poppler's reading-order guess gives them.
struct PdfWord
{
    int page;
    QString text;
    double x, y;
    bool operator<(const PdfWord &o) const
    {
        return std::tie(page, text, y, x) < std::tie(o.page, o.text, o.y, o.x);
    }
};

QList<PdfWord> pdfWords(const QString &pdf)
{
    const Run r =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    const QStringList pages = r.output.split(QStringLiteral("<page "));
    for (qsizetype n = 1; n < pages.size(); ++n) {
        for (const QRegularExpressionMatch &m : word.globalMatch(pages[n]))
            words.append(
                {int(n), m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    std::sort(words.begin(), words.end());
    return words;
}

// What pdfinfo says of the file: "Title" -> "...".
QMap<QString, QString> pdfInfo(const QString &pdf)
{
    QMap<QString, QString> info;
    const Run r = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : r.output.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

// Share of the page's pixels that differ by more than a quarter of the
// grey scale, and of the inked pixels of `a`.
struct Difference
{
    double ofPage = 1;
    int inked = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    if (a.size() != b.size() || a.isNull())
        return d;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *ra = a.constScanLine(y);
        const uchar *rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            d.inked += ra[x] < 128;
            differing += std::abs(int(ra[x]) - int(rb[x])) > 64;
        }
    }
    d.ofPage = double(differing) / (double(a.width()) * a.height());
    return d;
}

} // namespace

class TestPdfWriters : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<NetBillingReports> m_reports;
    QTemporaryDir m_temp;
    QString m_dir;

    // The report of `mode` through `writer` into <dir>/<name>.
    QString write(NetBillingReports::Mode mode, PdfOutput::Writer writer, const QString &name)
    {
        if (!m_reports->open(mode, march()))
            return {};
        if (mode == NetBillingReports::Analytic)
            m_reports->applyDriverPerPage(false);
        const QString path = m_dir + u'/' + name;
        const korva::OutputResult r =
            PdfOutput::write(m_reports->report(mode), path, nullptr, writer);
        return r.ok() ? path : QString();
    }

    // The same words at the same places (to a hundredth of a point).
    static void checkSameWords(const QString &text, const QString &qt)
    {
        const QList<PdfWord> a = pdfWords(text);
        const QList<PdfWord> b = pdfWords(qt);
        QVERIFY(!a.isEmpty());
        QCOMPARE(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].text, b[i].text);
            QVERIFY2(std::abs(a[i].x - b[i].x) < 0.05 && std::abs(a[i].y - b[i].y) < 0.05,
                     qPrintable(a[i].text));
        }
    }

    // The text writer's file against the QPdfWriter output's: the same
    // text and pages, every font a subset with a Unicode map, a clean file.
    void checkAgainstQt(const QString &text, const QString &qt, int pages)
    {
        checkSameWords(text, qt);
        if (QTest::currentTestFailed())
            return;
        checkSamePages(text, qt, pages);
        if (QTest::currentTestFailed())
            return;

        // Every font embedded as a subset with a Unicode map.
        const QStringList fonts =
            enginetest::pdfFonts(text).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &font : fonts) {
            const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(columns.size() >= 7, qPrintable(font));
            QVERIFY2(columns.first().contains(u'+'), qPrintable(font)); // subset tag
            QVERIFY2(font.contains(QStringLiteral("CID TrueType")), qPrintable(font));
            const QStringList flags = columns.mid(columns.size() - 5, 3); // emb sub uni
            QCOMPARE(flags, (QStringList{"yes", "yes", "yes"}));
        }
        checkClean(text);
    }

    // The same pages, within the antialiasing of two rasterisations.
    static void checkSamePages(const QString &text, const QString &qt, int pages, int dpi = 100)
    {
        for (int page = 1; page <= pages; ++page) {
            const QImage a = rasterise(text, page, dpi);
            const QImage b = rasterise(qt, page, dpi);
            QVERIFY(!a.isNull());
            const Difference d = compare(a, b);
            QVERIFY2(d.inked > 500, "the page is nearly blank");
            QVERIFY2(d.ofPage < 0.001, qPrintable(QStringLiteral("page %1: %2 % of pixels differ")
                                                      .arg(page)
                                                      .arg(d.ofPage * 100)));
        }
    }

    // A clean file for qpdf.
    static void checkClean(const QString &text)
    {
        const Run check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), text});
        QCOMPARE(check.exitCode, 0);
        QVERIFY2(!check.output.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive),
                 qPrintable(check.output));
        QVERIFY(check.output.contains(QStringLiteral("No syntax or stream encoding errors")));
    }

private slots:
    void initTestCase()
    {
        m_database = std::make_unique<TestDatabase>(Engine::SQLite);
        m_database->loadDemo();
        // Driver 3 gets a name with the accents a payroll list is full of.
        m_database->exec(QStringLiteral("UPDATE KORVA_RH.FUNCIONARIO SET NOME = ? "
                                        "WHERE CODIGO_FUNCIONARIO = 3"),
                         {QStringLiteral("JOÃO GONÇALVES DE ANDRÉ")});
        m_reports = std::make_unique<NetBillingReports>(m_database->connection());
        m_reports->setLogoSource([] {
            // A logo with transparency: the text writer gives it a soft mask.
            QImage logo(80, 32, QImage::Format_ARGB32);
            logo.fill(Qt::transparent);
            for (int y = 4; y < 28; ++y)
                for (int x = 4; x < 76; ++x)
                    logo.setPixel(x, y, qRgba(20, 40, 160, x < 40 ? 255 : 128));
            return logo;
        });
        const QDateTime printed(QDate(2026, 4, 2), QTime(9, 5));
        m_reports->ppRelatorio().setPrintDateTime(printed);
        m_reports->ppRelarorioSintetico().setPrintDateTime(printed);
        m_dir = qEnvironmentVariableIsSet("KORVA_PDF_WRITERS_DIR")
                    ? qEnvironmentVariable("KORVA_PDF_WRITERS_DIR")
                    : m_temp.path();
    }
    void cleanupTestCase()
    {
        m_reports.reset();
        m_database.reset();
    }

    void writersAgree_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");
        QTest::newRow("analytic") << int(NetBillingReports::Analytic) << "analitico" << 2;
        QTest::newRow("synthetic") << int(NetBillingReports::Synthetic) << "sintetico" << 1;
    }
    void writersAgree()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(int, pages);
        const auto m = NetBillingReports::Mode(mode);
        const QString text = write(m, PdfOutput::Writer::Text, name + QStringLiteral("-text.pdf"));
        const QString qt =
            write(m, PdfOutput::Writer::QtPdfWriter, name + QStringLiteral("-qt.pdf"));
        QVERIFY(!text.isEmpty() && !qt.isEmpty());

        // The same text, accents included, in the same order.
        const QString words = enginetest::pdfText(text);
        QVERIFY(words.contains(QStringLiteral("3 - JOÃO GONÇALVES DE ANDRÉ")));
        QVERIFY(words.contains(mode == NetBillingReports::Analytic
                                   ? QStringLiteral("Relatório de Faturamento Liquido para "
                                                    "Comissão (Analítico)")
                                   : QStringLiteral("Relatório de Faturamento Liquido para "
                                                    "Comissão (Sintético)")));
        QVERIFY(words.contains(QStringLiteral("Página %1 de %1").arg(pages)));
        checkAgainstQt(text, qt, pages);

        // Both files say what they are: the report's title, the company
        // and period of its header, the session's user, the product.
        for (const QString &file : {text, qt}) {
            const QMap<QString, QString> info = pdfInfo(file);
            QCOMPARE(info.value(QStringLiteral("Title")),
                     mode == NetBillingReports::Analytic
                         ? QStringLiteral("Relatório de Faturamento Liquido para Comissão "
                                          "(Analítico)")
                         : QStringLiteral("Relatório de Faturamento Liquido para Comissão "
                                          "(Sintético)"));
            QCOMPARE(info.value(QStringLiteral("Subject")),
                     QStringLiteral("09 - KORVA DEMONSTRAÇÃO TRANSPORTES LTDA, 01/03/2026 à "
                                    "31/03/2026 - Por Emissão"));
            QCOMPARE(info.value(QStringLiteral("Author")), m_database->user());
            QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("KORVA"));
        }
        checkClean(qt); // Qt's file with its information appended
    }

    // Texts too wide for their boxes: shrunk, narrowed (the text writer's Tz
    // against the painter's scale), cut. The same pages either way.
    void fittedTexts()
    {
        const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="fit" units="mm" paper="A4" orientation="portrait" font="Arial" size="22">
  <band kind="pageHeader" name="cabecalho" height="90">
    <label name="a0" left="10" top="5" width="60" height="12" text="Faturamento Líquido Total" align="right"/>
    <system name="b0" left="75" top="5" width="36" height="12" variable="printDateTime" align="right"/>
    <label name="c0" left="115" top="5" width="12" height="12" text="Texto cortado na caixa estreita"/>
    <system name="d0" left="150" top="5" width="6" height="12" variable="pageSetDescription" bold="true"/>
    <label name="a1" left="10" top="25" width="60" height="12" text="Faturamento Líquido Total" align="right"/>
    <system name="b1" left="75" top="25" width="36" height="12" variable="printDateTime" align="right"/>
    <label name="c1" left="115" top="25" width="12" height="12" text="Texto cortado na caixa estreita"/>
    <system name="d1" left="150" top="25" width="6" height="12" variable="pageSetDescription" bold="true"/>
    <label name="a2" left="10" top="45" width="60" height="12" text="Faturamento Líquido Total" align="right"/>
    <system name="b2" left="75" top="45" width="36" height="12" variable="printDateTime" align="right"/>
    <label name="c2" left="115" top="45" width="12" height="12" text="Texto cortado na caixa estreita"/>
    <system name="d2" left="150" top="45" width="6" height="12" variable="pageSetDescription" bold="true"/>
    <label name="a3" left="10" top="65" width="60" height="12" text="Faturamento Líquido Total" align="right"/>
    <system name="b3" left="75" top="65" width="36" height="12" variable="printDateTime" align="right"/>
    <label name="c3" left="115" top="65" width="12" height="12" text="Texto cortado na caixa estreita"/>
    <system name="d3" left="150" top="65" width="6" height="12" variable="pageSetDescription" bold="true"/>
  </band>
</report>)");
        korva::Report report(enginetest::layoutFromXml(xml));
        report.setPrintDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
        const QString text = m_dir + QStringLiteral("/fit-text.pdf");
        const QString qt = m_dir + QStringLiteral("/fit-qt.pdf");
        QVERIFY(PdfOutput::write(report, text, nullptr, PdfOutput::Writer::Text).ok());
        QVERIFY(PdfOutput::write(report, qt, nullptr, PdfOutput::Writer::QtPdfWriter).ok());
        const QString words = enginetest::pdfText(text);
        QVERIFY(words.contains(QStringLiteral("Faturamento Líquido Total")));
        QVERIFY(words.contains(QStringLiteral("31/12/2026 23:59")));
        checkAgainstQt(text, qt, 1);
    }

    // Characters Arial lacks (Qt takes them from another face, which is
    // embedded too) and the shapes the layouts can draw.
    void fallbackFontAndShapes()
    {
        const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="shapes" units="mm" paper="A4" orientation="portrait" font="Arial" size="10">
  <band kind="pageHeader" name="cabecalho" height="60">
    <label name="a" left="10" top="5" width="120" height="6" text="Conferido ✓ ✔ ação"/>
    <label name="b" left="10" top="12" width="20" height="5" text="Texto cortado na caixa estreita"/>
    <shape name="r" left="10" top="20" width="30" height="10" shape="rectangle" weight="0.5" fill="#e0e0ff"/>
    <shape name="rr" left="45" top="20" width="30" height="10" shape="roundedRectangle" weight="0.5"/>
    <shape name="e" left="80" top="20" width="30" height="10" shape="ellipse" weight="0.5" fill="#ffe0e0"/>
    <shape name="c" left="115" top="20" width="6" height="6" shape="checkBox" weight="0.3" checked="true"/>
    <line name="l" left="10" top="35" width="150" height="0.5"/>
  </band>
</report>)");
        korva::Report report(enginetest::layoutFromXml(xml));
        const QString text = m_dir + QStringLiteral("/shapes-text.pdf");
        const QString qt = m_dir + QStringLiteral("/shapes-qt.pdf");
        QVERIFY(PdfOutput::write(report, text, nullptr, PdfOutput::Writer::Text).ok());
        QVERIFY(PdfOutput::write(report, qt, nullptr, PdfOutput::Writer::QtPdfWriter).ok());
        QVERIFY(enginetest::pdfText(text).contains(QStringLiteral("Conferido ✓ ✔ ação")));
        QVERIFY(enginetest::pdfFonts(text).contains(QStringLiteral("DejaVu")));
        checkAgainstQt(text, qt, 1);
    }

    // The bonus report's analytic layout (groups, totals, a logo) too.
    void bonusAnalyticAgrees()
    {
        korva::BonusReports bonus(m_database->connection());
        bonus.setLogoSource([] {
            QImage logo(40, 16, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            return logo;
        });
        bonus.setHeaderTexts(korva::BonusReports::Analytic,
                             {QStringLiteral("( 09) KORVA DEMONSTRAÇÃO TRANSPORTES LTDA"),
                              QStringLiteral("01/03/2026 à 31/03/2026"),
                              QStringLiteral("0 - <Todas>"), QStringLiteral("0 - <Todos>")});
        bonus.ppRelatorio().setPrintDateTime(QDateTime(QDate(2026, 4, 2), QTime(9, 5)));
        korva::BonusParameters p;
        p.company = 9;
        p.start = QDate(2026, 3, 1);
        p.end = QDate(2026, 3, 31);
        const QString text = m_dir + QStringLiteral("/bonus-analitico-text.pdf");
        const QString qt = m_dir + QStringLiteral("/bonus-analitico-qt.pdf");
        QVERIFY(bonus.open(korva::BonusReports::Analytic, p));
        QVERIFY(PdfOutput::write(bonus.ppRelatorio(), text, nullptr, PdfOutput::Writer::Text).ok());
        QVERIFY(bonus.open(korva::BonusReports::Analytic, p));
        QVERIFY(PdfOutput::write(bonus.ppRelatorio(), qt, nullptr, PdfOutput::Writer::QtPdfWriter)
                    .ok());
        const int pages = pageCount(qt);
        QVERIFY(pages > 0);
        QCOMPARE(pageCount(text), pages);
        QVERIFY(enginetest::pdfText(text).contains(QStringLiteral("Premiação no Faturamento")));
        checkAgainstQt(text, qt, pages);
    }

    // A layout in `family` through both writers, as <dir>/<name>-text.pdf
    // and <dir>/<name>-qt.pdf: figures, accents, a bold coloured line, a
    // clipped label and a character the face lacks (DejaVu's).
    std::pair<QString, QString> writeUrwLayout(const QString &family, const QString &name)
    {
        const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="urw" units="mm" paper="A4" orientation="portrait" font="%1" size="10">
  <band kind="pageHeader" name="cabecalho" height="40">
    <label name="a" left="10" top="5" width="150" height="6" text="Líquido a pagar: R$ 12.345,67"/>
    <label name="b" left="10" top="12" width="150" height="6" bold="true" size="14" color="#203080" text="3 - JOÃO GONÇALVES DE ANDRÉ"/>
    <label name="c" left="10" top="20" width="22" height="5" text="Texto cortado na caixa estreita"/>
    <label name="d" left="10" top="27" width="150" height="6" text="Conferido ✓ 987,65"/>
  </band>
</report>)")
                                .arg(family);
        korva::Report report(enginetest::layoutFromXml(xml));
        const QString text = m_dir + u'/' + name + QStringLiteral("-text.pdf");
        const QString qt = m_dir + u'/' + name + QStringLiteral("-qt.pdf");
        if (!PdfOutput::write(report, text, nullptr, PdfOutput::Writer::Text).ok() ||
            !PdfOutput::write(report, qt, nullptr, PdfOutput::Writer::QtPdfWriter).ok())
            return {};
        return {text, qt};
    }

    // A face the PDF does not embed: the URW clone of Helvetica, which
    // fontconfig gives for "Helvetica" where Liberation is missing; Qt opens
    // it from its Type 1 file, without TrueType or CFF outlines. No figure
    // may go missing from the page.
    void faceThatCannotBeEmbedded()
    {
        const auto [text, qt] =
            writeUrwLayout(QStringLiteral("Nimbus Sans"), QStringLiteral("type1"));
        QVERIFY(!text.isEmpty());
        QVERIFY(!enginetest::pdfFonts(text).contains(QStringLiteral("Nimbus")));
        // Poppler puts a font's glyphs on whole pixels and fills outlines
        // where they fall: at 100 dpi every edge of a line moves by up to
        // half a pixel; at 300 dpi the pages compare as the others do.
        checkSamePages(text, qt, 1, 300);
        checkClean(text);
        // The characters the face lacks still come as searchable text.
        QVERIFY(enginetest::pdfText(text).contains(QStringLiteral("✓")));
    }

    // The same face from its CFF-based OpenType file (fontconfig's foundry
    // "UKWN" for the .otf files) is embedded as OpenType: searchable text.
    void compactFontFormatFace()
    {
        const auto [text, qt] =
            writeUrwLayout(QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("cff"));
        QVERIFY(!text.isEmpty());
        checkSameWords(text, qt);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(
            enginetest::pdfText(text).contains(QStringLiteral("Líquido a pagar: R$ 12.345,67")));
        checkSamePages(text, qt, 1);
        const QStringList fonts =
            enginetest::pdfFonts(text).split(u'\n', Qt::SkipEmptyParts).mid(2);
        int cff = 0;
        for (const QString &font : fonts) {
            const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(columns.size() >= 7 && columns.first().contains(u'+'), qPrintable(font));
            cff += font.contains(QStringLiteral("Nimbus")) &&
                   font.contains(QStringLiteral("CID Type 0C (OT)"));
            QCOMPARE(columns.mid(columns.size() - 5, 3), (QStringList{"yes", "yes", "yes"}));
        }
        QCOMPARE(cff, 2); // regular and bold
        checkClean(text);
    }

    // A path the writer cannot create and a cancelled run leave nothing.
    void failuresLeaveNoFile()
    {
        const QString missing = m_dir + QStringLiteral("/no-such-folder/report.pdf");
        QVERIFY(m_reports->open(NetBillingReports::Synthetic, march()));
        const korva::OutputResult failed =
            PdfOutput::write(m_reports->report(NetBillingReports::Synthetic), missing, nullptr,
                             PdfOutput::Writer::Text);
        QCOMPARE(failed.outcome, korva::OutputResult::FileError);
        QVERIFY(failed.message.contains(missing));
        QVERIFY(!QFile::exists(missing));

        // Cancelled once the first of the analytic report's two pages is done.
        QTemporaryDir empty;
        struct CancelAtOnce : korva::GenerationFeedback
        {
            void pagesFinished(int, bool) override { cancel(); }
        } cancel;
        QVERIFY(m_reports->open(NetBillingReports::Analytic, march()));
        m_reports->applyDriverPerPage(false);
        const QString path = empty.path() + QStringLiteral("/cancelled.pdf");
        const korva::OutputResult cancelled = PdfOutput::write(
            m_reports->report(NetBillingReports::Analytic), path, &cancel, PdfOutput::Writer::Text);
        QCOMPARE(cancelled.outcome, korva::OutputResult::Cancelled);
        QVERIFY(QDir(empty.path()).isEmpty());
    }
};

QTEST_MAIN(TestPdfWriters)
#include "tst_pdf_writers.moc"
