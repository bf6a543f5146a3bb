// The net billing report's queries on the demo fixtures (company 9, March
// 2026, docs/demo-data.md), on both engines. Every expected figure is worked
// out from the fixture table by hand.

#include "core/Query.h"
#include "reports/netbilling/NetBillingParameters.h"
#include "reports/netbilling/NetBillingStatements.h"
#include "tests/reports/netbilling/DocumentedMonth.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

#include <map>
#include <memory>

using korva::NetBillingParameters;
using korva::Query;
using korva::db::Engine;
using korva::test::march;
using korva::test::TestDatabase;

namespace {

using Row = QVariantMap;

QList<Row> run(const QSqlDatabase &db, const QString &statement, const NetBillingParameters &p)
{
    Query q(db);
    q.setSql(statement);
    korva::bindNetBillingParameters(q, p);
    q.open();
    QList<Row> out;
    for (; !q.eof(); q.next()) {
        Row row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row.insert(q.field(i).name().toUpper(), q.field(i).value());
        out << row;
    }
    return out;
}

QList<qint64> ctes(const QList<Row> &rows)
{
    QList<qint64> out;
    for (const Row &r : rows)
        out << r.value(QStringLiteral("ID_CTE")).toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}

QList<Row> ofDriver(const QList<Row> &rows, qint64 driver)
{
    QList<Row> out;
    for (const Row &r : rows) {
        if (r.value(QStringLiteral("CODIGO_MOTORISTA")).toLongLong() == driver)
            out << r;
    }
    return out;
}

double total(const QList<Row> &rows, const char *column)
{
    double sum = 0;
    for (const Row &r : rows)
        sum += r.value(QString::fromLatin1(column)).toDouble();
    return sum;
}

Row rowOfCte(const QList<Row> &rows, qint64 cte)
{
    for (const Row &r : rows) {
        if (r.value(QStringLiteral("ID_CTE")).toLongLong() == cte)
            return r;
    }
    return {};
}

// A row as text that compares equal across engines: every number as a
// decimal, dates in ISO form, NULL marked.
QString normalised(const Row &r)
{
    QStringList cells;
    for (auto it = r.begin(); it != r.end(); ++it) {
        const QVariant &v = it.value();
        QString cell;
        if (v.isNull())
            cell = QStringLiteral("<null>");
        else if (v.typeId() == QMetaType::QDate)
            cell = v.toDate().toString(Qt::ISODate);
        else if (it.key() == QLatin1String("USUARIO")) // each test database has its own user
            cell = v.toString().toUpper();
        else if (v.typeId() == QMetaType::QString)
            cell = v.toString();
        else
            cell = QString::number(v.toDouble(), 'f', 4);
        cells << it.key() + QLatin1Char('=') + cell;
    }
    return cells.join(QLatin1Char('|'));
}

QString text(const Row &r, const char *column)
{
    return r.value(QString::fromLatin1(column)).toString();
}

double number(const Row &r, const char *column)
{
    return r.value(QString::fromLatin1(column)).toDouble();
}

// A month of its own for the synthetic figures (April 2027, company 9,
// driver 3 CLAUDIO on his tractor 4; no other row falls in it). Trips:
//   9101: net billing 1,000.00, average bonus 25.00; CT-es 9101 and 9102
//   9102: the same figures as 9101; CT-e 9103
//   9103: net billing 700.00, average bonus -10.00; CT-e 9104
//   9104: net billing 400.00, average bonus 0; CT-e 9105
// Each CT-e: freight 100.00, commission 10.00 on a base of 100.00.
void addEqualTripsMonth(const TestDatabase &db)
{
    struct Trip
    {
        qint64 id;
        double netBilling;
        double bonus;
        QList<qint64> ctes;
    };
    const Trip trips[] = {{9101, 1000.0, 25.0, {9101, 9102}},
                          {9102, 1000.0, 25.0, {9103}},
                          {9103, 700.0, -10.0, {9104}},
                          {9104, 400.0, 0.0, {9105}}};
    const QDate issued(2027, 4, 5);
    for (const Trip &t : trips) {
        db.exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SITUACAO, "
                               "COMISSAO_MOTORISTA, CODIGO_VEICULO, DATA_EMISSAO, DATA_SAIDA, "
                               "DATA_RETORNO, VALOR_FATURAMENTO_LIQUIDO, VALOR_GRATIFICACAO_MEDIA, "
                               "PERCENTUAL_GRATIFICACAO_MEDIA, PERCENTUAL_CONSUMO) "
                               "VALUES (?, 'F', 1, 4, ?, ?, ?, ?, ?, 2.5, 30)"),
                {t.id, issued, issued, issued.addDays(3), t.netBilling, t.bonus});
        for (const qint64 cte : t.ctes) {
            db.exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, "
                                   "ID_CTE_VIAGEM, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, "
                                   "DATA_SAIDA, DATA_PRESTACAO_SERVICO, TOMADOR_PAPEL, "
                                   "PERCENTUAL_COMISSAO_MOTORISTA, VALOR_COMISSAO_MOTORISTA, "
                                   "BS_CALCULO_COMISSAO_MOTORISTA, VALOR_DEDUCAO_MOTORISTA) "
                                   "VALUES (?, 9, 'A', ?, ?, 1, ?, ?, ?, 0, 10, 10, 100, 0)"),
                    {cte, t.id, cte, issued, issued, issued.addDays(1)});
            db.exec(
                QStringLiteral("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, ID_CTE_VIAGEM, "
                               "VALOR_CTE_UTILIZADO, QUANTIDADE_CARGA, PESO_CHEGADA, "
                               "DATA_PRESTACAO_SERVICO) VALUES (?, ?, 100, 1000, 1000, ?)"),
                {cte, t.id, issued.addDays(1)});
            db.exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, "
                                   "CODIGO_MOTORISTA) VALUES (?, ?, 3)"),
                    {cte, cte});
            db.exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, "
                                   "CODIGO_EQUIPAMENTO) VALUES (?, ?, 4)"),
                    {cte, cte});
        }
    }
}

NetBillingParameters equalTripsMonth()
{
    NetBillingParameters p;
    p.company = 9;
    p.start = QDate(2027, 4, 1);
    p.end = QDate(2027, 4, 30);
    return p;
}

} // namespace

class TestNetBillingQueries : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db()
    {
        QFETCH_GLOBAL(Engine, engine);
        return db(engine);
    }
    QList<Row> analytic(const NetBillingParameters &p)
    {
        return run(db(), korva::netbilling::analyticStatement(), p);
    }
    QList<Row> synthetic(const NetBillingParameters &p)
    {
        return run(db(), korva::netbilling::syntheticStatement(), p);
    }

    QSqlDatabase db(Engine engine)
    {
        auto &holder = m_databases[engine];
        if (!holder) {
            holder = std::make_unique<TestDatabase>(engine);
            holder->loadDemo();
            addEqualTripsMonth(*holder);
        }
        return holder->connection();
    }

    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init()
    {
        QFETCH_GLOBAL(Engine, engine);
        KORVA_REQUIRE_ENGINE(engine);
    }
    void cleanupTestCase() { m_databases.clear(); }

    // The CT-es that count in March by issue date, and the driver's figures.
    void analyticMarchByIssue_data()
    {
        QTest::addColumn<qint64>("driver");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("freight");
        QTest::addColumn<double>("deduction");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("commission");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("grossKg");
        QTest::addColumn<double>("netKg");
        // Driver 1: CT-es 1, 3, 6, 8, 9, 19 (two links), 24, 27. CT-e 3's
        // freight is its receivables 800 + 700; 19's two links 700 and 300.
        QTest::newRow("driver 1") << qint64(1) << 9 << 12500.0 << 360.0 << 13140.0 << 1576.80
                                  << 12.0 << 125000.0 << 124770.0;
        // CT-e 2 has drivers 2 then 1: it counts for driver 2 only; 150 / 1,000.
        QTest::newRow("first driver")
            << qint64(2) << 1 << 1000.0 << 0.0 << 1000.0 << 150.0 << 15.0 << 10000.0 << 10000.0;
        QTest::newRow("driver 3") << qint64(3) << 2 << 8000.0 << 0.0 << 8000.0 << 800.0 << 10.0
                                  << 74000.0 << 73800.0;
        // A commission base of 0 gives a percentage of 0.
        QTest::newRow("base 0") << qint64(4) << 1 << 500.0 << 0.0 << 0.0 << 0.0 << 0.0 << 4000.0
                                << 4000.0;
        QTest::newRow("driver 5") << qint64(5) << 2 << 2700.0 << 0.0 << 2700.0 << 270.0 << 10.0
                                  << 27000.0 << 27000.0;
        QTest::newRow("driver 6") << qint64(6) << 2 << 5700.0 << 0.0 << 5700.0 << 570.0 << 10.0
                                  << 58000.0 << 57800.0;
    }
    void analyticMarchByIssue()
    {
        QFETCH(qint64, driver);
        QFETCH(int, rows);
        QFETCH(double, freight);
        QFETCH(double, deduction);
        QFETCH(double, base);
        QFETCH(double, commission);
        QFETCH(double, percentage);
        QFETCH(double, grossKg);
        QFETCH(double, netKg);

        const QList<Row> all = analytic(march());
        QCOMPARE(all.size(), 17);
        const QList<Row> mine = ofDriver(all, driver);
        QCOMPARE(mine.size(), rows);
        QCOMPARE(total(mine, "VALOR_FRETE"), freight);
        QCOMPARE(total(mine, "VALOR_DEDUCAO_MOTORISTA"), deduction);
        QCOMPARE(total(mine, "BS_CALCULO_COMISSAO_MOTORISTA"), base);
        QCOMPARE(total(mine, "PESO_BRUTO"), grossKg);
        QCOMPARE(total(mine, "PESO_LIQUIDO"), netKg);
        QCOMPARE(qRound64(total(mine, "VALOR_COMISSAO_MOTORISTA") * 100),
                 qRound64(commission * 100));
        for (const Row &r : mine) {
            QCOMPARE(number(r, "TOTAL_COMISSAO_MOTORISTA"), commission);
            QCOMPARE(number(r, "TOTAL_BS_COMIS_MOTORISTA"), base);
            QCOMPARE(number(r, "TOTAL_DEDUCAO_MOTORISTA"), deduction);
            QCOMPARE(number(r, "PERCENTUAL_COMISSAO_MOTORISTA"), percentage);
        }
    }

    void analyticSelection()
    {
        const QList<Row> rows = analytic(march());
        // Left out: 4 cancelled, 5 replaced on its own trip, 7 without a
        // vehicle, 11 trip not finished, 12 trip without commission, 13 trip
        // cancelled, 20 without a trip, 21 unknown driver, 22 no driver,
        // 23 issued in February, 25 issued on 1 April. CT-e 9 stays although
        // CT-e 10 replaces it on another trip; 19 has two rows.
        QCOMPARE(ctes(rows),
                 (QList<qint64>{1, 2, 3, 6, 8, 9, 10, 14, 15, 16, 17, 18, 19, 19, 24, 26, 27}));

        const Row first = rows.first();
        QCOMPARE(text(first, "NOME_MOTORISTA"), QStringLiteral("1 - ANTONIO CARLOS PEREIRA"));
        QCOMPARE(text(first, "DESC_PERIODO"),
                 QStringLiteral("01/03/2026 à 31/03/2026 - Por Emissão"));
        QCOMPARE(text(first, "DESC_EMPRESA"),
                 QStringLiteral("09 - KORVA DEMONSTRAÇÃO TRANSPORTES LTDA"));
        QCOMPARE(text(first, "DESC_CLIENTE"), QStringLiteral("0 - Todos"));
        QCOMPARE(text(first, "DESC_MOTORISTA"), QStringLiteral("0 - Todos"));
        QCOMPARE(text(first, "DESC_VEICULO"), QStringLiteral("0 - Todos"));
        QCOMPARE(text(first, "DESC_CTE"), QStringLiteral("0 - TODOS"));
        QCOMPARE(text(first, "DESC_CTE_VIAGEM"), QStringLiteral("0 - TODOS"));
        QVERIFY(!text(first, "USUARIO").isEmpty());

        // CT-e 1: the tractor's plate although the trailer's link comes first;
        // the trip's dates as text; the sender as shipper; CT-e 3: freight from
        // its receivables, the payer entity, the cities cut to 20 characters.
        const Row cte1 = rowOfCte(rows, 1);
        QCOMPARE(text(cte1, "NUMERO_PLACA"), QStringLiteral("QRS-4521"));
        QCOMPARE(text(cte1, "DESCRICAO_VEICULO"), QStringLiteral("1 - SCANIA R 450 A6X4 - 2022"));
        QCOMPARE(text(cte1, "EMISSAO_VIAGEM"), QStringLiteral("02/03/2026"));
        QCOMPARE(text(cte1, "CHEGADA_VIAGEM"), QStringLiteral("08/03/2026"));
        QCOMPARE(cte1.value(QStringLiteral("DATA_PRESTACAO_SERVICO")).toDate(), QDate(2026, 3, 3));
        QCOMPARE(text(cte1, "EXPEDIDOR"), QStringLiteral("CEREALISTA GRÃO DE OURO LTDA"));
        QCOMPARE(text(cte1, "RECEBEDOR"), QStringLiteral("TRADING ATLÂNTICO EXPORTAÇÃO LTDA"));
        QCOMPARE(text(cte1, "ORIGEM"), QStringLiteral("Sorriso/MT"));
        QCOMPARE(text(cte1, "CNH"), QStringLiteral("04512378901"));
        const Row cte3 = rowOfCte(rows, 3);
        QCOMPARE(number(cte3, "VALOR_FRETE"), 1500.0);
        QCOMPARE(text(cte3, "CLIENTE_NOME"), QStringLiteral("INDÚSTRIA DE RAÇÕES PAMPA LTDA"));
        QCOMPARE(number(cte3, "CLIENTE_CODIGO"), 1015.0);
        QCOMPARE(text(cte3, "ORIGEM"), QStringLiteral("Luís Eduardo Magalhã/BA"));
        QCOMPARE(text(cte3, "DESTINO"), QStringLiteral("São José do Rio Pret/SP"));
        // CT-e 2: no arrival weight, so the net weight is the load.
        QCOMPARE(number(rowOfCte(rows, 2), "PESO_LIQUIDO"), 10000.0);

        // Sorted by driver name, trip, service date, document.
        QStringList order;
        for (const Row &r : ofDriver(rows, 1))
            order << text(r, "ID_CTE_VIAGEM") + QLatin1Char('/') + text(r, "NUMERO_DOCUMENTO");
        QCOMPARE(order, (QStringList{"1/1001", "1/1003", "1/1006", "1/1008", "1/1019", "1/1019",
                                     "2/1009", "2/1027", "2/1024"}));
    }

    // Filters that pick single edge cases out of the month.
    void analyticFilters_data()
    {
        QTest::addColumn<NetBillingParameters>("parameters");
        QTest::addColumn<QList<qint64>>("expected");
        NetBillingParameters p = march();
        p.vehicle = 1;
        // The tractor is chosen: CT-es 1 and 6 (tractor 1 with a trailer) count
        // for vehicle 1 ...
        QTest::newRow("tractor") << p << QList<qint64>{1, 2, 3, 6, 9, 19, 19, 24, 27};
        p.vehicle = 2;
        // ... and not for their trailer 2; CT-e 8 has two trailers, the first link.
        QTest::newRow("trailer") << p << QList<qint64>{8};
        p = march();
        p.driver = 2;
        QTest::newRow("driver 2") << p << QList<qint64>{2};
        p.driver = 7; // second driver of CT-e 18 only
        QTest::newRow("second driver") << p << QList<qint64>{};
        p = march();
        p.trip = 2;
        QTest::newRow("trip") << p << QList<qint64>{9, 24, 27};
        p = march();
        p.cte = 19;
        QTest::newRow("cte") << p << QList<qint64>{19, 19};
        p = march();
        p.customer = 1015; // payer by role 4 (the payer entity)
        QTest::newRow("customer") << p << QList<qint64>{3};
        p = march();
        p.start = QDate(2026, 3, 31);
        // The whole last day counts.
        QTest::newRow("last day") << p << QList<qint64>{24};
        p.start = p.end = QDate(2026, 3, 1);
        QTest::newRow("first day") << p << QList<qint64>{26};
        p = march();
        p.dateFilter = NetBillingParameters::Service;
        // By the CT-e's service date: 23 (01/03) comes in, 24 (01/04) goes
        // out, 27 (31/03) stays.
        QTest::newRow("cte service")
            << p << QList<qint64>{1, 2, 3, 6, 8, 9, 10, 14, 15, 16, 17, 18, 19, 19, 23, 26, 27};
        p.documentBase = NetBillingParameters::ByTrip;
        // By the trip link's service date: 27's link is 01/04, out.
        QTest::newRow("trip link service")
            << p << QList<qint64>{1, 2, 3, 6, 8, 9, 10, 14, 15, 16, 17, 18, 19, 19, 23, 26};
        p.dateFilter = NetBillingParameters::Return;
        // Trip return dates in March: trips 1, 6, 7, 8, 9, 10, 12, 13
        // (trip 2 returns on 02/04).
        QTest::newRow("trip return")
            << p << QList<qint64>{1, 2, 3, 6, 8, 10, 14, 15, 16, 17, 18, 19, 19, 23, 26};
        p.dateFilter = NetBillingParameters::Issue;
        // Trip issue dates in March: all but trip 12 (26/02); CT-e 25, issued
        // on 1 April, comes in with its trip 2 (10/03).
        QTest::newRow("trip issue")
            << p << QList<qint64>{1, 2, 3, 6, 8, 9, 10, 14, 15, 16, 17, 18, 19, 19, 24, 25, 26, 27};
        p.dateFilter = 4;
        QTest::newRow("unknown date filter") << p << QList<qint64>{};
        p = march();
        p.start = QDate(2030, 1, 1);
        p.end = QDate(2030, 1, 31);
        QTest::newRow("no data") << p << QList<qint64>{};
    }
    void analyticFilters()
    {
        QFETCH(NetBillingParameters, parameters);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(ctes(analytic(parameters)), expected);
    }

    void analyticDescriptions()
    {
        NetBillingParameters p = march();
        p.dateFilter = NetBillingParameters::Service;
        p.documentBase = NetBillingParameters::ByTrip;
        p.driver = 1;
        p.trip = 1;
        p.cte = 1;
        p.vehicle = 1;
        p.customer = 1011;
        const QList<Row> rows = analytic(p);
        QCOMPARE(rows.size(), 1);
        const Row r = rows.first();
        QCOMPARE(text(r, "DESC_PERIODO"),
                 QStringLiteral("01/03/2026 à 31/03/2026 - Por Prestação Serviço"));
        // The driver code twice: the code, then the name that begins with it.
        QCOMPARE(text(r, "DESC_MOTORISTA"), QStringLiteral("1 - 1 - ANTONIO CARLOS PEREIRA"));
        QCOMPARE(text(r, "DESC_CTE_VIAGEM"), QStringLiteral("1 - 1 - ANTONIO CARLOS PEREIRA"));
        QCOMPARE(text(r, "DESC_CTE"), QStringLiteral("1"));
        QCOMPARE(text(r, "DESC_VEICULO"), QStringLiteral("1 - SCANIA R 450 A6X4 - 2022"));
        QCOMPARE(text(r, "DESC_CLIENTE"),
                 QStringLiteral("1011 - COOPERATIVA AGRÍCOLA TERRA FIRME"));
        // By trip: the trip link's service date (04/03), not the CT-e's (03/03).
        QCOMPARE(r.value(QStringLiteral("DATA_PRESTACAO_SERVICO")).toDate(), QDate(2026, 3, 4));

        p.dateFilter = NetBillingParameters::Departure;
        QCOMPARE(text(analytic(p).value(0), "DESC_PERIODO"),
                 QStringLiteral("01/03/2026 à 31/03/2026 - Por Saída"));
        p.dateFilter = NetBillingParameters::Return;
        QCOMPARE(text(analytic(p).value(0), "DESC_PERIODO"),
                 QStringLiteral("01/03/2026 à 31/03/2026 - Por Retorno"));
    }

    void synthetic_data()
    {
        QTest::addColumn<qint64>("driver");
        QTest::addColumn<int>("ctes");
        QTest::addColumn<double>("freight");
        QTest::addColumn<double>("deduction");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("commission");
        QTest::addColumn<double>("netBilling");
        QTest::addColumn<double>("bonus");
        // CT-e rows, not trips: 9 rows on trips 1 (8,500 / 170) and 2 (3,600 / 54).
        QTest::newRow("driver 1") << qint64(1) << 9 << 12500.0 << 360.0 << 13140.0 << 1576.80
                                  << 12100.0 << 224.0;
        QTest::newRow("driver 2") << qint64(2) << 1 << 1000.0 << 0.0 << 1000.0 << 150.0 << 8500.0
                                  << 170.0;
        // Trips 6 and 7 have equal figures (5,000 / 150): each counts,
        // 5,000 + 5,000 and 150 + 150.
        QTest::newRow("equal trips")
            << qint64(3) << 2 << 8000.0 << 0.0 << 8000.0 << 800.0 << 10000.0 << 300.0;
        QTest::newRow("driver 4") << qint64(4) << 1 << 500.0 << 0.0 << 0.0 << 0.0 << 450.0 << 4.5;
        // Trip 10 carries CT-es 10 and 26.
        QTest::newRow("driver 5") << qint64(5) << 2 << 2700.0 << 0.0 << 2700.0 << 270.0 << 2500.0
                                  << 50.0;
        // Trips 8 (3,200 / 0) and 13 (2,000 / 40).
        QTest::newRow("driver 6") << qint64(6) << 2 << 5700.0 << 0.0 << 5700.0 << 570.0 << 5200.0
                                  << 40.0;
    }
    void synthetic()
    {
        QFETCH(qint64, driver);
        QFETCH(int, ctes);
        QFETCH(double, freight);
        QFETCH(double, deduction);
        QFETCH(double, base);
        QFETCH(double, commission);
        QFETCH(double, netBilling);
        QFETCH(double, bonus);

        const QList<Row> rows = synthetic(march());
        QCOMPARE(rows.size(), 6);
        const QList<Row> mine = ofDriver(rows, driver);
        QCOMPARE(mine.size(), 1);
        const Row r = mine.first();
        QCOMPARE(number(r, "QTD_VIAGEM"), double(ctes));
        QCOMPARE(number(r, "TOTAL_FRETE"), freight);
        QCOMPARE(number(r, "TOTAL_DEDUCAO_MOTORISTA"), deduction);
        QCOMPARE(number(r, "BASE_COMISSAO_MOTORISTA"), base);
        QCOMPARE(number(r, "TOTAL_COMISSAO"), commission);
        QCOMPARE(number(r, "FATURAMENTO_LIQUIDO"), netBilling);
        QCOMPARE(number(r, "GRATIFICACAO_MEDIA"), bonus);
        QCOMPARE(number(r, "CODIGO_EMPRESA"), 9.0);
        QCOMPARE(text(r, "DESC_CTE"), QStringLiteral("0 - Todos"));
        QCOMPARE(text(r, "DESC_CTE_VIAGEM"), QStringLiteral("0 - Todos"));
    }

    // The month of its own: two trips with equal figures each count; a trip
    // without a bonus line (average bonus 0 or below) adds its net billing
    // but no bonus, as the analytic layout prints no line for it.
    void syntheticEqualTrips()
    {
        const QList<Row> rows = synthetic(equalTripsMonth());
        QCOMPARE(rows.size(), 1);
        const Row r = rows.first();
        QCOMPARE(text(r, "NOME_MOTORISTA"), QStringLiteral("3 - CLAUDIO ROBERTO LIMA"));
        QCOMPARE(number(r, "QTD_VIAGEM"), 5.0); // CT-e rows
        QCOMPARE(number(r, "TOTAL_FRETE"), 500.0);
        QCOMPARE(number(r, "TOTAL_COMISSAO"), 50.0);
        // 1,000 + 1,000 + 700 + 400; the bonus lines 25 + 25.
        QCOMPARE(number(r, "FATURAMENTO_LIQUIDO"), 3100.0);
        QCOMPARE(number(r, "GRATIFICACAO_MEDIA"), 50.0);

        // The analytic layout's bonus lines of the same month: trips 9101
        // and 9102 only, 25.00 each.
        std::map<qint64, double> lines;
        for (const Row &line :
             run(db(), korva::netbilling::periodBonusStatement(), equalTripsMonth()))
            lines[line.value(QStringLiteral("ID_CTE_VIAGEM")).toLongLong()] =
                number(line, "GRATIFICACAO");
        QCOMPARE(lines, (std::map<qint64, double>{{9101, 25.0}, {9102, 25.0}}));
        QCOMPARE(ctes(analytic(equalTripsMonth())), (QList<qint64>{9101, 9102, 9103, 9104, 9105}));
    }

    void syntheticFilteredTrip()
    {
        NetBillingParameters p = march();
        p.trip = 1;
        p.cte = 2;
        const QList<Row> rows = synthetic(p);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(text(rows.first(), "NOME_MOTORISTA"), QStringLiteral("2 - BRUNO HENRIQUE SOUZA"));
        QCOMPARE(text(rows.first(), "DESC_CTE"), QStringLiteral("2"));
        QCOMPARE(text(rows.first(), "DESC_CTE_VIAGEM"),
                 QStringLiteral("1 - 2 - BRUNO HENRIQUE SOUZA"));
        QCOMPARE(number(rows.first(), "QTD_VIAGEM"), 1.0);
    }

    // The same filters give the same rows, in the same order, on both engines:
    // the fixtures and the generated fleet of companies 1 to 4, January to
    // June 2026. Runs once, in the SQLite row.
    void sameRowsOnBothEngines_data()
    {
        QTest::addColumn<NetBillingParameters>("parameters");
        NetBillingParameters p;
        p.start = QDate(2026, 1, 1);
        p.end = QDate(2026, 6, 30);
        QTest::newRow("all companies") << p;
        for (int base : {0, 1}) {
            for (int filter : {0, 1, 2, 3}) {
                p.documentBase = base;
                p.dateFilter = filter;
                QTest::addRow("base %d filter %d", base, filter) << p;
            }
        }
        p = NetBillingParameters();
        p.company = 1;
        p.start = QDate(2026, 4, 1);
        p.end = QDate(2026, 4, 30);
        QTest::newRow("company 1, April") << p;
        QTest::newRow("fixtures") << march();
        p = march();
        p.vehicle = 1;
        p.customer = 1011;
        p.documentBase = NetBillingParameters::ByTrip;
        QTest::newRow("fixtures, vehicle and customer") << p;
    }
    void sameRowsOnBothEngines()
    {
        QFETCH_GLOBAL(Engine, engine);
        if (engine != Engine::SQLite)
            QSKIP("compares both engines once, in the SQLite row");
        KORVA_REQUIRE_ENGINE(Engine::PostgreSQL);
        QFETCH(NetBillingParameters, parameters);
        for (const QString &statement :
             {korva::netbilling::analyticStatement(), korva::netbilling::syntheticStatement()}) {
            QStringList sqlite;
            for (const Row &r : run(db(Engine::SQLite), statement, parameters))
                sqlite << normalised(r);
            QStringList postgres;
            for (const Row &r : run(db(Engine::PostgreSQL), statement, parameters))
                postgres << normalised(r);
            QVERIFY(!sqlite.isEmpty());
            QCOMPARE(postgres.size(), sqlite.size());
            for (int i = 0; i < sqlite.size(); ++i)
                QCOMPARE(postgres[i], sqlite[i]);
        }
    }

    void tripBonus_data()
    {
        QTest::addColumn<qint64>("trip");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("bonus");
        QTest::newRow("trip 1") << qint64(1) << 1 << 170.0;
        QTest::newRow("average bonus 0") << qint64(8) << 0 << 0.0;
        QTest::newRow("no trip") << qint64(999) << 0 << 0.0;
    }
    void tripBonus()
    {
        QFETCH(qint64, trip);
        QFETCH(int, rows);
        QFETCH(double, bonus);
        Query q(db());
        q.setSql(korva::netbilling::tripBonusStatement());
        q.setParam(QStringLiteral("ID_CTE_VIAGEM"), double(trip));
        q.open();
        int count = 0;
        for (; !q.eof(); q.next()) {
            ++count;
            QCOMPARE(q.fieldByName(QStringLiteral("GRATIFICACAO")).asDouble(), bonus);
            QCOMPARE(q.fieldByName(QStringLiteral("FATURAMENTO_LIQUIDO")).asDouble(), 8500.0);
            QCOMPARE(q.fieldByName(QStringLiteral("PERCENTUAL_CONSUMO")).asDouble(), 35.5);
            QCOMPARE(q.fieldByName(QStringLiteral("PERCENTUAL_GRATIFICACAO_MEDIA")).asDouble(),
                     2.0);
        }
        QCOMPARE(count, rows);
    }

    // The bonus lines read ahead for the analytic report: one for each trip
    // with an average bonus that a counted row of March reaches (trips 1, 2,
    // 6, 7, 9, 10, 13); trip 8 (average bonus 0) has none, and trips 3 (open),
    // 4 (no commission) and 5 (cancelled) count for no row.
    void periodBonusLines()
    {
        const QList<Row> lines =
            run(db(), korva::netbilling::periodBonusStatement(), korva::test::march());
        const std::map<qint64, double> expected{{1, 170.0}, {2, 54.0},  {6, 150.0}, {7, 150.0},
                                                {9, 4.5},   {10, 50.0}, {13, 40.0}};
        std::map<qint64, double> bonus;
        for (const Row &r : lines) {
            const qint64 trip = r.value(QStringLiteral("ID_CTE_VIAGEM")).toLongLong();
            QVERIFY2(!bonus.count(trip), "one line a trip");
            bonus[trip] = number(r, "GRATIFICACAO");
            if (trip == 1) {
                QCOMPARE(number(r, "FATURAMENTO_LIQUIDO"), 8500.0);
                QCOMPARE(number(r, "PERCENTUAL_CONSUMO"), 35.5);
                QCOMPARE(number(r, "PERCENTUAL_GRATIFICACAO_MEDIA"), 2.0);
            }
        }
        QCOMPARE(bonus, expected);

        // Only trips the chosen trip filter lets through.
        NetBillingParameters one = korva::test::march();
        one.trip = 7;
        const QList<Row> trip7 = run(db(), korva::netbilling::periodBonusStatement(), one);
        QCOMPARE(trip7.size(), 1);
        QCOMPARE(number(trip7.first(), "GRATIFICACAO"), 150.0);
    }
};

QTEST_GUILESS_MAIN(TestNetBillingQueries)
#include "tst_netbilling_queries.moc"
