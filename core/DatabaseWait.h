#pragma once

#include <functional>

namespace korva {

// What a thread does while it waits for the database server. A window keeps
// painting and lets the user stop the wait: while a scope lives, its
// `stillWanted` is called about ten times a second during every PostgreSQL
// statement the module runs on that thread; once it answers false the
// statement is cancelled on the server and throws StatementCancelledError.
// Without a scope a statement simply waits (within the bound on lock waits).
// Scopes nest; the innermost one answers.
class DatabaseWaitScope
{
public:
    explicit DatabaseWaitScope(std::function<bool()> stillWanted);
    ~DatabaseWaitScope();
    DatabaseWaitScope(const DatabaseWaitScope &) = delete;
    DatabaseWaitScope &operator=(const DatabaseWaitScope &) = delete;

    // Whether a scope lives on this thread, and what it answers now.
    static bool active();
    static bool stillWanted();

private:
    std::function<bool()> m_previous;
};

} // namespace korva
