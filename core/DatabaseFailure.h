#pragma once

#include "core/Errors.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

namespace korva {

// A write refused because the connection is read-only (a hot standby, a
// read-only role or SQLite folder); the message is the engine's.
class ReadOnlyError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// A database error whose message already is the user's wording, shown as
// it is: the database cannot be asked to word it (its connection is gone,
// or the transaction is aborted and the tables are locked).
class WordedDatabaseError : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// Another session held a lock longer than the bound on waits (below).
class LockWaitError : public WordedDatabaseError
{
public:
    using WordedDatabaseError::WordedDatabaseError;
};

// The connection to the database was lost while a statement ran.
class ConnectionLostError : public WordedDatabaseError
{
public:
    using WordedDatabaseError::WordedDatabaseError;
};

// The user stopped a statement while it ran (DatabaseWaitScope): nothing
// it was to read is there.
class StatementCancelledError : public WordedDatabaseError
{
public:
    using WordedDatabaseError::WordedDatabaseError;
};

// How long a statement waits for a lock another session holds before it
// gives up (PostgreSQL's lock_timeout, SQLite's busy timeout), in seconds.
// Process-wide: the batch command's --lock-timeout, the module's
// KORVA_LOCK_TIMEOUT; ReadSnapshot and every query opened apply it.
constexpr int defaultLockWaitSeconds = 30;
int lockWaitSeconds();
void setLockWaitSeconds(int seconds); // <= 0: the default

// What a failed statement throws: LockWaitError when it waited for another
// session's lock past the bound, ConnectionLostError when the connection is
// gone (one line, not libpq's two), ReadOnlyError when a write met a read-only
// connection, else DatabaseError with the engine's text.
// `code` is PostgreSQL's SQLSTATE or SQLite's result code as text.
[[noreturn]] void throwStatementError(const QString &engineText, const QString &code, bool postgres,
                                      bool connectionLost);
[[noreturn]] void throwStatementError(const QSqlDatabase &connection, const QSqlError &error);

// Called with the statement each time a korva::Query is about to open, on
// the thread that opens it; tests put other sessions' work between two
// statements of one run with it. Empty: none.
void setQueryOpenObserver(std::function<void(const QString &statement)> observer);

} // namespace korva
