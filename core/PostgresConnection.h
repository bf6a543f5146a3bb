#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct pg_conn;

namespace korva {

// The native connection under a Qt PostgreSQL connection; throws
// DatabaseError when the driver does not expose one, ConnectionLostError
// when the connection is gone.
pg_conn *postgresHandle(const QSqlDatabase &connection);
bool postgresConnectionLost(const QSqlDatabase &connection) noexcept;

// Runs one statement through libpq as an unnamed statement, `values` bound to
// $1, $2, ... as the cursor binds them: one round trip, where Qt's prepared
// statements take three (PREPARE, EXECUTE, DEALLOCATE); without values it
// may hold several statements (the simple protocol). Gives the first row's
// columns as text (a null QVariant for NULL), or nothing. Throws
// DatabaseError (see throwStatementError).
QVariantList postgresExec(const QSqlDatabase &connection, const QString &statement,
                          const QVariantList &values = {});

// A snapshot's read-only transaction (ReadSnapshot): `begin`'s statements
// go with the next statement run on the connection, in its round trip (the
// snapshot is taken by the first statement anyway); until its end, cursors read to their last
// row are closed by the COMMIT, in the same round trip. The end never throws.
void postgresBeginSnapshot(const QSqlDatabase &connection, const QStringList &begin);
void postgresEndSnapshot(const QSqlDatabase &connection) noexcept;

// Open also for a snapshot's transaction that begins with the next statement.
enum class PostgresTransaction { Idle, Open, Failed, Unknown };
PostgresTransaction postgresTransaction(const QSqlDatabase &connection);

} // namespace korva
