/*
 * Loads the demo data (40 generated CT-es) into a SQLite test database and, if PostgreSQL is
 * configured, into a PostgreSQL one too. It then creates the message recorder and the "Data_Base"
 * component. use() repoints that component at one engine's connection before each test.
 */
#include "tests/support/DemoSession.h"

#include "core/DatabaseComponent.h"
#include "core/Query.h"
#include "session/MessageService.h"

namespace korva::test {

DemoSession::DemoSession()
{
    m_sqlite = std::make_unique<TestDatabase>(Engine::SQLite);
    m_sqlite->loadDemo(40);
    if (TestDatabase::available(Engine::PostgreSQL)) {
        m_postgres = std::make_unique<TestDatabase>(Engine::PostgreSQL);
        m_postgres->loadDemo(40);
    }
    m_messages = std::make_unique<MessageRecorder>();
    m_database = std::make_unique<DatabaseComponent>(QStringLiteral("Data_Base"));
}

DemoSession::~DemoSession() = default;

TestDatabase &DemoSession::use(Engine engine)
{
    TestDatabase &db = engine == Engine::PostgreSQL ? *m_postgres : *m_sqlite;
    // The previous handle is released first, so the component never holds two engines' connections
    // at once.
    m_database->releaseHandle();
    m_database->adoptHandle(db.connection());
    Query setCompany;
    setCompany.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(9); END;"));
    setCompany.execSql();
    // Clearing after the company is set keeps messages raised by that setup out of the test's
    // checks.
    m_messages->clear();
    return db;
}

} // namespace korva::test
