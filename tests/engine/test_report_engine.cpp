#include "DriverBillingFixture.h"
#include "EngineTestSupport.h"

#include "core/Errors.h"
#include "core/ModuleFormats.h"
#include "engine/data/KeyedRowsCursor.h"
#include "engine/data/MemoryCursor.h"
#include "engine/format/DisplayFormat.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PdfOutput.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace korva;
using namespace enginetest;

// The engine on a real report: a layout file, a SQLite query through
// korva::Query, a sub-report that follows the master row, the form's event
// handlers; checked on the pages' display lists and on the PDF's text.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void groupsSumsAndSubReport();
    void pageNumbersAndLogo();
    void memoWrapsAndStretchesItsBand();
    void pdfTextMatchesThePages();
    void newPagePerGroupWithHiddenFooterShown();
    void keyedRowsServeTheSelectedKey();
};

namespace {
QString money(double v)
{
    return formatFloat(QStringLiteral("#,0.00;-#,0.00"), v);
}
QString weight(double v)
{
    return formatFloat(QStringLiteral("#,0.000;-#,0.000"), v);
}
// Right edge of a column of the test layout, in page units.
double columnRight(double leftMm, double widthMm)
{
    return mm(6.35 + leftMm + widthMm);
}
} // namespace

void TestReportEngine::initTestCase()
{
    moduleFormats() = ModuleFormats();
}

void TestReportEngine::groupsSumsAndSubReport()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    QVERIFY(doc.isComplete());
    const QList<PlacedText> all = texts(doc);

    // One header per driver, in order, none printed again.
    const QStringList drivers = {QStringLiteral("101 - ANTONIO SILVA"),
                                 QStringLiteral("102 - BRUNO COSTA"),
                                 QStringLiteral("103 - CARLOS DIAS")};
    for (const QString &d : drivers)
        QCOMPARE(find(all, d).size(), 1);
    QVERIFY(order(all, drivers[0]) < order(all, drivers[1]));
    QVERIFY(order(all, drivers[1]) < order(all, drivers[2]));

    // Each driver's footer sums only that driver's rows: the group's sum
    // starts again at its break.
    const double freightRight = columnRight(195, 21);
    const double weightRight = columnRight(176, 18);
    const QList<PlacedText> labels = find(all, QStringLiteral("Gratificação:"));
    QCOMPARE(labels.size(), 3);
    const QStringList bonusTotals = {QStringLiteral("150,00"), QStringLiteral("80,25"),
                                     QStringLiteral("0,00")};
    for (int d = 0; d < 3; ++d) {
        const QString where = QStringLiteral("CODIGO_MOTORISTA = %1").arg(101 + d);
        QCOMPARE(onSameLine(all, labels[d], freightRight),
                 money(f.sum(QStringLiteral("VALOR_FRETE"), where)));
        QCOMPARE(onSameLine(all, labels[d], weightRight),
                 weight(f.sum(QStringLiteral("PESO_BRUTO"), where)));
        QCOMPARE(onSameLine(all, labels[d], columnRight(249, 20)),
                 money(f.sum(QStringLiteral("VALOR_COMISSAO"), where)));
        // The bonus total that the handlers carried from the sub-report lines.
        QCOMPARE(onSameLine(all, labels[d], columnRight(136, 30)), bonusTotals[d]);
        // The footer comes after the driver's rows and before the next driver.
        const double at = labels[d].page * 1e6 + labels[d].box.top();
        QVERIFY(at > order(all, drivers[d]));
        if (d < 2)
            QVERIFY(at < order(all, drivers[d + 1]));
    }

    // The report-wide sums in the summary.
    const QList<PlacedText> grand = find(all, QStringLiteral("TOTAL GERAL"));
    QCOMPARE(grand.size(), 1);
    QCOMPARE(onSameLine(all, grand[0], freightRight), money(f.sum(QStringLiteral("VALOR_FRETE"))));
    QCOMPARE(onSameLine(all, grand[0], columnRight(217, 18)),
             money(f.sum(QStringLiteral("VALOR_DEDUCAO"))));
    QVERIFY(order(all, QStringLiteral("TOTAL GERAL")) > labels[2].page * 1e6 + labels[2].box.top());

    // The bonus sub-report prints under the trips that have a bonus, after the
    // trip's last CT-e and before the next trip's first: trip 5001 (CT-es
    // 70001-70003) before 5002 (70004-70005); trip 5003 after its 80 CT-es.
    const QList<PlacedText> titles = find(all, QStringLiteral("Valor Gratificação"));
    QCOMPARE(titles.size(), 2);
    QCOMPARE(find(all, QStringLiteral("150,00")).size(), 2); // bonus line and driver total
    const double firstTitle = titles[0].page * 1e6 + titles[0].box.top();
    QVERIFY(firstTitle > order(all, QStringLiteral("70003")));
    QVERIFY(firstTitle < order(all, QStringLiteral("70004")));
    const double secondTitle = titles[1].page * 1e6 + titles[1].box.top();
    QVERIFY(secondTitle > order(all, QStringLiteral("70085")));
    QVERIFY(secondTitle < order(all, drivers[2]));
    const QList<PlacedText> bonusLine = find(all, QStringLiteral("38,50 %"));
    QCOMPARE(bonusLine.size(), 1);
    QCOMPARE(onSameLine(all, bonusLine[0], columnRight(176 + 41, 24)), QStringLiteral("6.000,00"));
    // Trip 5004's bonus of 0 is not above 0: no line for it.
    QCOMPARE(find(all, QStringLiteral("30,00 %")).size(), 0);

    // The driver's effective percentage comes from the query, in the footer.
    QVERIFY(!onSameLine(all, labels[0], columnRight(236, 12)).isEmpty());
    QCOMPARE(f.logoLoads, 1);
    QCOMPARE(f.beforePrintRuns, 1);
}

void TestReportEngine::pageNumbersAndLogo()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    const int pages = doc.pageCount();
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    const QList<PlacedText> all = texts(doc);
    for (int p = 1; p <= pages; ++p) {
        const QList<PlacedText> footer =
            find(all, QStringLiteral("Página %1 de %2").arg(p).arg(pages));
        QCOMPARE(footer.size(), 1);
        QCOMPARE(footer[0].page, p);
        // At the bottom of the page, right-aligned in its box.
        QVERIFY(footer[0].box.top() > mm(200));
        QCOMPARE(find(all, QStringLiteral("07/03/2026 14:05")).size(), pages);

        const Page &page = doc.page(p - 1);
        int images = 0;
        for (const PageItem &item : page.items) {
            if (const auto *image = std::get_if<ImageItem>(&item)) {
                ++images;
                QCOMPARE(image->x, float(mm(6.35)));
                QCOMPARE(image->y, float(mm(6.35)));
                QVERIFY(std::abs(image->width - mm(40.7)) < 0.5);
                QVERIFY(std::abs(image->height - mm(16.1)) < 0.5);
                QVERIFY(!image->image.isNull());
            }
        }
        QCOMPARE(images, 1);
    }
    // A second run of the same report keeps the logo it loaded first.
    ReportDocument again;
    again.build(f.report());
    QCOMPARE(f.logoLoads, 1);
    QCOMPARE(again.pageCount(), pages);
}

void TestReportEngine::memoWrapsAndStretchesItsBand()
{
    DriverBillingFixture f;
    ReportDocument doc;
    doc.build(f.report());
    const QList<PlacedText> all = texts(doc);
    // CT-e 70010 carries a long note with an empty line in it.
    QList<PlacedText> first;
    for (const PlacedText &t : all) {
        if (t.text.startsWith(QStringLiteral("Carga paletizada, conferida")))
            first << t;
    }
    const QList<PlacedText> last =
        find(all, QStringLiteral("Segunda linha depois de uma linha vazia."));
    QCOMPARE(first.size(), 1);
    QCOMPARE(last.size(), 1);
    QCOMPARE(first[0].page, last[0].page);
    // Lines between them: the wrapped rest of the paragraph and one empty line.
    int between = 0;
    double lastBottom = 0;
    for (const PlacedText &t : all) {
        if (t.page == first[0].page && t.box.left() == first[0].box.left() &&
            t.box.top() > first[0].box.top() && t.box.top() < last[0].box.top()) {
            ++between;
            lastBottom = t.box.bottom();
        }
    }
    QVERIFY(between >= 1);
    const double spacing = first[0].box.height();
    // One empty line is kept: a gap of two line spacings before the last line.
    QVERIFY(std::abs((last[0].box.top() - lastBottom) - spacing) < 1);
    // The band grew: the next CT-e starts below the memo's last line.
    const double next = order(all, QStringLiteral("70011"));
    QVERIFY(next > last[0].page * 1e6 + last[0].box.bottom() - 1);
    // The memo does not spill into its neighbour column.
    for (const PlacedText &t : all) {
        if (t.box.left() == first[0].box.left() && t.page == first[0].page)
            QVERIFY(t.box.width() <= mm(58) + 1);
    }
}

void TestReportEngine::pdfTextMatchesThePages()
{
    DriverBillingFixture f;
    const QString path = f.tempPath(QStringLiteral("billing.pdf"));
    const OutputResult result = PdfOutput::write(f.report(), path);
    QVERIFY2(result.ok(), qPrintable(result.message));
    const int pages = result.pages;
    QVERIFY(pages >= 2);
    // Page X of Y on a device that draws each page at once: the pages are
    // composed once and drawn with the count known, so the data is read and
    // the handlers run once (one footer per driver, one bonus query per row).
    QCOMPARE(f.groupFooters, 3);
    QCOMPARE(f.bonusQueries, f.rowCount());
    QCOMPARE(f.beforePrintRuns, 1);

    // KORVA_ENGINE_TEST_OUT=<folder> keeps the file for a look at the pages.
    const QString keep = qEnvironmentVariable("KORVA_ENGINE_TEST_OUT");
    if (!keep.isEmpty())
        QFile::copy(path, keep + QStringLiteral("/driver_billing.pdf"));

    const QString text = pdfText(path);
    QVERIFY(!text.isEmpty());
    for (int p = 1; p <= pages; ++p)
        QVERIFY(text.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages)));
    QVERIFY(text.contains(
        QStringLiteral("Relatório de Faturamento Liquido para Comissão (Analítico)")));
    QVERIFY(text.contains(QStringLiteral("Motorista:")));
    QVERIFY(text.contains(QStringLiteral("102 - BRUNO COSTA")));
    QVERIFY(text.contains(QStringLiteral("TOTAL GERAL")));
    QVERIFY(text.contains(money(f.sum(QStringLiteral("VALOR_FRETE")))));
    QVERIFY(text.contains(QStringLiteral("Documento Base igual CTE")));
    QVERIFY(text.contains(QStringLiteral("Emissão:")));
    QVERIFY(text.contains(QStringLiteral("07/03/2026 14:05")));

    // The fonts travel inside the file.
    const QString fonts = pdfFonts(path);
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
    for (const QString &line : fonts.split(QLatin1Char('\n')).mid(2)) {
        if (!line.trimmed().isEmpty())
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));
    }
}

void TestReportEngine::newPagePerGroupWithHiddenFooterShown()
{
    DriverBillingFixture f;
    Report &r = f.report();
    // What the form does in one-driver-per-page mode (heights in the layout's mm).
    r.group(QStringLiteral("ppGroup2")).newPage = true;
    r.band(QStringLiteral("ppGroupFooterBand2")).visible = true;
    r.band(QStringLiteral("ppGroupFooterBand2")).height = 5.556;
    r.band(QStringLiteral("ppGroupFooterBand1")).height = 0;
    ReportDocument doc;
    doc.build(r);
    const QList<PlacedText> all = texts(doc);

    const QList<PlacedText> totals = find(all, QStringLiteral("TOTAL"));
    QCOMPARE(totals.size(), 3);
    const QStringList drivers = {QStringLiteral("101 - ANTONIO SILVA"),
                                 QStringLiteral("102 - BRUNO COSTA"),
                                 QStringLiteral("103 - CARLOS DIAS")};
    int previousPage = 0;
    for (int d = 0; d < 3; ++d) {
        const QList<PlacedText> header = find(all, drivers[d]);
        QCOMPARE(header.size(), 1);
        // Each driver starts a page, right under the page header.
        QVERIFY(header[0].page > previousPage);
        QVERIFY(std::abs(header[0].box.top() - mm(6.35 + 31 + 0.8)) < 1);
        previousPage = header[0].page;
        // Its "TOTAL" line carries the driver's own sums and bonus.
        QCOMPARE(onSameLine(all, totals[d], columnRight(195, 21)),
                 money(f.sum(QStringLiteral("VALOR_FRETE"),
                             QStringLiteral("CODIGO_MOTORISTA = %1").arg(101 + d))));
    }
    QCOMPARE(onSameLine(all, totals[0], columnRight(138, 30)), QStringLiteral("150,00"));

    // The driver-code footer at height 0 still grows to show its sums: its
    // sums sit above the "TOTAL" line, which follows right after its content.
    const QList<PlacedText> labels = find(all, QStringLiteral("Gratificação:"));
    QCOMPARE(labels.size(), 6);
    QVERIFY(labels[0].box.top() < totals[0].box.top());
    QVERIFY(totals[0].box.top() - labels[0].box.bottom() < mm(2));
}

QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"

// Rows read ahead and kept by column come back as they were read: the rows
// of one key in their order, each value with its type, nulls typed as their
// column; a key given as a double finds its whole number; a column whose
// values change type keeps every value as it came.
void TestReportEngine::keyedRowsServeTheSelectedKey()
{
    const QVariant nullDouble{QMetaType::fromType<double>()};
    MemoryCursor source(
        {QStringLiteral("ID"), QStringLiteral("AMOUNT"), QStringLiteral("COUNT"),
         QStringLiteral("MIXED"), QStringLiteral("NOTHING")},
        {{qlonglong(3), 1.5, qlonglong(7), 2.0, QVariant()},
         {qlonglong(1), nullDouble, qlonglong(8), QStringLiteral("x"), QVariant()},
         {qlonglong(3), 2.25, qlonglong(9), QDate(2026, 3, 1), QVariant()},
         {QVariant(), 9.0, qlonglong(1), 1.0, QVariant()}, // no key: left out
         {qlonglong(2), 4.0, qlonglong(10), QVariant(), QVariant()}});
    KeyedRowsCursor rows;
    rows.load(source, QStringLiteral("id"));
    QCOMPARE(rows.rowCount(), 4);
    QCOMPARE(rows.fieldNames(), source.fieldNames());

    auto read = [&rows](const QVariant &key) {
        QList<QVariantList> out;
        rows.select(key);
        for (rows.first(); !rows.eof(); rows.next()) {
            QVariantList row;
            for (int c = 0; c < 5; ++c)
                row << rows.value(c);
            out << row;
        }
        return out;
    };
    const QList<QVariantList> three = read(qlonglong(3));
    QCOMPARE(three.size(), 2);
    QCOMPARE(three[0], (QVariantList{qlonglong(3), 1.5, qlonglong(7), 2.0, QVariant()}));
    QCOMPARE(three[1],
             (QVariantList{qlonglong(3), 2.25, qlonglong(9), QDate(2026, 3, 1), QVariant()}));
    QCOMPARE(three[0][1].typeId(), int(QMetaType::Double));
    QCOMPARE(three[0][2].typeId(), int(QMetaType::LongLong));
    QCOMPARE(three[0][3].typeId(), int(QMetaType::Double));
    QCOMPARE(three[1][3].typeId(), int(QMetaType::QDate));

    const QList<QVariantList> one = read(1.0);
    QCOMPARE(one.size(), 1);
    QVERIFY(one[0][1].isNull());
    QCOMPARE(one[0][1].typeId(), int(QMetaType::Double));
    QCOMPARE(one[0][3], QVariant(QStringLiteral("x")));

    QCOMPARE(read(qlonglong(2)).size(), 1);
    QVERIFY(read(qlonglong(2))[0][3].isNull());
    QVERIFY(read(qlonglong(99)).isEmpty());
    QVERIFY(read(QVariant()).isEmpty());

    // Read again: the sub-report starts over on the same key.
    rows.select(qlonglong(3));
    rows.first();
    rows.next();
    rows.first();
    QCOMPARE(rows.value(1), QVariant(1.5));

    QVERIFY_THROWS_EXCEPTION(Error, rows.load(source, QStringLiteral("TRIP")));
}
