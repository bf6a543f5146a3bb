// The rows of the four report statements (net billing and bonus, analytic and
// synthetic) as workbooks: the same file on SQLite and on PostgreSQL, cell by
// cell, over the demo data plus rows with nulls in the sorted columns (company
// 9, June 2026, below). The figures of those rows are worked out by hand.

#include "core/Query.h"
#include "database/demo/DemoTables.h"
#include "database/demo/RowWriter.h"
#include "reports/bonus/BonusReports.h"
#include "reports/bonus/BonusStatements.h"
#include "reports/netbilling/NetBillingReports.h"
#include "reports/netbilling/NetBillingStatements.h"
#include "spreadsheet/WorkbookWriter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using korva::BonusParameters;
using korva::BonusReports;
using korva::ColumnTypes;
using korva::FieldType;
using korva::NetBillingParameters;
using korva::NetBillingReports;
using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;
using korva::test::XlsxReader;

namespace {

// Selects one of the four report statements; isBonus and isAnalytic split it into the report class
// and its mode, and statementOf maps it to the statement's text and declared types.
enum class Statement { NetBillingAnalytic, NetBillingSynthetic, BonusAnalytic, BonusSynthetic };

// True for the two bonus statements; rows() and writeWorkbook() use it to choose between
// BonusReports and NetBillingReports and to decide which parameter set is bound.
bool isBonus(Statement s)
{
    return s == Statement::BonusAnalytic || s == Statement::BonusSynthetic;
}

// True for the analytic variant of either report; the other two values select the Synthetic mode.
bool isAnalytic(Statement s)
{
    return s == Statement::NetBillingAnalytic || s == Statement::BonusAnalytic;
}

// The statement's text and its declared column types.
std::pair<QString, ColumnTypes> statementOf(Statement s)
{
    namespace nb = korva::netbilling;
    namespace bo = korva::bonus;
    // Each enumerator returns the report module's own text and type map, so the tests compare
    // against what the reports run, not against a copy.
    switch (s) {
    case Statement::NetBillingAnalytic:
        return {nb::analyticStatement(), nb::analyticColumnTypes()};
    case Statement::NetBillingSynthetic:
        return {nb::syntheticStatement(), nb::syntheticColumnTypes()};
    case Statement::BonusAnalytic:
        return {bo::analyticStatement(), bo::analyticColumnTypes()};
    case Statement::BonusSynthetic:
        return {bo::syntheticStatement(), bo::syntheticColumnTypes()};
    }
    // Reached only with a value outside the enum; the empty pair has no text and no declared
    // columns, so any header comparison against it fails.
    return {};
}

// Fills only the company and the date range; every other field keeps its default, which the
// by-trip data row then overrides on a copy.
NetBillingParameters netBilling(qint64 company, const QDate &start, const QDate &end)
{
    NetBillingParameters p;
    p.company = company;
    p.start = start;
    p.end = end;
    return p;
}

// Same three fields for the bonus report; company 0 is what addStatementRows passes for the whole
// demo.
BonusParameters bonus(qint64 company, const QDate &start, const QDate &end)
{
    BonusParameters p;
    p.company = company;
    p.start = start;
    p.end = end;
    return p;
}

// All the null fixtures fall in June 2026, so june(12) is 12 June 2026 and the per-month checks
// run from june(1) to june(30).
QDate june(int day)
{
    return QDate(2026, 6, day);
}

// Company 9, June 2026: driver 90 has no name; CT-es 6001-6004 on trips 6001
// and 6002 (the second without any date), vehicle 60 without a goal
// category. CT-e 6001 has no service date, no freight and no weights; 6003 no
// number. Assessment 61 counts them in two results of driver 90, and CT-e 6005
// with its trip missing.
void addNullFixtures(TestDatabase &db)
{
    namespace demo = korva::demo;
    QSqlDatabase connection = db.connection();
    // On failure, QVERIFY returns from this function, so no fixture row is committed.
    QVERIFY(connection.transaction());
    {
        // The writer and the table helper live only in this block, so they are gone before the
        // commit below.
        const std::unique_ptr<demo::RowWriter> writer = demo::RowWriter::create(connection);
        demo::DemoTables t(*writer);
        // Driver 90 is first written with a placeholder name, which the UPDATE after the commit
        // turns into NULL; the tests then expect the label "90 - ".
        t.funcionario(90, QStringLiteral("SEM NOME"), QString(), QDate(), QStringLiteral("A"), 11);
        // Vehicle 60 gets no category value (std::nullopt), so in the bonus statements its rows
        // sort with the null category last.
        t.equipamento(60, QStringLiteral("SEM0C00"), QStringLiteral("03"), std::nullopt,
                      QStringLiteral("SEM CATEGORIA"));

        // Trip 6001 is dated: issued and departed on 2 June, back on 6 June. It runs on demo
        // vehicle 1 for company 9.
        demo::TripRow trip;
        trip.id = 6001;
        trip.veiculo = 1;
        trip.emitente = 9;
        trip.emissao = trip.saida = june(2);
        trip.retorno = june(6);
        trip.faturamentoLiquidoCents = 100000;
        trip.gratificacaoCents = 1000;
        t.viagem(trip);
        // Trip 6002 sets only its id and vehicle 60, so every date on it is null.
        demo::TripRow undated;
        undated.id = 6002;
        undated.veiculo = 60;
        t.viagem(undated);

        struct Cte
        {
            qint64 id;
            qint64 trip;
            qint64 vehicle;
            QDate issue;
            QDate service;
            demo::Opt freightCents;
            demo::Opt cargoGrams;
        };
        // 6001 has no service date, freight or weight; 6002 and 6003 share trip 6001 with it; 6004
        // is the only CT-e on the undated trip and on vehicle 60.
        const Cte ctes[] = {
            {6001, 6001, 1, june(3), QDate(), std::nullopt, std::nullopt},
            {6002, 6001, 1, june(3), june(4), 80000, 8000000},
            {6003, 6001, 1, june(3), june(4), 70000, 7000000},
            {6004, 6002, 60, june(10), june(11), 50000, 5000000},
        };
        for (const Cte &c : ctes) {
            demo::CteRow row;
            row.id = c.id;
            row.empresa = 9;
            row.viagem = c.trip;
            row.numero = c.id;
            row.emissao = row.saida = c.issue;
            row.prestacao = c.service;
            row.produto = QStringLiteral("SOJA");
            row.remetente = 11;
            row.remetenteNome = QStringLiteral("REMETENTE");
            row.percentualComissao = 120000;
            // A CT-e without freight still needs a base, so it falls back to 50000 cents. CT-e
            // 6001 gets commission 50000 * 12 / 100 = 6000 cents, while 6002 gets 80000 * 12 / 100
            // = 9600.
            row.baseCents = c.freightCents.value_or(50000);
            row.valorComissaoCents = *row.baseCents * 12 / 100;
            row.deducaoCents = 0;
            t.cte(row);
            // The CT-e's own id is reused as the id of its driver, vehicle and order links, so
            // each CT-e has exactly one of each.
            t.cteMotorista(c.id, c.id, 90);
            t.cteVeiculo(c.id, c.id, c.vehicle);
            t.pedido(c.id);
            // The trip-order row carries the nullable freight, the weight and the service date, so
            // the nulls of CT-e 6001 also reach the statements through this table.
            t.viagemPedido(
                {c.id, c.trip, c.id, c.freightCents, c.cargoGrams, std::nullopt, c.service});
        }
        // CT-e 6005 is written without a trip, dated 12 June and linked only to vehicle 1.
        demo::CteRow tripless;
        tripless.id = 6005;
        tripless.empresa = 9;
        tripless.numero = 6005;
        tripless.emissao = tripless.saida = tripless.prestacao = june(12);
        t.cte(tripless);
        t.cteVeiculo(6005, 6005, 1);

        t.apuracao(61, 9, june(1), june(30), std::nullopt);
        // Result 6101 stores 200000 and 2000 cents, the 2,000.00 and 20.00 the synthetic statement
        // shows; result 6102 below stores 70000 and 700.
        t.apuracaoMotorista(6101, 61, 90, 1, 200000, 2000);
        t.apuracaoViagem(6101, 6001, 6001, 50000);
        t.apuracaoViagem(6101, 6001, 6002, 80000);
        t.apuracaoViagem(6101, 6002, 6004, 50000);
        // The trip of CT-e 6005 is std::nullopt; the bonus test expects its 30000 cents to be left
        // out of the counted freight.
        t.apuracaoViagem(6101, std::nullopt, 6005, 30000);
        t.apuracaoMotorista(6102, 61, 90, 2, 70000, 700);
        t.apuracaoViagem(6102, 6001, 6003, 70000);
        // Pending rows are written while the transaction is still open, before the block ends and
        // the commit runs.
        writer->flush();
    }
    QVERIFY(connection.commit());
    // The driver's name and CT-e 6003's number are set to NULL with plain SQL on the committed
    // rows.
    db.exec(QStringLiteral("UPDATE korva_rh.FUNCIONARIO SET NOME = NULL"
                           " WHERE CODIGO_FUNCIONARIO = 90"));
    db.exec(QStringLiteral("UPDATE korva_fis.CTE SET NUMERO_DOCUMENTO = NULL WHERE ID_CTE = 6003"));
}

// Maps the reader's number and text cells to fixed words and keeps any other cell type as the
// reader reports it, so the two engines' files are compared by kind.
QString kindOf(const XlsxReader::Cell &c)
{
    if (c.isNumber())
        return QStringLiteral("number");
    if (c.isText())
        return QStringLiteral("text");
    return c.type;
}

// The column letters and the row of a cell reference ("AB12").
QString columnOf(const QString &ref)
{
    // Counts the leading non-digits. For "AB12" the loop stops at index 2, so the column is "AB".
    qsizetype digits = 0;
    while (digits < ref.size() && !ref.at(digits).isDigit())
        ++digits;
    return ref.left(digits);
}

// Takes what follows the column letters: "AB12" gives mid(2) = "12", so row 12. Row 1 is the
// header.
int rowOf(const QString &ref)
{
    return ref.mid(columnOf(ref).size()).toInt();
}

// Every cell as "ref kind format value", in the sheet's order; the values of
// the column titled `skipped` are left out.
QStringList cellsOf(const XlsxReader::Sheet &sheet, const QString &skipped)
{
    // The first pass finds the header cell in row 1 whose text equals skipped. If none does,
    // skippedColumn stays empty and no cell is masked, because every reference starts with a
    // column letter.
    QString skippedColumn;
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        if (rowOf(it.key()) == 1 && it->value == skipped)
            skippedColumn = columnOf(it.key());
    }
    QStringList out;
    // The second pass writes one line per cell in the sheet's iteration order, so the two engines'
    // lists line up cell by cell.
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        // Only data rows of that column are masked. Its header cell stays, and the kind and number
        // format of masked cells are still compared.
        const bool hidden = rowOf(it.key()) > 1 && columnOf(it.key()) == skippedColumn;
        out << QStringList{it.key(), kindOf(*it), it->numberFormat,
                           hidden ? QStringLiteral("(user)") : it->value}
                   .join(QLatin1Char(' '));
    }
    return out;
}

// The header's texts.
QStringList headerOf(const XlsxReader::Sheet &sheet)
{
    // Collects the row-1 values in iteration order; the caller sorts them before comparing them
    // with the declared names.
    QStringList titles;
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        if (rowOf(it.key()) == 1)
            titles << it->value;
    }
    return titles;
}

} // namespace

// Registers Statement with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Statement)

class TestReportWorkbooks : public QObject
{
    Q_OBJECT

private:
    // One test database per engine, made on first use by database() and kept until
    // cleanupTestCase.
    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
    // Holds the written workbooks; its validity is checked in initTestCase.
    QTemporaryDir m_dir;

    // Creates the engine's database the first time it is asked for, loads the demo rows and adds
    // the null fixtures. Later calls reuse it, so all tests share one data set per engine and must
    // not change it.
    TestDatabase &database(Engine engine)
    {
        auto &holder = m_databases[engine];
        if (!holder) {
            holder = std::make_unique<TestDatabase>(engine);
            holder->loadDemo();
            addNullFixtures(*holder);
        }
        return *holder;
    }

    // The rows of one report statement through the report's own query, as
    // the window and korva-report export them.
    QList<QVariantMap> rows(Engine engine, Statement s, const NetBillingParameters &n,
                            const BonusParameters &b)
    {
        // Each row maps a field's display label to its value; if two fields had the same label,
        // only the later one's value would be kept.
        QList<QVariantMap> out;
        // Walks the open query from its current row to eof.
        const auto collect = [&out](Query &q) {
            for (; !q.eof(); q.next()) {
                QVariantMap row;
                for (int i = 0; i < q.fieldCount(); ++i)
                    row.insert(q.field(i).displayLabel(), q.field(i).value());
                out << row;
            }
        };
        const QSqlDatabase db = database(engine).connection();
        if (isBonus(s)) {
            BonusReports reports(db);
            const auto mode = isAnalytic(s) ? BonusReports::Analytic : BonusReports::Synthetic;
            // If open() fails, nothing is collected and the list stays empty, which the callers'
            // order checks then report.
            if (reports.open(mode, b))
                collect(reports.query(mode));
        } else {
            NetBillingReports reports(db);
            const auto mode =
                isAnalytic(s) ? NetBillingReports::Analytic : NetBillingReports::Synthetic;
            if (reports.open(mode, n))
                collect(reports.query(mode));
        }
        return out;
    }

    // Opens the same report as rows() and hands its query to WorkbookWriter, which writes the file
    // at path and returns ok, a message and the row count.
    korva::WorkbookResult writeWorkbook(Engine engine, Statement s, const NetBillingParameters &n,
                                        const BonusParameters &b, const QString &path)
    {
        const QSqlDatabase db = database(engine).connection();
        if (isBonus(s)) {
            BonusReports reports(db);
            const auto mode = isAnalytic(s) ? BonusReports::Analytic : BonusReports::Synthetic;
            reports.open(mode, b);
            return korva::WorkbookWriter::write(reports.query(mode), path);
        }
        NetBillingReports reports(db);
        const auto mode =
            isAnalytic(s) ? NetBillingReports::Analytic : NetBillingReports::Synthetic;
        reports.open(mode, n);
        return korva::WorkbookWriter::write(reports.query(mode), path);
    }

    // One data row per engine, for tests that check exact rows on each engine separately.
    static void addEngines()
    {
        QTest::addColumn<Engine>("engine");
        QTest::newRow("sqlite") << Engine::SQLite;
        QTest::newRow("postgres") << Engine::PostgreSQL;
    }

    // Both parameter sets go into every row; rows() and writeWorkbook() bind only the one that
    // isBonus selects.
    static void addStatementRows()
    {
        QTest::addColumn<Statement>("statement");
        QTest::addColumn<NetBillingParameters>("netBilling");
        QTest::addColumn<BonusParameters>("bonus");
        // The whole demo: every company, the fixtures' months and the fleet's.
        const NetBillingParameters n = netBilling(0, QDate(2026, 1, 1), QDate(2026, 12, 31));
        const BonusParameters b = bonus(0, QDate(2026, 1, 1), QDate(2026, 12, 31));
        QTest::newRow("net billing, analytic") << Statement::NetBillingAnalytic << n << b;
        QTest::newRow("net billing, synthetic") << Statement::NetBillingSynthetic << n << b;
        // Same range, but documents are based on trips and filtered by departure date: a third
        // path through the analytic net billing statement.
        NetBillingParameters byTrip = n;
        byTrip.documentBase = NetBillingParameters::ByTrip;
        byTrip.dateFilter = NetBillingParameters::Departure;
        QTest::newRow("net billing, analytic, by trip departure")
            << Statement::NetBillingAnalytic << byTrip << b;
        QTest::newRow("bonus, analytic") << Statement::BonusAnalytic << n << b;
        QTest::newRow("bonus, synthetic") << Statement::BonusSynthetic << n << b;
    }

private slots:
    void initTestCase()
    {
        // Every test here opens a PostgreSQL database, either to compare it with SQLite or to read
        // the declared types.
        KORVA_REQUIRE_ENGINE(Engine::PostgreSQL);
        QVERIFY(m_dir.isValid());
    }
    // Drops both databases at the end of the run.
    void cleanupTestCase() { m_databases.clear(); }

    void sameWorkbookOnBothEngines_data() { addStatementRows(); }
    void sameWorkbookOnBothEngines()
    {
        QFETCH(Statement, statement);
        QFETCH(NetBillingParameters, netBilling);
        QFETCH(BonusParameters, bonus);
        // Index 0 holds SQLite's cell lines and index 1 PostgreSQL's, filled in the loop's order.
        QStringList cells[2];
        int i = 0;
        for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            // One file per data row and engine, with spaces turned into underscores: the row
            // "bonus, analytic" gives "bonus,_analytic-" followed by the engine name and ".xlsx".
            const QString path =
                m_dir.filePath(QStringLiteral("%1-%2.xlsx")
                                   .arg(QTest::currentDataTag(), korva::test::engineName(engine))
                                   .replace(QLatin1Char(' '), QLatin1Char('_')));
            const korva::WorkbookResult written =
                writeWorkbook(engine, statement, netBilling, bonus, path);
            QVERIFY2(written.ok(), qPrintable(written.message));
            // Requiring more than three rows keeps two nearly empty workbooks from passing as
            // equal.
            QVERIFY(written.rows > 3);
            const XlsxReader file(path);
            QVERIFY2(file.ok(), qPrintable(file.error()));
            const XlsxReader::Sheet sheet = file.sheet(0);

            // The header is the statement's contract: the declared names, as written.
            QStringList header = headerOf(sheet);
            // Sorting both lists checks only the set of titles; the column order is covered by the
            // cell-by-cell comparison between engines.
            QStringList declared = statementOf(statement).second.keys();
            header.sort();
            declared.sort();
            QCOMPARE(header, declared);

            cells[i++] = cellsOf(sheet, QStringLiteral("USUARIO"));
        }
        // Sizes are compared first, so the loop stays within both lists; each cell is then
        // compared on its own, and a failure names the differing cell.
        QCOMPARE(cells[1].size(), cells[0].size());
        for (int c = 0; c < cells[0].size(); ++c)
            QCOMPARE(cells[1][c], cells[0][c]);
    }

    // The declared types are PostgreSQL's own, and every column has one.
    void declaredTypesArePostgresTypes_data() { addStatementRows(); }
    void declaredTypesArePostgresTypes()
    {
        QFETCH(Statement, statement);
        QFETCH(NetBillingParameters, netBilling);
        QFETCH(BonusParameters, bonus);
        // Runs the bare statement with bound parameters, outside the report classes, so the field
        // types come straight from the PostgreSQL driver.
        const auto [text, declared] = statementOf(statement);
        Query q(database(Engine::PostgreSQL).connection());
        q.setSql(text);
        if (isBonus(statement))
            korva::bindBonusParameters(q, bonus);
        else
            korva::bindNetBillingParameters(q, netBilling);
        q.open();
        // Equal counts, plus every label being found among the declared names, means each declared
        // column appears, as long as the labels are distinct.
        QCOMPARE(q.fieldCount(), declared.size());
        for (int c = 0; c < q.fieldCount(); ++c) {
            const QString name = q.field(c).displayLabel();
            QVERIFY2(declared.contains(name), qPrintable(name));
            QVERIFY2(q.field(c).fieldType() == declared.value(name), qPrintable(name));
        }
    }

    // Driver 90's CT-es: nulls sort last (CT-e 6001 without a service date
    // after the two of 4 June; CT-e 6003 without a number after 6002), and
    // the driver without a name reads "90 - ".
    void netBillingOrdersNullsLast_data() { addEngines(); }
    void netBillingOrdersNullsLast()
    {
        QFETCH(Engine, engine);
        // Only company 9 in June, which holds just the null fixtures; the bonus parameters are
        // defaulted and unused.
        const QList<QVariantMap> analytic =
            rows(engine, Statement::NetBillingAnalytic, netBilling(9, june(1), june(30)), {});
        QList<qint64> ctes;
        for (const QVariantMap &r : analytic) {
            ctes << r.value(QStringLiteral("ID_CTE")).toLongLong();
            QCOMPARE(r.value(QStringLiteral("NOME_MOTORISTA")).toString(), QStringLiteral("90 - "));
        }
        QCOMPARE(ctes, (QList<qint64>{6002, 6003, 6001, 6004}));
        // Index 2 is CT-e 6001, written without freight; index 1 is CT-e 6003, whose number was
        // set to NULL.
        QVERIFY(analytic.at(2).value(QStringLiteral("VALOR_FRETE")).isNull());
        QVERIFY(analytic.at(1).value(QStringLiteral("NUMERO_DOCUMENTO")).isNull());
    }

    // Assessment 61: result 6101 (stored 2,000.00 / 20.00) counts CT-es 6001
    // (500.00), 6002 (800.00), 6004 (500.00, vehicle without category) and
    // 6005, whose trip is missing; result 6102 (700.00 / 7.00) counts 6003
    // (700.00). CT-e 6005 drops out: counted freight 2,500.00, not 2,800.00.
    // The result's first row (LINHA 1) is CT-e 6001: the null category sorts
    // last, so 6004 does not carry the stored amounts.
    void bonusTripRowsJoinTheTrip_data() { addEngines(); }
    void bonusTripRowsJoinTheTrip()
    {
        QFETCH(Engine, engine);
        const BonusParameters p = bonus(9, june(1), june(30));
        // Same month and company for the bonus statement; the net billing parameters are defaulted
        // and unused.
        const QList<QVariantMap> analytic = rows(engine, Statement::BonusAnalytic, {}, p);
        QList<qint64> ctes;
        QList<double> bonusCells;
        for (const QVariantMap &r : analytic) {
            ctes << r.value(QStringLiteral("ID_CTE")).toLongLong();
            bonusCells << r.value(QStringLiteral("VLR_GRATIFICACAO")).toDouble();
            QCOMPARE(r.value(QStringLiteral("NOME_MOTORISTA")).toString(), QStringLiteral("90 - "));
            QVERIFY(r.value(QStringLiteral("MOTORISTA")).isNull());
            // Counted freight in cents: 50000 + 80000 + 50000 + 70000 = 250000, so 2,500.00. The
            // 30000 of CT-e 6005 has no trip to join and is left out.
            QCOMPARE(r.value(QStringLiteral("FATURAMENTO_BRUTO_GERAL")).toDouble(), 2500.0);
            QCOMPARE(r.value(QStringLiteral("FATURAMENTO_MOTORISTA")).toDouble(), 2500.0);
        }
        QCOMPARE(ctes, (QList<qint64>{6002, 6003, 6001, 6004}));
        // The bonus sits only on each result's first row: 7.00 on CT-e 6003, the only CT-e of
        // result 6102, and 20.00 on CT-e 6001. CT-es 6002 and 6004 show 0.
        QCOMPARE(bonusCells, (QList<double>{0, 7.0, 20.0, 0}));

        // Per plate, vehicle category and result category: QTD_VIAGEM,
        // TOTAL_FRETE, FATURAMENTO_BRUTO, VLR_GRATIFICACAO. "Número de
        // Viagens" adds up to 4 and the stored gross billing to 2,700.00.
        const QList<QVariantMap> synthetic = rows(engine, Statement::BonusSynthetic, {}, p);
        QStringList lines;
        for (const QVariantMap &r : synthetic) {
            QCOMPARE(r.value(QStringLiteral("NOME_MOTORISTA")).toString(), QStringLiteral("90 - "));
            const QVariant category = r.value(QStringLiteral("ID_CATEGORIA_META"));
            // A null category prints as an empty string, which is why the vehicle without one
            // shows two spaces after its plate.
            lines << QStringLiteral("%1 %2 %3: %4 %5 %6 %7")
                         .arg(r.value(QStringLiteral("NUMERO_PLACA")).toString(),
                              category.isNull() ? QString() : category.toString(),
                              r.value(QStringLiteral("DESC_CATEGORIA_META")).toString())
                         .arg(r.value(QStringLiteral("QTD_VIAGEM")).toLongLong())
                         .arg(r.value(QStringLiteral("TOTAL_FRETE")).toDouble(), 0, 'f', 2)
                         .arg(r.value(QStringLiteral("FATURAMENTO_BRUTO")).toDouble(), 0, 'f', 2)
                         .arg(r.value(QStringLiteral("VLR_GRATIFICACAO")).toDouble(), 0, 'f', 2);
        }
        // 6003 alone gives 1 trip and 700.00. 6001 and 6002 give 2 trips and 500.00 + 800.00 =
        // 1300.00, with the stored 2,000.00 and 20.00. 6004 on vehicle 60 gives 1 trip, 500.00 and
        // no stored amounts. Trips: 1 + 2 + 1 = 4; stored billing: 700.00 + 2,000.00 = 2,700.00.
        QCOMPARE(lines,
                 (QStringList{
                     QStringLiteral("QRS-4521 1 CAVALO 6X2 - CARGA GERAL: 1 700.00 700.00 7.00"),
                     QStringLiteral("QRS-4521 1 CAVALO 6X4 - GRANELEIRO: 2 1300.00 2000.00 20.00"),
                     QStringLiteral("SEM0C00  CAVALO 6X4 - GRANELEIRO: 1 500.00 0.00 0.00"),
                 }));
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestReportWorkbooks)
#include "test_report_workbooks.moc"
