// The demo database: deterministic for a seed on both engines, and holding
// the fixtures docs/demo-data.md promises.

#include "core/Errors.h"
#include "core/Query.h"
#include "database/Database.h"
#include "database/Schema.h"
#include "tests/support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>

using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

// Every row of every table as normalised text, sorted, so two databases
// (also of different engines) can be compared.
QStringList dump(const QSqlDatabase &db)
{
    QStringList out;
    // Columns are listed in definition order, so result index i matches t.columns[i] in the type
    // switch below.
    for (const korva::db::TableDef &t : korva::db::productTables()) {
        QStringList columns;
        for (const korva::db::ColumnDef &c : t.columns)
            columns << c.name;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Throwing stops the test at once rather than comparing a partial dump.
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2.%3")
                        .arg(columns.join(QLatin1Char(',')), t.schema.toLower(), t.name)))
            throw korva::DatabaseError(q.lastError().text());
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < t.columns.size(); ++i) {
                const QVariant v = q.value(i);
                if (v.isNull()) {
                    cells << QStringLiteral("-");
                    continue;
                }
                // Fixed decimals per kind make the two engines' numeric types print alike: a Money
                // value of 12.5 prints "12.50" whether it comes back as a double or as a decimal.
                switch (t.columns[i].type) {
                case korva::db::ColumnType::Money:
                    cells << QString::number(v.toDouble(), 'f', 2);
                    break;
                case korva::db::ColumnType::Weight:
                    cells << QString::number(v.toDouble(), 'f', 3);
                    break;
                case korva::db::ColumnType::Percent:
                case korva::db::ColumnType::Number:
                    cells << QString::number(v.toDouble(), 'f', 4);
                    break;
                case korva::db::ColumnType::Date:
                    // A real QDate is printed in ISO form. Any other value, such as date text, is
                    // used as it comes.
                    cells << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                             : v.toString());
                    break;
                case korva::db::ColumnType::Blob:
                    // Blobs become hex so binary bytes survive as comparable text.
                    cells << QString::fromLatin1(v.toByteArray().toHex());
                    break;
                default:
                    cells << v.toString();
                }
            }
            // Each line starts with the qualified table name and a bar, which is what fixtureCtes
            // filters on.
            out << t.qualifiedName() + QLatin1Char('|') + cells.join(QLatin1Char('|'));
        }
    }
    // Sorting removes any dependence on the order in which an engine returns rows.
    std::sort(out.begin(), out.end());
    return out;
}

QList<QVariantList> rows(const QSqlDatabase &db, const QString &sql,
                         const QList<QPair<QString, QVariant>> &params = {})
{
    // Reads through the program's Query class, setting the named parameters before open, then
    // copies every field of each row until eof.
    Query q(db);
    q.setSql(sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.open();
    QList<QVariantList> out;
    for (; !q.eof(); q.next()) {
        QVariantList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.field(i).value();
        out << row;
    }
    return out;
}

QVariant one(const QSqlDatabase &db, const QString &sql,
             const QList<QPair<QString, QVariant>> &params = {})
{
    const QList<QVariantList> r = rows(db, sql, params);
    // Gives the first column of the first row, or an invalid QVariant when there are no rows,
    // which callers test with isNull.
    return r.isEmpty() ? QVariant() : r.first().first();
}

// The same options on every engine (the grants go to one fixed user name).
korva::demo::DemoSummary load(const TestDatabase &db, quint64 seed)
{
    // 400 fleet CT-es are asked for; the summary then reports 432, the fleet plus the fixtures.
    korva::demo::DemoOptions options;
    options.ctes = 400;
    options.seed = seed;
    // The same password is later given to HABILITA_ROLE in roleAndWordings.
    options.rolePassword = TestDatabase::demoRolePassword();
    return korva::demo::generateDemo(db.connection(), options);
}

// Binds :ini and :fim to the first and last days of March 2026 for the queries that use those
// names.
const QList<QPair<QString, QVariant>> march{{QStringLiteral("ini"), QDate(2026, 3, 1)},
                                            {QStringLiteral("fim"), QDate(2026, 3, 31)}};

} // namespace

class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameRows()
    {
        // Three separate SQLite databases: a and b share seed 7, while other uses seed 8.
        TestDatabase a(Engine::SQLite);
        TestDatabase b(Engine::SQLite);
        TestDatabase other(Engine::SQLite);
        const auto summaryA = load(a, 7);
        load(b, 7);
        load(other, 8);
        QCOMPARE(summaryA.ctes, qint64(432)); // 32 fixtures and the fleet asked for
        const QStringList rowsA = dump(a.connection());
        // A lower bound keeps two empty dumps from passing as equal.
        QVERIFY(rowsA.size() > 4000);
        QCOMPARE(dump(b.connection()), rowsA);

        // Another seed changes the fleet, never the fixtures.
        const QStringList rowsOther = dump(other.connection());
        QVERIFY(rowsOther != rowsA);
        // The first cell after the table name is the CTE table's first column. Rows with a value
        // below 1000 there are taken as fixtures.
        auto fixtureCtes = [](const QStringList &all) {
            QStringList out;
            for (const QString &r : all) {
                if (r.startsWith(QLatin1String("KORVA_FIS.CTE|")) &&
                    r.section(QLatin1Char('|'), 1, 1).toLongLong() < 1000)
                    out << r;
            }
            return out;
        };
        // 28 such rows must exist under seed 8, identical to those under seed 7.
        QCOMPARE(fixtureCtes(rowsOther).size(), 28);
        QCOMPARE(fixtureCtes(rowsOther), fixtureCtes(rowsA));

        // QSKIP ends the slot here, after the SQLite checks have already run.
        if (!TestDatabase::available(Engine::PostgreSQL))
            QSKIP("PostgreSQL half skipped: KORVA_TEST_PGCONN is not set");
        TestDatabase pg(Engine::PostgreSQL);
        load(pg, 7);
        const QStringList rowsPg = dump(pg.connection());
        // Sizes are compared first, then row by row, so a failure reports the first row that
        // differs rather than two whole lists.
        QCOMPARE(rowsPg.size(), rowsA.size());
        for (int i = 0; i < rowsA.size(); ++i)
            QCOMPARE(rowsPg.at(i), rowsA.at(i));
    }

    void fleetSize()
    {
        TestDatabase db(Engine::SQLite);
        korva::demo::DemoOptions options;
        // 1500 CT-es over three months ending December 2025, with fixtures turned off, so every
        // count below concerns the fleet alone.
        options.ctes = 1500;
        options.months = 3;
        options.lastMonth = QDate(2025, 12, 1);
        options.fixtures = false;
        korva::demo::generateDemo(db.connection(), options);
        QSqlDatabase c = db.connection();
        QCOMPARE(one(c, QStringLiteral("SELECT COUNT(*) N FROM KORVA_FIS.CTE")).toInt(), 1500);
        // Three months ending in December begin in October, so the earliest issue date falls in
        // month 10.
        QCOMPARE(one(c, QStringLiteral("SELECT MIN(DATA_EMISSAO) D FROM KORVA_FIS.CTE"))
                     .toDate()
                     .month(),
                 10);
        QVERIFY(one(c, QStringLiteral("SELECT MAX(DATA_EMISSAO) D FROM KORVA_FIS.CTE")).toDate() <=
                QDate(2026, 1, 1));
        // Every CT-e is linked to a trip and has a vehicle; every company 1-4 has some.
        QCOMPARE(one(c, QStringLiteral(
                            "SELECT COUNT(*) N FROM KORVA_FIS.CTE C WHERE NOT EXISTS (SELECT 1 "
                            "FROM KORVA_FIS.CTE_VIAGEM_PEDIDO V WHERE V.ID_CTE = C.ID_CTE)"))
                     .toInt(),
                 0);
        QCOMPARE(one(c, QStringLiteral(
                            "SELECT COUNT(*) N FROM KORVA_FIS.CTE C WHERE NOT EXISTS (SELECT 1 "
                            "FROM KORVA_FIS.CTE_VEICULO V WHERE V.ID_CTE = C.ID_CTE)"))
                     .toInt(),
                 0);
        // The fleet spreads its CT-es over exactly four company codes.
        QCOMPARE(
            one(c, QStringLiteral("SELECT COUNT(DISTINCT CODIGO_EMPRESA) N FROM KORVA_FIS.CTE"))
                .toInt(),
            4);
        // The generated fleet holds the common situations too.
        QVERIFY(one(c, QStringLiteral("SELECT COUNT(*) N FROM KORVA_FIS.CTE WHERE SITUACAO = 'C'"))
                    .toInt() > 0);
        QVERIFY(one(c, QStringLiteral("SELECT COUNT(*) N FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE "
                                      "VALOR_CTE_UTILIZADO IS NULL"))
                    .toInt() > 0);
        // Besides the CT-es, the generator fills this table with more than 1000 rows.
        QVERIFY(
            one(c, QStringLiteral("SELECT COUNT(*) N FROM KORVA_FIS.APURACAO_GRATIFICACAO_VIAGENS"))
                .toInt() > 1000);
        // Refused on a database that already holds CT-es.
        QVERIFY_THROWS_EXCEPTION(korva::Error, korva::demo::generateDemo(db.connection(), options));
    }
};

// The fixtures, checked on both engines.
class TestFixtures : public QObject
{
    Q_OBJECT

private slots:
    // Adding engine rows here makes Qt Test run every slot of this class once per engine row.
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init()
    {
        // Each slot gets a fresh database with demo data, and cleanup destroys it, so slots share
        // no rows.
        KORVA_OPEN_TEST_DATABASE(m_db);
        m_db->loadDemo(150, 3);
    }
    void cleanup() { m_db.reset(); }

    void companies()
    {
        QSqlDatabase c = m_db->connection();
        const QList<QVariantList> r =
            rows(c, QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, "
                                   "KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) P "
                                   "FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
        // Rows are ordered by company code, so r[2] is the third code, the one expected to have no
        // logo.
        QCOMPARE(r.size(), 5);
        QCOMPARE(r[1][1].toString(), QStringLiteral("Rodoviária Serra Azul Ltda"));
        QVERIFY(r[2][2].isNull()); // company 3: no logo
        for (int i : {0, 1, 3, 4})
            QVERIFY(r[i][2].toByteArray().startsWith("\x89PNG"));
        QList<int> granted;
        for (const QVariantList &row : r) {
            // A permission result of 1 counts as granted; codes 1, 2, 3 and 9 are expected, in
            // code order.
            if (row[3].toInt() == 1)
                granted << row[0].toInt();
        }
        QCOMPARE(granted, (QList<int>{1, 2, 3, 9}));
        // Loading the demo must leave the hand-over table empty.
        QCOMPARE(one(c, QStringLiteral("SELECT COUNT(*) N FROM korva.korva_session")).toInt(), 0);
    }

    void countedCtesOfMarch()
    {
        // The selection rules of the net-billing report, reduced to which
        // CT-e counts for which driver with which plate.
        const QString sql = QStringLiteral(R"(
SELECT DISTINCT CTE.ID_CTE, M.CODIGO_MOTORISTA, V.NUMERO_PLACA
  FROM KORVA_FIS.CTE CTE
  JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO VIP ON VIP.ID_CTE = CTE.ID_CTE
  JOIN KORVA_FIS.CTE_VIAGEM VIA ON VIA.ID_CTE_VIAGEM = VIP.ID_CTE_VIAGEM
  JOIN (SELECT VEI.ID_CTE, EQP.NUMERO_PLACA,
               ROW_NUMBER() OVER (PARTITION BY VEI.ID_CTE
                                  ORDER BY CASE WHEN EQP.TIPO_RODADO = '03' THEN 0 ELSE 1 END) RN
          FROM KORVA_FIS.CTE_VEICULO VEI
          JOIN KORVA_FRO.EQUIPAMENTO EQP ON EQP.CODIGO_EQUIPAMENTO = VEI.CODIGO_EQUIPAMENTO) V
    ON V.ID_CTE = CTE.ID_CTE AND V.RN = 1
  JOIN KORVA_FIS.CTE_MOTORISTA M ON M.ID_CTE = CTE.ID_CTE
   AND M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA) FROM KORVA_FIS.CTE_MOTORISTA M2
                              WHERE M2.ID_CTE = CTE.ID_CTE)
  JOIN KORVA_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = M.CODIGO_MOTORISTA
 WHERE CTE.CODIGO_EMPRESA = 9 AND CTE.SITUACAO <> 'C' AND VIA.SITUACAO = 'F'
   AND VIA.COMISSAO_MOTORISTA > 0
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE S WHERE S.ID_CTE_SUBSTITUIDO = CTE.ID_CTE
                      AND S.ID_CTE_VIAGEM = CTE.ID_CTE_VIAGEM)
   AND CTE.DATA_EMISSAO BETWEEN :ini AND :fim
 ORDER BY CTE.ID_CTE)");
        QStringList got;
        // Each counted row is flattened to "id:driver:plate" so the whole list can be compared as
        // text.
        for (const QVariantList &r : rows(m_db->connection(), sql, march))
            got << QStringLiteral("%1:%2:%3")
                       .arg(r[0].toInt())
                       .arg(r[1].toInt())
                       .arg(r[2].toString());
        const QStringList expected = {
            "1:1:QRS-4521",  "2:2:QRS-4521",  "3:1:QRS-4521", "6:1:QRS-4521",
            "8:1:*",         "9:1:QRS-4521",  "10:5:RTD1E23", "14:4:MNO-7788",
            "15:3:RTB5C67",  "16:3:RTB5C67",  "17:6:RTC8D90", "18:6:RTB5C67",
            "19:1:QRS-4521", "24:1:QRS-4521", "26:5:RTD1E23", "27:1:QRS-4521",
        };
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            // The vehicle subquery ranks on one condition only, so two vehicles of equal rank
            // leave the engine free to pick either plate.
            if (expected[i] == QLatin1String("8:1:*")) // two trailers: either plate
                QVERIFY2(got[i] == QLatin1String("8:1:QRS-4522") ||
                             got[i] == QLatin1String("8:1:RTA2B34"),
                         qPrintable(got[i]));
            else
                QCOMPARE(got[i], expected[i]);
        }
    }

    void tripFigures()
    {
        QSqlDatabase c = m_db->connection();
        // Trips 6 and 7 of driver 3: equal net billing and average bonus.
        const QList<QVariantList> r =
            rows(c, QStringLiteral("SELECT VALOR_FATURAMENTO_LIQUIDO, VALOR_GRATIFICACAO_MEDIA "
                                   "FROM KORVA_FIS.CTE_VIAGEM "
                                   "WHERE ID_CTE_VIAGEM IN (6, 7) ORDER BY ID_CTE_VIAGEM"));
        QCOMPARE(r.size(), 2);
        // Trips 6 and 7 must agree in both columns, and their net billing must be 5000.
        QCOMPARE(r[0], r[1]);
        QCOMPARE(r[0][0].toDouble(), 5000.0);
        // Driver 2's only counted CT-e: commission 150.00 over a base of 1,000.00.
        const QList<QVariantList> c2 =
            rows(c, QStringLiteral("SELECT VALOR_COMISSAO_MOTORISTA, BS_CALCULO_COMISSAO_MOTORISTA "
                                   "FROM KORVA_FIS.CTE WHERE ID_CTE = 2"));
        // 150.00 on a base of 1000.00 is a 15% commission.
        QCOMPARE(c2[0][0].toDouble(), 150.0);
        QCOMPARE(c2[0][1].toDouble(), 1000.0);
        // CT-e 3's freight comes only from its receivables: 800.00 + 700.00.
        QVERIFY(
            one(c,
                QStringLiteral(
                    "SELECT VALOR_CTE_UTILIZADO FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 3"))
                .isNull());
        QCOMPARE(one(c, QStringLiteral(
                            "SELECT SUM(TR.VALOR) V FROM KORVA_FIS.CTE_TITULO_RECEBER CTR JOIN "
                            "KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = "
                            "CTR.SEQUENCIAL_TITULO_RECEBER WHERE CTR.ID_CTE = 3"))
                     .toDouble(),
                 1500.0);
        // A schema function is called through dual and must return the equipment description text.
        QCOMPARE(one(c, QStringLiteral("select KORVA_FRO.DESCRICAO_EQUIPAMENTO(1) D from dual"))
                     .toString(),
                 QStringLiteral("SCANIA R 450 A6X4 - 2022"));
        // A cancelled trip is absent from the trip check.
        QCOMPARE(one(c, QStringLiteral(
                            "SELECT COUNT(*) N FROM KORVA_FIS.CTE_VIAGEM WHERE ID_CTE_VIAGEM = 5 "
                            "AND SITUACAO <> 'C'"))
                     .toInt(),
                 0);
    }

    void assessmentsOfMarch()
    {
        QSqlDatabase c = m_db->connection();
        const QString inside = QStringLiteral(
            "SELECT AG.ID_APURACAO_GRATIFICACAO FROM KORVA_FIS.APURACAO_GRATIFICACAO AG "
            "WHERE AG.CODIGO_EMPRESA = 9 AND AG.DATA_INICIAL >= :ini AND AG.DATA_FINAL <= :fim "
            "AND EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA M "
            "WHERE M.ID_APURACAO_GRATIFICACAO = AG.ID_APURACAO_GRATIFICACAO) ORDER BY 1");
        QList<int> ids;
        for (const QVariantList &r : rows(c, inside, march))
            ids << r[0].toInt();
        // Only assessments lying inside March, for company 9 and with at least one driver row, are
        // selected, which gives ids 1 and 3.
        QCOMPARE(ids, (QList<int>{1, 3}));
        // Assessment 1: driver 5 with one result, driver 6 with two categories.
        const QList<QVariantList> perDriver = rows(
            c,
            QStringLiteral(
                "SELECT CODIGO_MOTORISTA, COUNT(*) N FROM KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA "
                "WHERE ID_APURACAO_GRATIFICACAO = 1 GROUP BY CODIGO_MOTORISTA ORDER BY 1"));
        // Four drivers in assessment 1, ordered by code, so indexes 2 and 3 are the third and
        // fourth drivers.
        QCOMPARE(perDriver.size(), 4);
        QCOMPARE(perDriver[2][0].toInt(), 5);
        QCOMPARE(perDriver[2][1].toInt(), 1);
        QCOMPARE(perDriver[3][0].toInt(), 6);
        QCOMPARE(perDriver[3][1].toInt(), 2);
    }

    void postingOfMarch()
    {
        QSqlDatabase c = m_db->connection();
        Query q(c);
        q.setSql(
            QStringLiteral("BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA(:e, :ini, :fim); END;"));
        q.setParam(QStringLiteral("e"), 9);
        q.setParam(QStringLiteral("ini"), QDate(2026, 3, 1));
        q.setParam(QStringLiteral("fim"), QDate(2026, 3, 31));
        QString error;
        // The call is expected to fail. The message is captured, and an empty string means no
        // exception was thrown, which makes QVERIFY2 fail and print it.
        try {
            q.execSql();
        } catch (const korva::DatabaseError &e) {
            error = e.message();
        }
        QVERIFY2(error.contains(QStringLiteral("CTB_ONLINE: contabilização on-line não realizada: "
                                               "5 inconsistência(s) na empresa 9")),
                 qPrintable(error));
        // This block then writes the inconsistencies. Five keys are expected, matching the count
        // in the message, with key 20 appearing twice.
        q.setSql(QStringLiteral(
            "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
        q.execSql();
        QList<int> keys;
        for (const QVariantList &r :
             rows(c, QStringLiteral("SELECT CHAVE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                    "ORDER BY CHAVE")))
            keys << r[0].toInt();
        QCOMPARE(keys, (QList<int>{7, 20, 20, 21, 22}));
        // At least one error description must be longer than 250 characters.
        QVERIFY(one(c, QStringLiteral("SELECT MAX(LENGTH(DESCRICAO_ERRO)) L FROM "
                                      "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"))
                    .toInt() > 250);
    }

    void roleAndWordings()
    {
        QSqlDatabase c = m_db->connection();
        Query q(c);
        // The role is enabled with the same password that load passes as rolePassword.
        q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.HABILITA_ROLE(:senha); END;"));
        q.setParam(QStringLiteral("senha"), TestDatabase::demoRolePassword());
        q.execSql();
        // mensagem_erro maps a database error text to a user message. The argument is bound by the
        // name "1" for ":1", and a text with no known message yields NULL.
        QCOMPARE(one(c,
                     QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                     {{QStringLiteral("1"),
                       QStringLiteral("ERROR:  duplicate key value violates unique constraint")}})
                     .toString(),
                 QStringLiteral("Registro já cadastrado."));
        QVERIFY(one(c, QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                    {{QStringLiteral("1"), QStringLiteral("x KORVA_SEM_MENSAGEM")}})
                    .isNull());
    }

private:
    // Created in init and destroyed in cleanup, so it holds a database only while one slot runs.
    std::unique_ptr<TestDatabase> m_db;
};

// Two test classes share one executable, so each is run with qExec in turn.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestDemoData demo;
    TestFixtures fixtures;
    int status = QTest::qExec(&demo, argc, argv);
    // OR-ing the statuses makes the exit code nonzero if either class has failures.
    status |= QTest::qExec(&fixtures, argc, argv);
    return status;
}

#include "tst_demodata.moc"
