// A query's PostgreSQL settings hold while its statement runs and leave the
// session (possibly the host's) as it was, whatever the statement did.

#include "core/Errors.h"
#include "core/Query.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

using korva::DatabaseError;
using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;

// initTestCase_data supplies the engine rows, so every test function repeats for each engine; init
// opens a fresh TestDatabase before each test function and cleanup releases it afterwards.
class TestSessionSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init() { KORVA_OPEN_TEST_DATABASE(m_db); }
    void cleanup() { m_db.reset(); }

    void settingsHoldWhileTheStatementRuns();
    void failingStatementPutsTheSessionBack();
    void refusedSettingIsAnErrorAndPutsTheOthersBack();

private:
    // Reads a setting's current session value with SHOW; the tests use it to see what is left
    // after the query has finished or failed. The name goes into the SQL text unquoted, so only
    // literal setting names are passed in.
    QString show(const char *name) const
    {
        return m_db->scalar(QStringLiteral("SHOW %1").arg(QLatin1String(name))).toString();
    }
    // PostgreSQL is the only engine with these settings, so tests branch on this or skip.
    bool postgres() const { return m_db->engine() == Engine::PostgreSQL; }

    std::unique_ptr<TestDatabase> m_db;
};

void TestSessionSettings::settingsHoldWhileTheStatementRuns()
{
    // A non-default work_mem lets the later check tell the session's own value from the server
    // default.
    if (postgres())
        m_db->exec(QStringLiteral("SET work_mem = '8MB'")); // the host's own value
    Query q(m_db->connection());
    q.setPostgresSettings({{QStringLiteral("enable_hashjoin"), QStringLiteral("off")},
                           {QStringLiteral("work_mem"), QStringLiteral("64MB")}});
    if (postgres()) {
        // current_setting inside the statement shows the values in force while it runs; the :n
        // parameter checks that binding still works together with the settings.
        q.setSql(QStringLiteral("SELECT current_setting('enable_hashjoin') AS H, "
                                "current_setting('work_mem') AS W, :n AS N"));
        q.setParam(QStringLiteral("n"), 7);
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("H")).asString(), QStringLiteral("off"));
        QCOMPARE(q.fieldByName(QStringLiteral("W")).asString(), QStringLiteral("64MB"));
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 7);
        // Put back as the session had them, not as the server's defaults.
        QCOMPARE(show("enable_hashjoin"), QStringLiteral("on"));
        QCOMPARE(show("work_mem"), QStringLiteral("8MB"));
    } else {
        q.setSql(QStringLiteral("SELECT :n AS N"));
        q.setParam(QStringLiteral("n"), 7);
        q.open(); // SQLite has no such settings: the statement just runs
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 7);
    }
}

void TestSessionSettings::failingStatementPutsTheSessionBack()
{
    if (!postgres())
        QSKIP("PostgreSQL settings only");
    Query q(m_db->connection());
    q.setPostgresSettings({{QStringLiteral("enable_hashjoin"), QStringLiteral("off")}});
    // Division by zero fails on the server after the settings were applied, so this covers putting
    // them back on the error path.
    q.setSql(QStringLiteral("SELECT 1 / 0"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    QCOMPARE(show("enable_hashjoin"), QStringLiteral("on"));

    // In the host's transaction the failure aborts it; its rollback restores.
    m_db->exec(QStringLiteral("BEGIN"));
    // The same Query is opened again after its earlier failure, this time inside the host's open
    // transaction.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    m_db->exec(QStringLiteral("ROLLBACK"));
    // After ROLLBACK the session has left the aborted transaction, so SHOW can run and must read
    // the value from before the query.
    QCOMPARE(show("enable_hashjoin"), QStringLiteral("on"));
}

void TestSessionSettings::refusedSettingIsAnErrorAndPutsTheOthersBack()
{
    if (!postgres())
        QSKIP("PostgreSQL settings only");
    Query q(m_db->connection());
    // The first setting is valid and the second has a value the server refuses, so the first may
    // already be in force when the error comes and must be undone.
    q.setPostgresSettings({{QStringLiteral("enable_mergejoin"), QStringLiteral("off")},
                           {QStringLiteral("enable_hashjoin"), QStringLiteral("sometimes")}});
    q.setSql(QStringLiteral("SELECT 1"));
    try {
        q.open();
        QFAIL("a refused setting must not let the statement run");
    } catch (const DatabaseError &e) {
        // The error must name the refused setting; QVERIFY2 prints the whole message if it
        // doesn't.
        QVERIFY2(e.message().contains(QStringLiteral("enable_hashjoin")), qPrintable(e.message()));
    }
    // A refused setting leaves the query closed.
    QVERIFY(!q.isActive());
    QCOMPARE(show("enable_mergejoin"), QStringLiteral("on"));
}

QTEST_GUILESS_MAIN(TestSessionSettings)
#include "tst_session_settings.moc"
