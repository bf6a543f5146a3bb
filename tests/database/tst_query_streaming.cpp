// A query's rows stream: on PostgreSQL a server-side cursor hands them over
// a chunk at a time, other statements run on the same connection between two
// chunks, and however the reading ends (read to the end, stopped, failed) no
// cursor is left on the connection, which goes on serving, in or out of the
// host's transaction.

#include "core/Errors.h"
#include "core/PostgresCursor.h"
#include "core/Query.h"
#include "tests/support/TestDatabase.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <cmath>

using korva::DatabaseError;
using korva::PostgresCursor;
using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;

class TestQueryStreaming : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init()
    {
        KORVA_OPEN_TEST_DATABASE(m_db);
        // 25 cities: the even ids in SP (12), the odd ones in MG (13).
        for (int id = 1; id <= 25; ++id) {
            m_db->exec(QStringLiteral("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) "
                                      "VALUES (?, ?, ?)"),
                       {id, QStringLiteral("Cidade %1").arg(id),
                        id % 2 == 0 ? QStringLiteral("SP") : QStringLiteral("MG")});
        }
        PostgresCursor::setChunkRows(4);
    }
    void cleanup()
    {
        PostgresCursor::setChunkRows(0);
        m_db.reset();
    }

    // Rows 3..25 in chunks of 4, each once and in order, while another query
    // reads the same table on the same connection for every row (as a
    // sub-report would).
    void everyRowOnceWhileOthersRun()
    {
        Query cities(m_db->connection());
        cities.setSql(QStringLiteral("SELECT ID_CIDADE, DESCRICAO FROM KORVA_FIN.CIDADE\n"
                                     " WHERE ID_CIDADE >= :FIRST ORDER BY ID_CIDADE"));
        cities.setParam(QStringLiteral("FIRST"), 3);
        Query state(m_db->connection());
        state.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA_FIN.CIDADE WHERE UF = :UF"));
        QList<qint64> ids;
        for (cities.open(); !cities.eof(); cities.next()) {
            const qint64 id = cities.field(0).asInteger();
            ids << id;
            QCOMPARE(cities.field(1).asString(), QStringLiteral("Cidade %1").arg(id));
            state.setParam(QStringLiteral("UF"),
                           id % 2 == 0 ? QStringLiteral("SP") : QStringLiteral("MG"));
            state.open();
            QCOMPARE(state.field(0).asInteger(), id % 2 == 0 ? 12 : 13);
            // Chunks 3-6, 7-10, ..., 19-22, then 23-25: fewer than 4 rows,
            // the last one, after which the cursor is closed. A count's
            // cursor, whose one chunk came with its declaration, is closed
            // with the next cursor declared (the next count's): one stays
            // open, never more.
            if (postgres())
                QCOMPARE(openCursors(), (id <= 22 ? 1 : 0) + 1);
        }
        QList<qint64> expected;
        for (qint64 id = 3; id <= 25; ++id)
            expected << id;
        QCOMPARE(ids, expected);
        QCOMPARE(cities.recordNumber(), 23);
        QVERIFY(cities.isActive());
    }

    void connectionServesAfterReading_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("transaction");
        for (const char *ending : {"read to the end", "stopped", "failed"}) {
            QTest::addRow("%s, autocommit", ending) << QString::fromLatin1(ending) << false;
            QTest::addRow("%s, host transaction", ending) << QString::fromLatin1(ending) << true;
        }
    }
    void connectionServesAfterReading()
    {
        QFETCH(QString, ending);
        QFETCH(bool, transaction);
        if (!postgres())
            QSKIP("server-side cursors are PostgreSQL's");
        const bool failing = ending == QLatin1String("failed");
        if (transaction) { // the host's transaction, with work of its own
            m_db->exec(QStringLiteral("BEGIN"));
            m_db->exec(QStringLiteral("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) "
                                      "VALUES (100, 'Host', 'RJ')"));
        }

        // Division by zero at city 13 when failing: outside a transaction the
        // server computes every row first and the opening fails; inside, the
        // fourth chunk (cities 13 to 16) does. No ORDER BY, so no sort
        // computes the rows ahead: a fresh table gives them in insertion order.
        Query q(m_db->connection());
        q.setSql(QStringLiteral("SELECT ID_CIDADE, 10 / (ID_CIDADE - :BAD) AS X\n"
                                "  FROM KORVA_FIN.CIDADE"));
        q.setParam(QStringLiteral("BAD"), failing ? 13 : 0);
        int read = 0;
        bool failed = false;
        try {
            for (q.open(); !q.eof(); q.next()) {
                if (++read == 6 && ending == QLatin1String("stopped"))
                    break;
            }
        } catch (const DatabaseError &e) {
            failed = true;
            QVERIFY2(e.message().contains(QStringLiteral("division by zero")),
                     qPrintable(e.message()));
        }
        QCOMPARE(failed, failing);
        if (failing) {
            QVERIFY(!q.isActive()); // a failed reading closes the query
            QCOMPARE(read, transaction ? 12 : 0);
        }
        if (ending == QLatin1String("stopped"))
            q.close();

        if (transaction) {
            if (failing) {
                m_db->exec(QStringLiteral("ROLLBACK"));
            } else {
                // The host's transaction is intact: its row is there and commits.
                QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CIDADE "
                                                     "WHERE ID_CIDADE = 100"))
                             .toInt(),
                         1);
                m_db->exec(QStringLiteral("COMMIT"));
            }
        }
        QCOMPARE(openCursors(), 0);

        // The connection serves the next reading.
        Query again(m_db->connection());
        again.setSql(QStringLiteral("SELECT ID_CIDADE FROM KORVA_FIN.CIDADE ORDER BY ID_CIDADE"));
        int rows = 0;
        for (again.open(); !again.eof(); again.next())
            ++rows;
        QCOMPARE(rows, transaction && !failing ? 26 : 25);
        QCOMPARE(openCursors(), 0);
    }

    // The rows are read from libpq, not through Qt's driver: each kind of
    // column gives the very value (and value type) a QSqlQuery gives, nulls
    // included, at chunk edges too.
    void valuesAsQtsDriverGivesThem()
    {
        if (!postgres())
            QSKIP("PostgreSQL's rows");
        const QString statement = QStringLiteral(
            "SELECT * FROM (VALUES"
            " (true, 7::int2, '-2147483648'::int4, 9007199254740993::int8, -5::int8,"
            "  12345678.905::numeric(15,3), 0.1::float4, 'NaN'::float8, '-Infinity'::float8,"
            "  DATE '2026-03-31', TIME '23:59:58.5', TIMESTAMP '2026-03-01 08:30:00',"
            "  TIMESTAMPTZ '2026-03-01 08:30:00-03', '\\x00ff27'::bytea, 'São Paulo ''QRS''',"
            "  'void'::regtype::oid::int4, 42::oid),"
            " (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            "  NULL, NULL, NULL, NULL)) AS t(b, s, i, big, neg, n, f4, nan, inf, d, tm, ts,"
            "  tz, bytes, txt, i2, o)");
        QSqlQuery qt(m_db->connection());
        QVERIFY(qt.exec(statement));
        PostgresCursor::setChunkRows(1); // the second row comes in a chunk of its own
        Query ours(m_db->connection());
        ours.setSql(statement);
        ours.open();
        QCOMPARE(ours.fieldCount(), qt.record().count());
        for (int row = 0; row < 2; ++row, ours.next()) {
            QVERIFY(qt.next());
            QVERIFY(!ours.eof());
            for (int c = 0; c < qt.record().count(); ++c) {
                const QVariant expected = qt.value(c);
                const QVariant actual = ours.field(c).value();
                const QByteArray where =
                    QByteArray::number(row) + ":" + qt.record().fieldName(c).toLatin1();
                QVERIFY2(actual.metaType() == expected.metaType(), where.constData());
                QVERIFY2(actual.isNull() == expected.isNull(), where.constData());
                const bool nan =
                    expected.typeId() == QMetaType::Double && std::isnan(expected.toDouble());
                const QByteArray both = where + " " + actual.toString().toUtf8() +
                                        " != " + expected.toString().toUtf8();
                QVERIFY2(nan ? std::isnan(actual.toDouble()) : actual == expected,
                         both.constData());
                // A null's type is the column's (the second row's).
                QCOMPARE(int(ours.field(c).dataType()), expected.isNull()
                                                            ? qt.record().field(c).metaType().id()
                                                            : expected.typeId());
                QCOMPARE(ours.field(c).fieldType(),
                         korva::declaredFieldType(qt.record().field(c), true));
            }
        }
        QVERIFY(ours.eof());
        QCOMPARE(ours.field(3).name(), QStringLiteral("big"));
    }

    // A value that is not a statement's own text: quotes and a semicolon
    // travel as data.
    void valuesAreBoundNotSpliced()
    {
        const QString hostile = QStringLiteral("x'); DROP TABLE KORVA_FIN.CIDADE; --");
        Query q(m_db->connection());
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA_FIN.CIDADE WHERE DESCRICAO = :D"));
        q.setParam(QStringLiteral("D"), hostile);
        q.open();
        QCOMPARE(q.field(0).asInteger(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CIDADE")).toInt(), 25);
    }

private:
    bool postgres() const { return m_db->engine() == Engine::PostgreSQL; }
    int openCursors() const
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_cursors")).toInt();
    }

    std::unique_ptr<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestQueryStreaming)
#include "tst_query_streaming.moc"
