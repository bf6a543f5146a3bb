#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace korva {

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

} // namespace korva
