// One state of the database for a whole run (ReadSnapshot) and the bound on
// waits for another session's lock, on both engines: what another session
// commits meanwhile stays out, a write inside is refused as read-only, a
// lock held elsewhere ends the wait with LockWaitError at the bound.

#include "core/DatabaseFailure.h"
#include "core/DatabaseWait.h"
#include "core/Errors.h"
#include "core/PostgresConnection.h"
#include "core/Query.h"
#include "core/ReadSnapshot.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <utility>

using korva::Query;
using korva::ReadSnapshot;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

qint64 grants(const QSqlDatabase &db)
{
    Query q(db);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM korva.USUARIO_EMPRESA"));
    q.open();
    return q.field(0).asInteger();
}

// The statement as another program runs it; false when the engine refuses.
bool run(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

} // namespace

class TestReadSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init()
    {
        KORVA_OPEN_TEST_DATABASE(m_db);
        m_db->grantCompanies({1});
    }
    void cleanup()
    {
        korva::setLockWaitSeconds(0);
        m_db.reset();
    }

    void commitsOfOthersStayOut();
    void writesAreRefused();
    void lockWaitEndsAtTheBound();
    void cancelledWaitEndsAtOnce();
    void connectionLostWhileWaiting();
    void hostsTransactionIsLeftOpen();
    void sessionSettingsComeBack();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestReadSnapshot::commitsOfOthersStayOut()
{
    const QSqlDatabase writer = m_db->openConnection();
    run(writer, QStringLiteral("PRAGMA busy_timeout = 0")); // SQLite: do not wait for the run
    const QString insert = QStringLiteral(
        "INSERT INTO korva.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('X', 2)");
    {
        const ReadSnapshot snapshot(m_db->connection());
        QCOMPARE(grants(m_db->connection()), 1);
        // PostgreSQL commits the row beside the run; SQLite's writer cannot
        // commit while the run reads.
        QCOMPARE(run(writer, insert), m_db->engine() == Engine::PostgreSQL);
        QCOMPARE(grants(m_db->connection()), 1);
    }
    if (m_db->engine() == Engine::SQLite)
        QVERIFY(run(writer, insert));
    QCOMPARE(grants(m_db->connection()), 2);
}

void TestReadSnapshot::writesAreRefused()
{
    if (m_db->engine() == Engine::SQLite)
        QSKIP("SQLite's read transaction takes writes of the connection itself");
    const ReadSnapshot snapshot(m_db->connection());
    Query q(m_db->connection());
    q.setSql(QStringLiteral("DELETE FROM korva.USUARIO_EMPRESA"));
    QVERIFY_THROWS_EXCEPTION(korva::ReadOnlyError, q.execSql());
}

void TestReadSnapshot::lockWaitEndsAtTheBound()
{
    korva::setLockWaitSeconds(1);
    const QSqlDatabase locker = m_db->openConnection();
    if (m_db->engine() == Engine::PostgreSQL) {
        QVERIFY(run(locker, QStringLiteral("BEGIN")));
        QVERIFY(run(locker,
                    QStringLiteral("LOCK TABLE korva.usuario_empresa IN ACCESS EXCLUSIVE MODE")));
    } else {
        QVERIFY(run(locker, QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(run(locker, QStringLiteral("INSERT INTO korva.USUARIO_EMPRESA "
                                           "(USUARIO, CODIGO_EMPRESA) VALUES ('X', 3)")));
    }
    QElapsedTimer waited;
    waited.start();
    QString message;
    try {
        const ReadSnapshot snapshot(m_db->connection());
        grants(m_db->connection());
        QFAIL("the locked table was read");
    } catch (const korva::LockWaitError &e) {
        message = e.message();
    }
    QVERIFY2(waited.elapsed() >= 900 && waited.elapsed() < 10000,
             qPrintable(QString::number(waited.elapsed())));
    QVERIFY2(message.contains(QStringLiteral("bloqueados por outra sessão")), qPrintable(message));
    QVERIFY(!message.contains(QLatin1Char('\n')));
    QVERIFY(run(locker, QStringLiteral("ROLLBACK")));
    // The connection goes on once the lock is gone.
    QCOMPARE(grants(m_db->connection()), 1);
}

void TestReadSnapshot::cancelledWaitEndsAtOnce()
{
    if (m_db->engine() == Engine::SQLite)
        QSKIP("a wait for the server is cancelled on PostgreSQL");
    // Gives up on the wait once it has lasted 300 ms.
    struct Impatient : korva::DatabaseWaitHandler
    {
        int asked = 0;
        int over = 0;
        bool stillWaiting(int waitedMs) override
        {
            ++asked;
            return waitedMs < 300;
        }
        void waitOver() override { ++over; }
    } impatient;
    const QSqlDatabase locker = m_db->openConnection();
    QVERIFY(run(locker, QStringLiteral("BEGIN")));
    QVERIFY(
        run(locker, QStringLiteral("LOCK TABLE korva.usuario_empresa IN ACCESS EXCLUSIVE MODE")));
    QElapsedTimer waited;
    waited.start();
    {
        const korva::DatabaseWaitScope scope(impatient);
        const ReadSnapshot snapshot(m_db->connection());
        QVERIFY_THROWS_EXCEPTION(korva::StatementCancelledError, grants(m_db->connection()));
    }
    QVERIFY2(waited.elapsed() >= 300 && waited.elapsed() < 5000,
             qPrintable(QString::number(waited.elapsed())));
    QVERIFY(impatient.asked >= 2);
    QCOMPARE(impatient.over, 1);
    QVERIFY(run(locker, QStringLiteral("ROLLBACK")));
    // The snapshot ended; the connection goes on, and a quick statement
    // under a handler never asks it.
    QVERIFY(korva::postgresTransaction(m_db->connection()) == korva::PostgresTransaction::Idle);
    const korva::DatabaseWaitScope scope(impatient);
    QCOMPARE(grants(m_db->connection()), 1);
    QCOMPARE(impatient.over, 1);
}

void TestReadSnapshot::connectionLostWhileWaiting()
{
    if (m_db->engine() == Engine::SQLite)
        QSKIP("a wait for the server is PostgreSQL's");
    const QSqlDatabase victim = m_db->openConnection();
    const QSqlDatabase admin = m_db->openConnection();
    QSqlQuery pid(victim);
    QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
    const int backend = pid.value(0).toInt();
    // The server goes away while the statement runs, the first time the
    // wait is asked about.
    struct Terminator : korva::DatabaseWaitHandler
    {
        QSqlDatabase admin;
        int backend = 0;
        bool done = false;
        bool stillWaiting(int) override
        {
            if (!std::exchange(done, true))
                run(admin, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend));
            return true;
        }
    } terminator;
    terminator.admin = admin;
    terminator.backend = backend;
    const korva::DatabaseWaitScope scope(terminator);
    QElapsedTimer waited;
    waited.start();
    Query q(victim);
    q.setSql(QStringLiteral("SELECT pg_sleep(5) AS S"));
    QString message;
    try {
        q.open();
        QFAIL("the statement ended without its server");
    } catch (const korva::ConnectionLostError &e) {
        message = e.message();
    }
    QVERIFY(terminator.done);
    QVERIFY2(waited.elapsed() < 4000, qPrintable(QString::number(waited.elapsed())));
    QVERIFY2(message.startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")),
             qPrintable(message));
    QVERIFY(!message.contains(QLatin1Char('\n')));
}

void TestReadSnapshot::hostsTransactionIsLeftOpen()
{
    if (m_db->engine() == Engine::SQLite)
        QSKIP("the host's SQLite transaction is covered by its own BEGIN failing");
    QSqlDatabase host = m_db->connection();
    QVERIFY(host.transaction());
    {
        const ReadSnapshot snapshot(host);
        QVERIFY(!snapshot.isOwn());
        QCOMPARE(grants(host), 1);
    }
    QVERIFY(korva::postgresTransaction(host) == korva::PostgresTransaction::Open);
    QVERIFY(host.rollback());

    // The run's transaction begins with its first statement; a host that
    // began one of its own in between keeps it: the run reads in it, and
    // its end commits nothing of the host's.
    {
        const ReadSnapshot snapshot(host);
        QVERIFY(host.transaction());
        QVERIFY(run(host, QStringLiteral("INSERT INTO korva.USUARIO_EMPRESA "
                                         "(USUARIO, CODIGO_EMPRESA) VALUES ('HOST', 4)")));
        QCOMPARE(grants(host), 2);
    }
    QVERIFY(korva::postgresTransaction(host) == korva::PostgresTransaction::Open);
    QVERIFY(host.rollback());
    QCOMPARE(grants(host), 1);
}

void TestReadSnapshot::sessionSettingsComeBack()
{
    if (m_db->engine() == Engine::SQLite) {
        run(m_db->connection(), QStringLiteral("PRAGMA busy_timeout = 1234"));
        {
            const ReadSnapshot snapshot(m_db->connection());
            grants(m_db->connection());
        }
        QCOMPARE(m_db->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 1234);
        return;
    }
    // The host's own values; the run's bound and planner settings are the
    // run's transaction's only.
    m_db->exec(QStringLiteral("SET lock_timeout = 7000"));
    m_db->exec(QStringLiteral("SET enable_hashjoin = off"));
    {
        const ReadSnapshot snapshot(m_db->connection());
        // The transaction begins with the run's first statement. That one
        // is planned with its settings; in the transaction its rows come
        // later, and the session's values are back by then.
        Query q(m_db->connection());
        q.setPostgresSettings({{QStringLiteral("enable_hashjoin"), QStringLiteral("on")}});
        q.setSql(QStringLiteral("SELECT 1 AS N"));
        q.open();
        q.close();
        QCOMPARE(m_db->scalar(QStringLiteral("SHOW enable_hashjoin")).toString(),
                 QStringLiteral("off"));
        QCOMPARE(m_db->scalar(QStringLiteral("SHOW lock_timeout")).toString(),
                 QStringLiteral("30s"));
    }
    QCOMPARE(m_db->scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("7s"));
    QCOMPARE(m_db->scalar(QStringLiteral("SHOW enable_hashjoin")).toString(),
             QStringLiteral("off"));
    QVERIFY(korva::postgresTransaction(m_db->connection()) == korva::PostgresTransaction::Idle);
}

QTEST_GUILESS_MAIN(TestReadSnapshot)
#include "tst_read_snapshot.moc"
