#pragma once

#include "tests/support/TestDatabase.h"

#include <memory>

namespace korva {
class DatabaseComponent;
class MessageRecorder;
} // namespace korva

namespace korva::test {

// The module's session on the demo database, as the report windows' tests
// need it: the demo data (the documented fixtures and 40 generated CT-es) on
// SQLite and, when available, on PostgreSQL; the "Data_Base" component the
// windows query; and a recorder in place of the message boxes.
class DemoSession
{
public:
    DemoSession();
    ~DemoSession();
    DemoSession(const DemoSession &) = delete;
    DemoSession &operator=(const DemoSession &) = delete;

    // Points "Data_Base" at the engine's database, with company 9 as the
    // session's company, and forgets the recorded messages. Call it after
    // KORVA_REQUIRE_ENGINE.
    TestDatabase &use(Engine engine);

    MessageRecorder &messages() { return *m_messages; }

private:
    std::unique_ptr<TestDatabase> m_sqlite;
    std::unique_ptr<TestDatabase> m_postgres;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<DatabaseComponent> m_database;
};

} // namespace korva::test
