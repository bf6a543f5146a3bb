// A query's rows stream: on PostgreSQL a server-side cursor hands them over
// a chunk at a time, other statements run on the same connection between two
// chunks, and however the reading ends (read to the end, stopped, failed) no
// cursor is left on the connection, which goes on serving, in or out of the
// host's transaction.

#include "core/Errors.h"
#include "core/PostgresCursor.h"
#include "core/Query.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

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
            // the last one, after which the cursor is closed. The counts'
            // cursors are closed with their one chunk.
            if (postgres())
                QCOMPARE(openCursors(), id <= 22 ? 1 : 0);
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
