#pragma once

namespace korva {

// What a thread does while it waits for the database server: a window keeps
// painting and lets the user stop the wait.
class DatabaseWaitHandler
{
public:
    virtual ~DatabaseWaitHandler() = default;
    // Called about ten times a second while a statement waits, with how long
    // it has waited; false stops the wait: the statement is cancelled on the
    // server and throws StatementCancelledError.
    virtual bool stillWaiting(int waitedMs) = 0;
    // The wait asked about has ended (answered, failed or cancelled).
    virtual void waitOver() {}
};

// Installs a handler for the scope's life on the thread that creates it:
// every PostgreSQL statement the module runs on that thread asks it while it
// waits. Without a scope a statement simply waits (within the bound on lock
// waits). Scopes nest; the innermost one answers.
class DatabaseWaitScope
{
public:
    explicit DatabaseWaitScope(DatabaseWaitHandler &handler);
    ~DatabaseWaitScope();
    DatabaseWaitScope(const DatabaseWaitScope &) = delete;
    DatabaseWaitScope &operator=(const DatabaseWaitScope &) = delete;

    // The handler that answers on this thread, or null.
    static DatabaseWaitHandler *current();

private:
    DatabaseWaitHandler *m_previous;
};

} // namespace korva
