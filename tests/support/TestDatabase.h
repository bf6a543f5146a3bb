#pragma once

#include "core/Errors.h"
#include "database/Database.h"
#include "database/demo/DemoGenerator.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

Q_DECLARE_METATYPE(korva::db::Engine)

namespace korva::test {

using korva::db::Engine;

// Name used in data tags and messages: "sqlite" / "postgres".
QString engineName(Engine engine);

// A product database for one test, with the schema and the routines
// installed and every table empty:
//  * SQLite: six fresh files in a temporary folder;
//  * PostgreSQL (only when KORVA_TEST_PGCONN is set): a database of its own
//    for the whole test program, created on first use and dropped when the
//    program ends, so test programs running in parallel never meet; each
//    TestDatabase empties its tables first.
//
// The same test body runs on both engines through Qt Test's global data:
//
//     void initTestCase_data() { korva::test::addEngineRows(); }
//     void init() { KORVA_OPEN_TEST_DATABASE(m_db); }   // std::unique_ptr<TestDatabase>
//     void cleanup() { m_db.reset(); }
//
// The PostgreSQL rows are skipped with a message when KORVA_TEST_PGCONN is
// not set.
class TestDatabase
{
public:
    explicit TestDatabase(Engine engine, const QString &sqliteUser = defaultSqliteUser());
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    static bool available(Engine engine);
    static QString defaultSqliteUser() { return QStringLiteral("KORVA"); }

    Engine engine() const { return m_engine; }
    // The main connection (routines registered, session state fresh).
    QSqlDatabase connection() const;
    QString connectionName() const { return m_connectionName; }
    // The session user as USER and PERMISSAO_EMPRESA see it.
    QString user() const { return m_user; }

    // Another session on the same database, with its own session state;
    // closed with this object.
    QSqlDatabase openConnection();

    // The streaming hot standby of the test cluster (KORVA_TEST_PGSTANDBY,
    // which ./test sets): a connection to this database there, once the
    // standby has replayed everything written so far (PostgreSQL only).
    static bool standbyAvailable();
    QSqlDatabase openStandby();
    QString standbyConninfo(); // likewise caught up

    // What the module's own connection needs: "SERVER NAME=...",
    // "USER NAME=..." (and the password when the test cluster has one).
    QStringList connectionParameters() const;
    QString sqliteDir() const;        // SQLite only
    QString postgresConninfo() const; // PostgreSQL only

    // Runs one statement as written (no dialect), throws DatabaseError.
    void exec(const QString &sql, const QVariantList &values = {}) const;
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;
    // The hand-over rows of a connection (the main one by default), read as
    // the module reads them: korva.korva_session through the dialect.
    int handOverRowCount(const QSqlDatabase &db = {}) const;

    // Grants the session user the given companies (KORVA.USUARIO_EMPRESA).
    void grantCompanies(const QList<int> &companies) const;

    // Fills the database with the demo data: the documented fixtures of
    // company 9 (docs/demo-data.md) and a small generated fleet. The session
    // user gets the demo grants; the role password is `rolePassword`.
    korva::demo::DemoSummary loadDemo(qint64 fleetCtes = 200, quint64 seed = 1) const;
    static QString demoRolePassword() { return QStringLiteral("TESTROLEPASSWORD0000000000001"); }

private:
    struct Private;
    Engine m_engine;
    QString m_user;
    QString m_connectionName;
    std::unique_ptr<Private> d;
};

// Adds the global data column "engine" (korva::db::Engine), rows "sqlite"
// and "postgres". Call it from initTestCase_data().
void addEngineRows();

} // namespace korva::test

#define KORVA_REQUIRE_ENGINE(engine)                                                               \
    do {                                                                                           \
        if (!korva::test::TestDatabase::available(engine))                                         \
            QSKIP("PostgreSQL half skipped: KORVA_TEST_PGCONN is not set");                        \
    } while (false)

// Inside init() or a test function: fetches the global "engine", skips a
// PostgreSQL row without a cluster, and gives `holder` a fresh TestDatabase.
#define KORVA_OPEN_TEST_DATABASE(holder)                                                           \
    QFETCH_GLOBAL(korva::db::Engine, engine);                                                      \
    KORVA_REQUIRE_ENGINE(engine);                                                                  \
    try {                                                                                          \
        holder = std::make_unique<korva::test::TestDatabase>(engine);                              \
    } catch (const korva::Error &e) {                                                              \
        QFAIL(qPrintable(QStringLiteral("Test database: ") + e.message()));                        \
    }
