// TO_CHAR and TO_DATE: one statement gives the same text on both engines
// (SQLite's functions are ours, PostgreSQL's are its own).

#include "core/Errors.h"
#include "core/Query.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    // QtTest's global data: every test function below runs once for each row added here, with init
    // and cleanup around each run.
    void initTestCase_data() { korva::test::addEngineRows(); }

    void init()
    {
        // Each run gets a freshly opened database in m_db, so the six rows inserted next are the
        // only rows of CTE_VIAGEM that the tests read.
        KORVA_OPEN_TEST_DATABASE(m_db);
        // Values live in typed columns, as in the report statements.
        Query q(m_db->connection());
        // One prepared INSERT is reused for all rows; the named parameters are rebound before each
        // execSql.
        q.setSql(QStringLiteral(
            "INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_VEICULO, DATA_EMISSAO, "
            "VALOR_FATURAMENTO_LIQUIDO, PERCENTUAL_CONSUMO) VALUES (:id, :code, :date, :money, "
            ":pct)"));
        // Rows are indexed by ID_CTE_VIAGEM 1..6, and every expected list in toChar_data follows
        // that order. Negative, zero, overflowing and half-way values are included so that sign,
        // padding and rounding all show.
        const struct
        {
            int id;
            QVariant code;
            QDate date;
            QVariant money;
            QVariant pct;
        } rows[] = {
            {1, 5, QDate(2026, 3, 1), 5.68, 5.6785},
            {2, -5, QDate(2026, 12, 31), 1234.5, 0.0},
            {3, 123, QDate(2000, 1, 9), 0.5, 2.5},
            {4, 0, QDate(2026, 3, 5), -2.5, -0.4},
            {5, 9, QDate(1999, 10, 20), 99.5, 12.345},
            {6, 12, QDate(2026, 2, 28), 1234567.89, 100.0},
        };
        for (const auto &r : rows) {
            q.setParam(QStringLiteral("id"), r.id);
            q.setParam(QStringLiteral("code"), r.code);
            q.setParam(QStringLiteral("date"), r.date);
            q.setParam(QStringLiteral("money"), r.money);
            q.setParam(QStringLiteral("pct"), r.pct);
            q.execSql();
        }
    }
    // Destroying the TestDatabase here ends the connection, so no run sees the previous run's
    // data.
    void cleanup() { m_db.reset(); }

    void toChar_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("expected"); // rows 1..6

        // Width is the mask plus one sign position. 123 does not fit two digits, so it fills with
        // '#' (" ##"), and -5 takes the sign slot ("-05").
        QTest::newRow("code 09") << "TO_CHAR(CODIGO_VEICULO, '09')"
                                 << QStringList{" 05", "-05", " ##", " 00", " 09", " 12"};
        QTest::newRow("code 9") << "TO_CHAR(CODIGO_VEICULO, '9')"
                                << QStringList{" 5", "-5", " #", " 0", " 9", " #"};
        QTest::newRow("code 999") << "TO_CHAR(CODIGO_VEICULO, '999')"
                                  << QStringList{"   5", "  -5", " 123", "   0", "   9", "  12"};
        QTest::newRow("code 099") << "TO_CHAR(CODIGO_VEICULO, '099')"
                                  << QStringList{" 005", "-005", " 123", " 000", " 009", " 012"};
        // FM drops the sign position and the padding, so positive values lose their leading space
        // while -5 still reads "-05".
        QTest::newRow("code FM09") << "TO_CHAR(CODIGO_VEICULO, 'FM09')"
                                   << QStringList{"05", "-05", "##", "00", "09", "12"};
        QTest::newRow("company line")
            << "'(' || TO_CHAR(CODIGO_VEICULO, '09') || ') ' || 'X'"
            << QStringList{"( 05) X", "(-05) X", "( ##) X", "( 00) X", "( 09) X", "( 12) X"};
        QTest::newRow("trimmed") << "TRIM(TO_CHAR(CODIGO_VEICULO, '09'))"
                                 << QStringList{"05", "-05", "##", "00", "09", "12"};
        // The mask holds at most 99.99, so 1234.5 and 1234567.89 come out as " ##.##". 5.68 keeps
        // its two decimals with space padding: "  5.68".
        QTest::newRow("money 90.00")
            << "TO_CHAR(VALOR_FATURAMENTO_LIQUIDO, '90.00')"
            << QStringList{"  5.68", " ##.##", "  0.50", " -2.50", " 99.50", " ##.##"};
        // With no 0 before the point, 0.5 prints as ".5". 5.68 rounds to one decimal, giving
        // "5.7".
        QTest::newRow("money 9999999.9") << "TO_CHAR(VALOR_FATURAMENTO_LIQUIDO, '9999999.9')"
                                         << QStringList{"       5.7", "    1234.5", "        .5",
                                                        "      -2.5", "      99.5", " 1234567.9"};
        // Rounding is half away from zero: 5.68 becomes 06, 0.5 becomes 01 and -2.5 becomes -03.
        // 99.5 rounds to 100, which overflows to ##.
        QTest::newRow("money 09") << "TO_CHAR(VALOR_FATURAMENTO_LIQUIDO, '09')"
                                  << QStringList{" 06", " ##", " 01", "-03", " ##", " ##"};
        QTest::newRow("percent 990.00")
            << "TO_CHAR(PERCENTUAL_CONSUMO, '990.00')"
            << QStringList{"   5.68", "   0.00", "   2.50", "  -0.40", "  12.35", " 100.00"};
        // -0.4 rounds to 0 and shows no minus sign (" 0"). 12.345 and 100.0 overflow a single
        // digit.
        QTest::newRow("percent 9") << "TO_CHAR(PERCENTUAL_CONSUMO, '9')"
                                   << QStringList{" 6", " 0", " 3", " 0", " #", " #"};
        QTest::newRow("date") << "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')"
                              << QStringList{"01/03/2026", "31/12/2026", "09/01/2000",
                                             "05/03/2026", "20/10/1999", "28/02/2026"};
        QTest::newRow("date and time")
            << "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI')"
            << QStringList{"01/03/2026 00:00", "31/12/2026 00:00", "09/01/2000 00:00",
                           "05/03/2026 00:00", "20/10/1999 00:00", "28/02/2026 00:00"};
        QTest::newRow("trip label")
            << "'Emissão: '||TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') ||' - Entrega: '|| "
               "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')"
            << QStringList{"Emissão: 01/03/2026 - Entrega: 01/03/2026",
                           "Emissão: 31/12/2026 - Entrega: 31/12/2026",
                           "Emissão: 09/01/2000 - Entrega: 09/01/2000",
                           "Emissão: 05/03/2026 - Entrega: 05/03/2026",
                           "Emissão: 20/10/1999 - Entrega: 20/10/1999",
                           "Emissão: 28/02/2026 - Entrega: 28/02/2026"};
        // The formatted date has only 10 characters, so SUBSTR up to 15 returns it whole.
        QTest::newRow("cut to 15") << "SUBSTR(TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), 1, 15)"
                                   << QStringList{"01/03/2026", "31/12/2026", "09/01/2000",
                                                  "05/03/2026", "20/10/1999", "28/02/2026"};
        // The column is left out of the INSERT, so every row holds null, and the field reads as
        // empty text.
        QTest::newRow("null") << "TO_CHAR(PERCENTUAL_GRATIFICACAO_MEDIA, '09')"
                              << QStringList{"", "", "", "", "", ""};
    }

    void toChar()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, expected);
        Query q(m_db->connection());
        // The expression is spliced in as SQL text. ORDER BY makes the collected values line up
        // with rows 1..6 of the expected list.
        q.setSql(QStringLiteral("SELECT %1 T FROM KORVA_FIS.CTE_VIAGEM ORDER BY ID_CTE_VIAGEM")
                     .arg(expression));
        q.open();
        QStringList got;
        for (; !q.eof(); q.next())
            got << q.field(0).asString();
        QCOMPARE(got, expected);
    }

    void toDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("padded") << "05/03/2026" << QDate(2026, 3, 5);
        QTest::newRow("short") << "5/3/2026" << QDate(2026, 3, 5);
        QTest::newRow("leap day") << "29/02/2028" << QDate(2028, 2, 29);
        QTest::newRow("invalid day") << "31/02/2026" << QDate();
        QTest::newRow("not a date") << "abc" << QDate();
    }

    void toDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        Query q(m_db->connection());
        // DUAL has to answer with exactly one row on both engines for field(0) to be read.
        q.setSql(QStringLiteral("SELECT TO_DATE(:d, 'DD/MM/YYYY') D FROM DUAL"));
        q.setParam(QStringLiteral("d"), text);
        // An invalid expected date marks the input as one that TO_DATE must reject. The test
        // passes only if opening the query throws DatabaseError.
        if (!expected.isValid()) {
            QVERIFY_THROWS_EXCEPTION(korva::DatabaseError, q.open());
            return;
        }
        q.open();
        QCOMPARE(q.field(0).asDate(), expected);
    }

    void dateRangeFromText()
    {
        // A lookup statement carries its period as dd/mm/yyyy literals.
        Query q(m_db->connection());
        // The range covers rows 1 (01/03), 2 (31/12) and 4 (05/03), which gives the count 3. Rows
        // 3 (2000), 5 (1999) and 6 (28/02/2026) fall outside it.
        q.setSql(QStringLiteral("SELECT COUNT(*) N FROM KORVA_FIS.CTE_VIAGEM WHERE DATA_EMISSAO "
                                "BETWEEN TO_DATE('01/03/2026', 'DD/MM/YYYY') AND "
                                "TO_DATE('31/12/2026', 'DD/MM/YYYY')"));
        q.open();
        QCOMPARE(q.field(0).asInteger(), 3);
    }

    void serverClockAsText()
    {
        Query q(m_db->connection());
        q.setSql(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') D FROM DUAL"));
        // The date is taken before the query and again after it, so a run that crosses midnight
        // still matches one of the two.
        const QDate before = QDate::currentDate();
        q.open();
        const QString got = q.field(0).asString();
        QVERIFY2(got == before.toString(QStringLiteral("dd/MM/yyyy")) ||
                     got == QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                 qPrintable(got));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
