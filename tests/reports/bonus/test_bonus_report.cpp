// The gross-billing bonus report's queries and layouts on the demo fixtures
// (company 9: the assessments of March and May 2026, docs/demo-data.md), on
// both engines. Every expected figure is worked out from the fixture tables
// by hand.

#include "core/Query.h"
#include "engine/data/MemoryCursor.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PdfOutput.h"
#include "reports/bonus/BonusReports.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using korva::BonusParameters;
using korva::BonusReports;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

using Row = QVariantMap;

BonusParameters period(const QDate &start, const QDate &end, qint64 company = 9)
{
    BonusParameters p;
    p.company = company;
    p.start = start;
    p.end = end;
    return p;
}

BonusParameters march()
{
    return period(QDate(2026, 3, 1), QDate(2026, 3, 31));
}

BonusParameters may()
{
    return period(QDate(2026, 5, 1), QDate(2026, 5, 31));
}

QList<Row> rowsOf(korva::Query &q)
{
    QList<Row> out;
    for (; !q.eof(); q.next()) {
        Row row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.insert(q.field(i).name().toUpper(), q.field(i).value());
        out << row;
    }
    return out;
}

double sum(const QList<Row> &rows, const char *column)
{
    double total = 0;
    for (const Row &r : rows)
        total += r.value(QString::fromLatin1(column)).toDouble();
    return qRound64(total * 100) / 100.0;
}

QList<Row> where(const QList<Row> &rows, const char *column, const QVariant &value)
{
    QList<Row> out;
    for (const Row &r : rows)
        if (r.value(QString::fromLatin1(column)).toString() == value.toString())
            out << r;
    return out;
}

QList<qint64> column(const QList<Row> &rows, const char *name)
{
    QList<qint64> out;
    for (const Row &r : rows)
        out << r.value(QString::fromLatin1(name)).toLongLong();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(BonusParameters)

class TestBonusReport : public QObject
{
    Q_OBJECT

private:
    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
    std::unique_ptr<BonusReports> m_reports;
    int m_logoLoads = 0;

    QSqlDatabase db()
    {
        QFETCH_GLOBAL(Engine, engine);
        auto &holder = m_databases[engine];
        if (!holder) {
            holder = std::make_unique<TestDatabase>(engine);
            holder->loadDemo();
        }
        return holder->connection();
    }

    QList<Row> run(BonusReports::Mode mode, const BonusParameters &p)
    {
        if (!m_reports->open(mode, p))
            return {};
        return rowsOf(m_reports->query(mode));
    }

    QList<enginetest::PlacedText> build(BonusReports::Mode mode, const BonusParameters &p,
                                        int *pages = nullptr)
    {
        if (!m_reports->open(mode, p))
            return {};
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
        m_reports = std::make_unique<BonusReports>(db());
        m_reports->setLogoSource([this] {
            ++m_logoLoads;
            QImage logo(40, 16, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            return logo;
        });
        m_logoLoads = 0;
    }
    void cleanup() { m_reports.reset(); }
    void cleanupTestCase() { m_databases.clear(); }

    // March: assessments 1 and 3 lie inside; 2 (15/02-15/03) reaches out of
    // the period and is left out; 4 has no result. CT-e 7 of result 1 has no
    // vehicle and is missing; CT-e 1 (trailer, then tractor) shows the
    // tractor's plate.
    void analyticRowsOfMarch()
    {
        const QList<Row> rows = run(BonusReports::Analytic, march());
        QCOMPARE(column(rows, "ID_CTE"), (QList<qint64>{1, 3, 6, 15, 16, 10, 17, 18, 15, 16}));
        QCOMPARE(column(rows, "ID_APURACAO_GRATIFICACAO"),
                 (QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1, 3, 3}));
        const QStringList breaks{QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15"),
                                 QStringLiteral("16"), QStringLiteral("33")};
        QStringList seen;
        for (const Row &r : rows)
            if (!seen.contains(r.value(QStringLiteral("QUEBRA")).toString()))
                seen << r.value(QStringLiteral("QUEBRA")).toString();
        QCOMPARE(seen, breaks);

        const Row cte1 = rows.first();
        QCOMPARE(cte1.value(QStringLiteral("NUMERO_PLACA")).toString(), QStringLiteral("QRS-4521"));
        QCOMPARE(cte1.value(QStringLiteral("ID_CATEGORIA_META")).toInt(), 1);
        QCOMPARE(cte1.value(QStringLiteral("DESC_CATEGORIA_META")).toString(),
                 QStringLiteral("CAVALO 6X4 - GRANELEIRO"));
        QCOMPARE(cte1.value(QStringLiteral("NOME_MOTORISTA")).toString(),
                 QStringLiteral("1 - ANTONIO CARLOS PEREIRA"));
        QCOMPARE(cte1.value(QStringLiteral("VALOR_FRETE")).toDouble(), 3000.0);
        QCOMPARE(cte1.value(QStringLiteral("FATURAMENTO_BRUTO")).toDouble(), 7000.0);
        QCOMPARE(cte1.value(QStringLiteral("EXPEDIDOR")).toString(),
                 QStringLiteral("CEREALISTA GRÃO DE OURO LTDA"));
        QCOMPARE(cte1.value(QStringLiteral("ORIGEM")).toString(), QStringLiteral("Sorriso/MT"));
        QCOMPARE(cte1.value(QStringLiteral("CHEGADA_VIAGEM")).toDate(), QDate(2026, 3, 8));
        QCOMPARE(cte1.value(QStringLiteral("EMISSAO_VIAGEM")).toDate(), QDate(2026, 3, 2));

        // Freight of every counted row: 3,000 + 1,500 + 2,000 + 2 x 4,000 +
        // 1,800 + 3,500 + 2,200, and assessment 3's 2 x 4,000.
        for (const Row &r : rows)
            QCOMPARE(r.value(QStringLiteral("FATURAMENTO_BRUTO_GERAL")).toDouble(), 30000.0);
        // A driver's freight within one assessment: CLAUDIO has 8,000 in each.
        for (const Row &r : where(rows, "CODIGO_MOTORISTA", 3))
            QCOMPARE(r.value(QStringLiteral("FATURAMENTO_MOTORISTA")).toDouble(), 8000.0);
        for (const Row &r : where(rows, "CODIGO_MOTORISTA", 6))
            QCOMPARE(r.value(QStringLiteral("FATURAMENTO_MOTORISTA")).toDouble(), 5700.0);
    }

    // Each stored bonus counts once: a driver with results in two
    // assessments keeps both, a driver with results in two categories keeps
    // both, one result over vehicles of two categories counts once.
    void storedBonusCountsOnce_data()
    {
        QTest::addColumn<BonusParameters>("parameters");
        QTest::addColumn<QString>("quebra");
        QTest::addColumn<double>("bonus");
        QTest::addColumn<double>("total");
        // CLAUDIO: 120.00 in assessment 1, 160.00 in assessment 3 (both
        // results on vehicles of category 2).
        QTest::newRow("march, assessment 1") << march() << QStringLiteral("13") << 120.0 << 477.50;
        QTest::newRow("march, assessment 3") << march() << QStringLiteral("33") << 160.0 << 477.50;
        QTest::newRow("march, two categories")
            << march() << QStringLiteral("16") << 74.50 << 477.50;
        // February and March: ANTONIO's 11.00 of assessment 2 next to his
        // 105.00 of assessment 1, all on the same tractor.
        const BonusParameters twoMonths = period(QDate(2026, 2, 1), QDate(2026, 3, 31));
        QTest::newRow("february-march, assessment 2")
            << twoMonths << QStringLiteral("21") << 11.0 << 488.50;
        QTest::newRow("february-march, assessment 1")
            << twoMonths << QStringLiteral("11") << 105.0 << 488.50;
        // May: BRUNO's one result (75.00) counts CT-es on a category 1 and a
        // category 2 vehicle.
        QTest::newRow("may, two vehicle categories")
            << may() << QStringLiteral("112") << 75.0 << 135.0;
    }
    void storedBonusCountsOnce()
    {
        QFETCH(BonusParameters, parameters);
        QFETCH(QString, quebra);
        QFETCH(double, bonus);
        QFETCH(double, total);
        const QList<Row> rows = run(BonusReports::Analytic, parameters);
        QCOMPARE(sum(where(rows, "QUEBRA", quebra), "VLR_GRATIFICACAO"), bonus);
        QCOMPARE(sum(rows, "VLR_GRATIFICACAO"), total);

        const QList<Row> synthetic = run(BonusReports::Synthetic, parameters);
        QCOMPARE(sum(synthetic, "VLR_GRATIFICACAO"), total);
    }

    // Filters: the driver, the assessment, company 0 (every company).
    void filters()
    {
        BonusParameters p = march();
        p.driver = 3;
        QCOMPARE(column(run(BonusReports::Analytic, p), "ID_APURACAO_GRATIFICACAO"),
                 (QList<qint64>{1, 1, 3, 3}));
        p.assessment = 3;
        QCOMPARE(column(run(BonusReports::Analytic, p), "ID_APURACAO_GRATIFICACAO"),
                 (QList<qint64>{3, 3}));
        p.driver = 1; // ANTONIO has no result in assessment 3
        QVERIFY(run(BonusReports::Analytic, p).isEmpty());
        QVERIFY(run(BonusReports::Synthetic, p).isEmpty());

        // Company 0 covers the fleet's monthly assessments too; company 9's
        // rows are all still there.
        BonusParameters all = march();
        all.company = 0;
        const QList<Row> every = run(BonusReports::Analytic, all);
        QCOMPARE(where(every, "CODIGO_EMPRESA", 9).size(), 10);
        QVERIFY(every.size() > 10);
    }

    // One row per assessment, driver, vehicle category and plate, with the
    // neighbours the layout reads. The stored gross billing sits on the row
    // of the result's first line; the counted freight on every row.
    void syntheticRows()
    {
        const QList<Row> rows = run(BonusReports::Synthetic, march());
        QCOMPARE(column(rows, "CODIGO_MOTORISTA"), (QList<qint64>{1, 3, 5, 6, 6, 3}));
        QCOMPARE(column(rows, "QTD_VIAGEM"), (QList<qint64>{3, 2, 1, 1, 1, 2}));
        QCOMPARE(column(rows, "ANTERIOR_CODIGO_MOTORISTA"), (QList<qint64>{0, 1, 3, 5, 6, 6}));
        QVERIFY(rows.first().value(QStringLiteral("ANTERIOR_CODIGO_MOTORISTA")).isNull());
        QCOMPARE(column(rows, "PROXIMO_CODIGO_MOTORISTA"), (QList<qint64>{3, 5, 6, 6, 3, 0}));
        QVERIFY(rows.last().value(QStringLiteral("PROXIMO_APURACAO")).isNull());
        QCOMPARE(column(rows, "PROXIMO_APURACAO"), (QList<qint64>{1, 1, 1, 1, 3, 0}));
        QCOMPARE(rows.first().value(QStringLiteral("TOTAL_FRETE")).toDouble(), 6500.0);
        QCOMPARE(rows.first().value(QStringLiteral("FATURAMENTO_BRUTO")).toDouble(), 7000.0);
        QCOMPARE(sum(rows, "TOTAL_FRETE"), 30000.0);
        QCOMPARE(sum(rows, "FATURAMENTO_BRUTO"), 30500.0);

        const QList<Row> inMay = run(BonusReports::Synthetic, may());
        QCOMPARE(column(inMay, "CODIGO_MOTORISTA"), (QList<qint64>{1, 2, 2, 3}));
        QCOMPARE(inMay[1].value(QStringLiteral("NUMERO_PLACA")).toString(),
                 QStringLiteral("QRS-4521"));
        QCOMPARE(inMay[1].value(QStringLiteral("FATURAMENTO_BRUTO")).toDouble(), 5000.0);
        QCOMPARE(inMay[2].value(QStringLiteral("FATURAMENTO_BRUTO")).toDouble(), 0.0);
        QCOMPARE(inMay[2].value(QStringLiteral("VLR_GRATIFICACAO")).toDouble(), 0.0);
        QCOMPARE(sum(inMay, "FATURAMENTO_BRUTO"), 11000.0);
    }

    // The analytic pages: one group of assessment and driver per page, the
    // driver's totals, the grand total.
    void analyticPages()
    {
        m_reports->setHeaderTexts(BonusReports::Analytic,
                                  {QStringLiteral("( 09) KORVA"),
                                   QStringLiteral("01/03/2026 à 31/03/2026"),
                                   QStringLiteral("0 - <Todas>"), QStringLiteral("0 - <Todos>")});
        int pages = 0;
        const auto texts = build(BonusReports::Analytic, march(), &pages);
        QCOMPARE(pages, 5); // groups 11, 13, 15, 16, 33
        QCOMPARE(enginetest::find(texts, QStringLiteral("TRA071")).size(), 5);
        QCOMPARE(enginetest::find(texts, QStringLiteral("Premiação no Faturamento")).size(), 5);
        QCOMPARE(enginetest::find(texts, QStringLiteral("0 - <Todas>")).size(), 5);
        QCOMPARE(m_logoLoads, 1);

        const auto totals = enginetest::find(texts, QStringLiteral("Total Motorista"));
        QCOMPARE(totals.size(), 5);
        QCOMPARE(enginetest::line(texts, totals[0]),
                 (QStringList{QStringLiteral("Total Motorista"), QStringLiteral("6.500,00"),
                              QStringLiteral("105,00")}));
        QCOMPARE(enginetest::line(texts, totals[3]),
                 (QStringList{QStringLiteral("Total Motorista"), QStringLiteral("5.700,00"),
                              QStringLiteral("74,50")}));
        QCOMPARE(enginetest::line(texts, totals[4]),
                 (QStringList{QStringLiteral("Total Motorista"), QStringLiteral("8.000,00"),
                              QStringLiteral("160,00")}));
        const auto grand = enginetest::find(texts, QStringLiteral("TOTAL"));
        QCOMPARE(grand.size(), 1);
        QCOMPARE(enginetest::line(texts, grand[0]),
                 (QStringList{QStringLiteral("TOTAL"), QStringLiteral("30.000,00"),
                              QStringLiteral("477,50")}));
        // CT-e 7 (no vehicle) is missing; CT-e 1 shows the tractor.
        QVERIFY(enginetest::find(texts, QStringLiteral("1007")).isEmpty());
        const auto cte1 = enginetest::find(texts, QStringLiteral("1001"));
        QCOMPARE(cte1.size(), 1);
        QVERIFY(enginetest::line(texts, cte1[0]).contains(QStringLiteral("QRS-4521")));

        // From the net billing form without one driver per page: the groups
        // share pages, each kept whole (the five need 161 of the page's 160 mm).
        m_reports->setGroupPerPage(BonusReports::Analytic, false);
        const auto shared = build(BonusReports::Analytic, march(), &pages);
        QCOMPARE(pages, 2);
        const auto fabio = enginetest::find(shared, QStringLiteral("6 - FABIO AUGUSTO ROCHA"));
        QCOMPARE(fabio.size(), 1);
        QCOMPARE(enginetest::find(shared, QStringLiteral("1017")).first().page, fabio[0].page);
        QCOMPARE(enginetest::find(shared, QStringLiteral("1018")).first().page, fabio[0].page);
    }

    // Neighbouring groups whose QUEBRA texts meet (assessment 1 with driver 13
    // and assessment 11 with driver 3 both give "113") are still two groups:
    // March's last group of assessment 1 (driver 6) and first of assessment 3
    // (driver 3) get the same text here.
    void analyticGroupsBreakOnAssessment()
    {
        QVERIFY(m_reports->open(BonusReports::Analytic, march()));
        korva::Query &q = m_reports->qryRelatorio();
        QStringList fields;
        for (int i = 0; i < q.fieldCount(); ++i)
            fields << q.field(i).name().toUpper();
        const qsizetype quebra = fields.indexOf(QStringLiteral("QUEBRA"));
        QList<QVariantList> rows;
        for (; !q.eof(); q.next()) {
            QVariantList row;
            for (int i = 0; i < q.fieldCount(); ++i)
                row << q.field(i).value();
            if (row[quebra].toString() == QStringLiteral("16") ||
                row[quebra].toString() == QStringLiteral("33"))
                row[quebra] = QStringLiteral("113");
            rows << row;
        }
        korva::MemoryCursor cursor(fields, rows);
        korva::Report &report = m_reports->ppRelatorio();
        report.setCursor(QStringLiteral("pplRelatorio"), &cursor);
        korva::ReportDocument document;
        document.build(report);
        report.setCursor(QStringLiteral("pplRelatorio"), nullptr);

        QCOMPARE(document.pageCount(), 5); // groups 11, 13, 15, 16, 33 as before
        // Driver 3 of assessment 3 starts a page of its own, not FABIO's.
        const auto texts = enginetest::texts(document);
        const auto fabio = enginetest::find(texts, QStringLiteral("6 - FABIO AUGUSTO ROCHA"));
        const auto claudio = enginetest::find(texts, QStringLiteral("3 - CLAUDIO ROBERTO LIMA"));
        QCOMPARE(fabio.size(), 1);
        QCOMPARE(claudio.size(), 2); // in assessments 1 and 3
        QVERIFY(claudio[1].page != fabio[0].page);
    }

    // The synthetic detail rules: a driver with one row shows code, name and
    // bonus and has no subtotal; a driver with several rows in the middle of
    // an assessment shows code and name once, no bonus cell, and a subtotal
    // with the bonus. The grand total adds the stored gross billing.
    void syntheticPages()
    {
        const auto inMarch = build(BonusReports::Synthetic, march());
        const auto edson = enginetest::find(inMarch, QStringLiteral("EDSON LUIZ MARTINS"));
        QCOMPARE(edson.size(), 1);
        QCOMPARE(enginetest::line(inMarch, edson[0]),
                 (QStringList{QStringLiteral("5"), QStringLiteral("EDSON LUIZ MARTINS"),
                              QStringLiteral("RTD1E23"), QStringLiteral("CAVALO 6X2 - CARGA GERAL"),
                              QStringLiteral("1"), QStringLiteral("1.800,00"),
                              QStringLiteral("18,00")}));
        // FABIO's two rows are the last of assessment 1: the second shows the
        // bonus (the next row is of assessment 3) and a subtotal follows.
        const auto totals = enginetest::find(inMarch, QStringLiteral("Total Motorista"));
        QCOMPARE(totals.size(), 1);
        QCOMPARE(enginetest::line(inMarch, totals[0]),
                 (QStringList{QStringLiteral("Total Motorista"), QStringLiteral("6"),
                              QStringLiteral("2"), QStringLiteral("5.700,00"),
                              QStringLiteral("74,50")}));
        const auto grand = enginetest::find(inMarch, QStringLiteral("TOTAL"));
        QCOMPARE(enginetest::line(inMarch, grand[0]),
                 (QStringList{QStringLiteral("TOTAL"), QStringLiteral("10"),
                              QStringLiteral("30.500,00"), QStringLiteral("477,50")}));

        const auto inMay = build(BonusReports::Synthetic, may());
        const auto bruno = enginetest::find(inMay, QStringLiteral("BRUNO HENRIQUE SOUZA"));
        QCOMPARE(bruno.size(), 1);
        QCOMPARE(enginetest::line(inMay, bruno[0]),
                 (QStringList{QStringLiteral("2"), QStringLiteral("BRUNO HENRIQUE SOUZA"),
                              QStringLiteral("QRS-4521"), QStringLiteral("CAVALO 6X4 - GRANELEIRO"),
                              QStringLiteral("1"), QStringLiteral("3.000,00")}));
        const auto volvo = enginetest::find(inMay, QStringLiteral("RTB5C67"));
        QCOMPARE(volvo.size(), 2);
        // The category shown is the stored result's.
        QCOMPARE(enginetest::line(inMay, volvo[0]),
                 (QStringList{QStringLiteral("RTB5C67"), QStringLiteral("CAVALO 6X4 - GRANELEIRO"),
                              QStringLiteral("1"), QStringLiteral("2.000,00")}));
        const auto mayTotals = enginetest::find(inMay, QStringLiteral("Total Motorista"));
        QCOMPARE(mayTotals.size(), 1);
        QCOMPARE(enginetest::line(inMay, mayTotals[0]),
                 (QStringList{QStringLiteral("Total Motorista"), QStringLiteral("2"),
                              QStringLiteral("2"), QStringLiteral("5.000,00"),
                              QStringLiteral("75,00")}));
        const auto mayGrand = enginetest::find(inMay, QStringLiteral("TOTAL"));
        QCOMPARE(enginetest::line(inMay, mayGrand[0]),
                 (QStringList{QStringLiteral("TOTAL"), QStringLiteral("4"),
                              QStringLiteral("11.000,00"), QStringLiteral("135,00")}));
    }

    // Both layouts as PDF files; KORVA_BONUS_PDF_DIR keeps them for looking.
    void pdfFiles()
    {
        QTemporaryDir tmp;
        const QString dir = qEnvironmentVariable("KORVA_BONUS_PDF_DIR", tmp.path());
        for (const auto mode : {BonusReports::Analytic, BonusReports::Synthetic}) {
            m_reports->setHeaderTexts(
                mode, {QStringLiteral("( 09) KORVA DEMONSTRAÇÃO TRANSPORTES LTDA"),
                       QStringLiteral("01/03/2026 à 31/03/2026"), QStringLiteral("0 - <Todas>"),
                       QStringLiteral("0 - <Todos>")});
            QVERIFY(m_reports->open(mode, march()));
            const QString path =
                dir + (mode == BonusReports::Analytic ? QStringLiteral("/bonus-analitico.pdf")
                                                      : QStringLiteral("/bonus-sintetico.pdf"));
            const auto result = korva::PdfOutput::write(m_reports->report(mode), path);
            QCOMPARE(result.outcome, korva::OutputResult::Success);
            QVERIFY(enginetest::pdfText(path).contains(QStringLiteral("Premiação no Faturamento")));
        }
    }
};

QTEST_MAIN(TestBonusReport)
#include "test_bonus_report.moc"
