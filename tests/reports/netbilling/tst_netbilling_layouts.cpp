// The two layouts of the net billing report with their events, built from
// the demo fixtures (company 9, March 2026) on both engines. Expected texts
// are worked out from the fixture table in docs/demo-data.md.

#include "core/PostgresCursor.h"
#include "core/Query.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/layout/ReportLayout.h"
#include "engine/output/PdfOutput.h"
#include "reports/netbilling/NetBillingReports.h"
#include "spreadsheet/WorkbookWriter.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/reports/netbilling/DocumentedMonth.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using enginetest::PlacedText;
using korva::NetBillingParameters;
using korva::NetBillingReports;
using korva::db::Engine;
using korva::test::march;
using korva::test::TestDatabase;

namespace {

// "1.576,80" as a number.
double moneyValue(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return plain.toDouble();
}

// The driver named by a "Motorista:" heading of the analytic layout, or
// empty for the header's filter line ("Motorista:" and DESC_MOTORISTA).
QString headingDriver(const QList<PlacedText> &all, const PlacedText &caption)
{
    const QStringList line = enginetest::line(all, caption);
    return line.contains(QStringLiteral("CNH:")) ? line.value(1) : QString();
}

// Each driver's "Gratificação:" total in the analytic layout (the
// driver-code footer), by the name of the heading above it.
QMap<QString, double> analyticBonusTotals(const QList<PlacedText> &all)
{
    QMap<QString, double> totals;
    QString driver;
    for (const PlacedText &t : all) {
        if (t.text == QLatin1String("Motorista:")) {
            const QString named = headingDriver(all, t);
            if (!named.isEmpty())
                driver = named;
        } else if (t.text == QStringLiteral("Gratificação:")) {
            totals[driver] += moneyValue(enginetest::line(all, t).value(1));
        }
    }
    return totals;
}

// Page `page` of a PDF as text.
QString pdfPageText(const QString &path, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestNetBillingLayouts : public QObject
{
    Q_OBJECT

private:
    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
    std::unique_ptr<NetBillingReports> m_reports;
    int m_logoLoads = 0;

    QList<enginetest::PlacedText> build(NetBillingReports::Mode mode, const NetBillingParameters &p,
                                        bool perDriver, int *pages = nullptr)
    {
        m_reports->resetTotalGratificacao();
        if (!m_reports->open(mode, p))
            return {};
        if (mode == NetBillingReports::Analytic)
            m_reports->applyDriverPerPage(perDriver);
        korva::ReportDocument document;
        document.build(m_reports->report(mode));
        if (pages)
            *pages = document.pageCount();
        return enginetest::texts(document);
    }

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init()
    {
        QFETCH_GLOBAL(Engine, engine);
        KORVA_REQUIRE_ENGINE(engine);
        auto &holder = m_databases[engine];
        if (!holder) {
            holder = std::make_unique<TestDatabase>(engine);
            holder->loadDemo();
        }
        m_reports = std::make_unique<NetBillingReports>(holder->connection());
        m_logoLoads = 0;
        m_reports->setLogoSource([this] {
            ++m_logoLoads;
            QImage logo(40, 16, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            return logo;
        });
        m_reports->ppRelatorio().setPrintDateTime(QDateTime(QDate(2026, 4, 2), QTime(9, 5)));
        m_reports->ppRelarorioSintetico().setPrintDateTime(
            QDateTime(QDate(2026, 4, 2), QTime(9, 5)));
    }
    void cleanup() { m_reports.reset(); }
    void cleanupTestCase() { m_databases.clear(); }

    // One driver per page off: no "TOTAL" line, the driver-code footer still
    // gives each driver's sums, effective percentage and bonus total.
    void analyticDriverTotals()
    {
        int pages = 0;
        const auto all = build(NetBillingReports::Analytic, march(), false, &pages);
        const QStringList texts = enginetest::textsOf(all);
        QVERIFY(!texts.contains(QStringLiteral("TOTAL")));
        QVERIFY(texts.contains(QStringLiteral("Documento Base igual CTE")));
        QVERIFY(texts.contains(QStringLiteral("TRA072")));
        QVERIFY(texts.contains(
            QStringLiteral("Relatório de Faturamento Liquido para Comissão (Analítico)")));
        // About 170 mm of bands (17 lines, 6 driver headers and footers, 9 bonus
        // sub-reports) do not fit the 145 mm between header and footer.
        QCOMPARE(pages, 2);
        // Six driver headings, the filter line on each page, and driver 3's
        // heading again on page 2, which goes on with his trip 7.
        QCOMPARE(texts.count(QStringLiteral("Motorista:")), 6 + pages + 1);
        const auto continued = enginetest::find(all, QStringLiteral("(continuação)"));
        QCOMPARE(continued.size(), 1);
        QCOMPARE(continued.first().page, 2);
        QCOMPARE(enginetest::line(all, continued.first()).value(1),
                 QStringLiteral("3 - CLAUDIO ROBERTO LIMA"));
        QVERIFY(texts.contains(QStringLiteral("Página 1 de 2")));
        QVERIFY(texts.contains(QStringLiteral("Página 2 de 2")));
        QVERIFY(texts.contains(QStringLiteral("02/04/2026 9:05")));

        // Driver 1's footer: 125,000 kg gross, 124,770 kg net, 12,500.00
        // freight, 360.00 deduction, 12.00 %, 1,576.80 commission; bonus of
        // trips 1 and 2, 170.00 + 54.00.
        const auto footer = enginetest::find(all, QStringLiteral("1.576,80"));
        QCOMPARE(footer.size(), 1);
        QCOMPARE(enginetest::line(all, footer.first()),
                 (QStringList{"Gratificação:", "224,00", "125.000,000", "124.770,000", "12.500,00",
                              "360,00", "12,00", "1.576,80"}));
        // Bonus totals per driver, in driver order: 2 trip 1; 3 trips 6 and 7
        // (150.00 each); 4 trip 9; 5 trip 10 once for its two CT-es; 6 trip 13
        // only (trip 8's average bonus is 0, so it prints no bonus line).
        QStringList bonusTotals;
        for (const auto &t : enginetest::find(all, QStringLiteral("Gratificação:")))
            bonusTotals << enginetest::line(all, t).value(1);
        QCOMPARE(bonusTotals,
                 (QStringList{"224,00", "170,00", "300,00", "4,50", "50,00", "40,00"}));
        // The bonus line of trip 1: consumption, average bonus %, net billing, bonus.
        const auto bonusLine = enginetest::find(all, QStringLiteral("35,50 %"));
        QCOMPARE(bonusLine.size(), 2); // under driver 1's and driver 2's trip 1
        QCOMPARE(enginetest::line(all, bonusLine.first()),
                 (QStringList{"35,50 %", "2,00 %", "8.500,00", "170,00"}));
        // A base of 0 gives 0.00 %.
        const auto daniel = enginetest::find(all, QStringLiteral("4,50"));
        QVERIFY(enginetest::line(all, daniel.last()).contains(QStringLiteral("0,00")));
    }

    // One driver per page on: each driver starts a page and ends with its
    // "TOTAL" line, which repeats the bonus total.
    void analyticDriverPerPage()
    {
        int pages = 0;
        const auto all = build(NetBillingReports::Analytic, march(), true, &pages);
        QCOMPARE(pages, 6);
        const auto totals = enginetest::find(all, QStringLiteral("TOTAL"));
        QCOMPARE(totals.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(totals[i].page, i + 1);
            QCOMPARE(enginetest::find(all, QStringLiteral("Página %1 de 6").arg(i + 1)).size(), 1);
        }
        QCOMPARE(enginetest::line(all, totals.first()),
                 (QStringList{"TOTAL", "Gratificação:", "224,00", "125.000,00", "124.770,000",
                              "12.500,00", "360,00", "1.576,80"}));
        // The next run without the option hides the line again.
        QVERIFY(enginetest::find(build(NetBillingReports::Analytic, march(), false),
                                 QStringLiteral("TOTAL"))
                    .isEmpty());
        // The logo is loaded on the first run of the layout only.
        QCOMPARE(m_logoLoads, 1);
    }

    void analyticByTrip()
    {
        NetBillingParameters p = march();
        p.documentBase = NetBillingParameters::ByTrip;
        p.dateFilter = NetBillingParameters::Service;
        p.cte = 1;
        const QStringList texts = enginetest::textsOf(build(NetBillingReports::Analytic, p, false));
        QVERIFY(texts.contains(QStringLiteral("Documento Base igual Viagem")));
        // The trip link's service date is shown, not the CT-e's (03/03).
        QVERIFY(texts.contains(QStringLiteral("04/03/2026")));
        QVERIFY(!texts.contains(QStringLiteral("03/03/2026")));
        QVERIFY(texts.contains(QStringLiteral("01/03/2026 à 31/03/2026 - Por Prestação Serviço")));
    }

    void synthetic()
    {
        int pages = 0;
        const auto all = build(NetBillingReports::Synthetic, march(), false, &pages);
        QCOMPARE(pages, 1);
        const QStringList texts = enginetest::textsOf(all);
        QVERIFY(texts.contains(
            QStringLiteral("Relatório de Faturamento Liquido para Comissão (Sintético)")));
        QVERIFY(texts.contains(QStringLiteral("Documento Base igual CTE")));
        QVERIFY(texts.contains(QStringLiteral("Página 1 de 1")));
        // Driver 3: two CT-e rows on trips 6 and 7, whose equal figures
        // (5,000.00 / 150.00) each count: what his two bonus lines add up to.
        const auto claudio = enginetest::find(all, QStringLiteral("3 - CLAUDIO ROBERTO LIMA"));
        QCOMPARE(claudio.size(), 1);
        QCOMPARE(enginetest::line(all, claudio.first()),
                 (QStringList{"3 - CLAUDIO ROBERTO LIMA", "2", "8.000,00", "0,00", "8.000,00",
                              "800,00", "10.000,00", "300,00"}));
        // Grand total: 17 CT-e rows; freight 12,500 + 1,000 + 8,000 + 500 +
        // 2,700 + 5,700; deductions 360; bases 13,140 + 1,000 + 8,000 + 0 +
        // 2,700 + 5,700; commissions 1,576.80 + 150 + 800 + 0 + 270 + 570; net
        // billing 12,100 + 8,500 + 10,000 + 450 + 2,500 + 5,200; bonus 224 +
        // 170 + 300 + 4.50 + 50 + 40, the analytic layout's bonus total.
        const auto total = enginetest::find(all, QStringLiteral("Total"));
        QCOMPARE(total.size(), 1);
        QCOMPARE(enginetest::line(all, total.first()),
                 (QStringList{"Total", "17", "30.400,00", "360,00", "30.540,00", "3.366,80",
                              "38.750,00", "788,50"}));
    }

    // The synthetic page gives each driver what the analytic page gives him:
    // his "Gratificação:" total is the sum of his trips' bonus lines, each
    // trip once, and his net billing that of each of his trips once. Every
    // driver of March, of every company (the fixtures and the fleet).
    void syntheticAgreesWithAnalytic()
    {
        NetBillingParameters all = march();
        all.company = 0;
        const QMap<QString, double> analytic =
            analyticBonusTotals(build(NetBillingReports::Analytic, all, false));

        // Each company and driver's trips, from the analytic query's rows.
        QFETCH_GLOBAL(Engine, engine);
        const QSqlDatabase db = m_databases[engine]->connection();
        QMap<QPair<qint64, qint64>, QSet<qint64>> trips;
        {
            korva::Query &q = m_reports->QryRelatorioFaturamento();
            QVERIFY(m_reports->open(NetBillingReports::Analytic, all));
            for (; !q.eof(); q.next())
                trips[{q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(),
                       q.fieldByName(QStringLiteral("CODIGO_MOTORISTA")).asInteger()}]
                    .insert(q.fieldByName(QStringLiteral("ID_CTE_VIAGEM")).asInteger());
            q.close();
        }

        QMap<QString, double> synthetic;
        korva::Query &q = m_reports->qryRelatorioSintetico();
        QVERIFY(m_reports->open(NetBillingReports::Synthetic, all));
        int rows = 0;
        for (; !q.eof(); q.next(), ++rows) {
            const QString name = q.fieldByName(QStringLiteral("NOME_MOTORISTA")).asString();
            synthetic[name] += q.fieldByName(QStringLiteral("GRATIFICACAO_MEDIA")).asDouble();
            double netBilling = 0;
            const QPair<qint64, qint64> key{
                q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(),
                q.fieldByName(QStringLiteral("CODIGO_MOTORISTA")).asInteger()};
            for (const qint64 trip : trips.value(key)) {
                korva::Query t(db);
                t.setSql(
                    QStringLiteral("SELECT VALOR_FATURAMENTO_LIQUIDO FROM KORVA_FIS.CTE_VIAGEM "
                                   "WHERE ID_CTE_VIAGEM = :ID"));
                t.setParam(QStringLiteral("ID"), trip);
                t.open();
                netBilling += t.field(0).asDouble();
            }
            QVERIFY(!trips.value(key).isEmpty());
            QCOMPARE(
                qRound64(q.fieldByName(QStringLiteral("FATURAMENTO_LIQUIDO")).asDouble() * 100),
                qRound64(netBilling * 100));
        }
        q.close();
        QCOMPARE(rows, trips.size());
        QVERIFY(synthetic.size() > 6); // the fixtures' six drivers and the fleet's
        QCOMPARE(synthetic.keys(), analytic.keys());
        for (auto it = analytic.cbegin(); it != analytic.cend(); ++it)
            QVERIFY2(qRound64(synthetic.value(it.key()) * 100) == qRound64(it.value() * 100),
                     qPrintable(QStringLiteral("%1: synthetic %2, analytic %3")
                                    .arg(it.key())
                                    .arg(synthetic.value(it.key()))
                                    .arg(it.value())));
        // Trips 6 and 7 of equal figures: 150.00 each.
        QCOMPARE(analytic.value(QStringLiteral("3 - CLAUDIO ROBERTO LIMA")), 300.0);
    }

    // A page that goes on with a driver's rows starts with his heading again,
    // marked "(continuação)"; a page where a driver starts has his plain
    // heading. Every company's March spans several pages, some of which break
    // inside a driver's rows.
    void continuedDriverHeading()
    {
        NetBillingParameters all = march();
        all.company = 0;
        for (const bool perDriver : {false, true}) {
            int pages = 0;
            const QList<PlacedText> texts =
                build(NetBillingReports::Analytic, all, perDriver, &pages);
            QVERIFY(pages > 2);
            int continued = 0;
            QString lastDriver;
            for (int page = 1; page <= pages; ++page) {
                // The first text under the column titles is a driver heading.
                const auto titles = enginetest::find(texts, QStringLiteral("Prestação"));
                QCOMPARE(titles.size(), pages);
                const double below = titles[page - 1].box.bottom();
                const PlacedText *first = nullptr;
                for (const PlacedText &t : texts) {
                    if (t.page == page && t.box.top() > below) {
                        first = &t;
                        break;
                    }
                }
                QVERIFY(first);
                QCOMPARE(first->text, QStringLiteral("Motorista:"));
                const QString driver = headingDriver(texts, *first);
                const bool goesOn = driver == lastDriver;
                QCOMPARE(enginetest::line(texts, *first).contains(QStringLiteral("(continuação)")),
                         goesOn);
                continued += goesOn ? 1 : 0;
                for (const PlacedText &t : texts) {
                    if (t.page == page && t.text == QLatin1String("Motorista:")) {
                        const QString named = headingDriver(texts, t);
                        if (!named.isEmpty())
                            lastDriver = named;
                    }
                }
            }
            // One driver per page: a driver's rows fit on his page.
            if (perDriver)
                QCOMPARE(continued, 0);
            else
                QVERIFY(continued > 0);
        }

        // The PDF's pages read back: a continued page names its driver.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("continua.pdf"));
        QVERIFY(m_reports->open(NetBillingReports::Analytic, all));
        m_reports->applyDriverPerPage(false);
        QVERIFY(korva::PdfOutput::write(m_reports->report(NetBillingReports::Analytic), path).ok());
        const QRegularExpression heading(
            QStringLiteral("Motorista: +(\\d+ - [^\\n]*?) +CNH:[^\\n]*\\(continuação\\)"));
        int found = 0;
        for (int page = 2; !pdfPageText(path, page).isEmpty(); ++page) {
            const QRegularExpressionMatch m = heading.match(pdfPageText(path, page));
            if (m.hasMatch()) {
                ++found;
                QVERIFY2(pdfPageText(path, page - 1).contains(m.captured(1)),
                         qPrintable(m.captured(1)));
            }
        }
        QVERIFY(found > 0);
        QVERIFY(!pdfPageText(path, 1).contains(QStringLiteral("(continuação)")));
    }

    // Both layouts as PDF files: text stays text, the last page counts right.
    // KORVA_NETBILLING_PDF_DIR keeps the files for a look at the pages.
    void pdfFiles()
    {
        QTemporaryDir temp;
        const QString dir = qEnvironmentVariableIsSet("KORVA_NETBILLING_PDF_DIR")
                                ? qEnvironmentVariable("KORVA_NETBILLING_PDF_DIR")
                                : temp.path();
        QFETCH_GLOBAL(Engine, engine);
        const QString tag = korva::test::engineName(engine);
        for (auto mode : {NetBillingReports::Analytic, NetBillingReports::Synthetic}) {
            QVERIFY(m_reports->open(mode, march()));
            if (mode == NetBillingReports::Analytic)
                m_reports->applyDriverPerPage(false);
            const QString path =
                QStringLiteral("%1/%2-%3.pdf")
                    .arg(dir,
                         mode == NetBillingReports::Analytic ? QStringLiteral("analitico")
                                                             : QStringLiteral("sintetico"),
                         tag);
            const korva::OutputResult r = korva::PdfOutput::write(m_reports->report(mode), path);
            QVERIFY2(r.ok(), qPrintable(r.message));
            const QString text = enginetest::pdfText(path);
            QVERIFY(text.contains(mode == NetBillingReports::Analytic
                                      ? QStringLiteral("Página 2 de 2")
                                      : QStringLiteral("Página 1 de 1")));
            QVERIFY(text.contains(QStringLiteral("12.500,00")));
        }
    }

    // On PostgreSQL the rows reach the report in chunks of a server-side
    // cursor. Every company's March (the fixtures and the fleet's CT-es),
    // its rows arriving three at a time, gives the same pages, bonus lines
    // included, and the same workbook as when they arrive in one chunk.
    void chunkedRowsGiveTheSamePagesAndWorkbook()
    {
        NetBillingParameters all = march();
        all.company = 0;
        QTemporaryDir dir;
        struct Run
        {
            QList<enginetest::PlacedText> texts;
            korva::test::XlsxReader::Sheet sheet;
        };
        auto run = [&](int chunkRows) {
            korva::PostgresCursor::setChunkRows(chunkRows);
            const auto restore = qScopeGuard([] { korva::PostgresCursor::setChunkRows(0); });
            Run r;
            r.texts = build(NetBillingReports::Analytic, all, false);
            const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(chunkRows));
            const korva::WorkbookResult written =
                korva::WorkbookWriter::write(m_reports->QryRelatorioFaturamento(), path);
            if (!written.ok())
                qWarning("%s", qPrintable(written.message));
            r.sheet = korva::test::XlsxReader(path).sheet(0);
            return r;
        };
        const Run whole = run(100000);
        const Run chunked = run(3);
        QVERIFY(whole.sheet.rowCount() > 3 * 3); // a header and several chunks of rows
        QCOMPARE(chunked.texts.size(), whole.texts.size());
        for (int i = 0; i < whole.texts.size(); ++i) {
            QCOMPARE(chunked.texts[i].text, whole.texts[i].text);
            QCOMPARE(chunked.texts[i].page, whole.texts[i].page);
            QCOMPARE(chunked.texts[i].box, whole.texts[i].box);
        }
        QCOMPARE(chunked.sheet.cells.keys(), whole.sheet.cells.keys());
        for (auto it = whole.sheet.cells.cbegin(); it != whole.sheet.cells.cend(); ++it) {
            const auto cell = chunked.sheet.cell(it.key());
            QCOMPARE(cell.type, it->type);
            QCOMPARE(cell.value, it->value);
            QCOMPARE(cell.numberFormat, it->numberFormat);
        }
        QVERIFY(!enginetest::find(chunked.texts, QStringLiteral("170,00")).isEmpty());
    }
};

QTEST_MAIN(TestNetBillingLayouts)
#include "tst_netbilling_layouts.moc"
