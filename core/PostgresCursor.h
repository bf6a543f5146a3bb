#pragma once

#include "core/PostgresSettingsScope.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QSqlQuery;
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

// A snapshot's read-only transaction (ReadSnapshot): `begin` runs it; until
// its end, cursors read to their last row are closed by the COMMIT, in the
// same round trip. The end never throws.
void postgresBeginSnapshot(const QSqlDatabase &connection, const QString &begin);
void postgresEndSnapshot(const QSqlDatabase &connection) noexcept;

enum class PostgresTransaction { Idle, Open, Failed, Unknown };
PostgresTransaction postgresTransaction(const QSqlDatabase &connection);

// The rows of one statement on PostgreSQL, read in chunks through a server-
// side cursor, so a client holds one chunk whatever the size of the result.
//
// Qt's driver cannot bind values into DECLARE (it splices them into an
// EXECUTE), so the cursor is declared through libpq on the handle Qt exposes,
// with the values bound as parameters ($1, $2, ... in the statement). They
// travel untyped as text, as Qt's prepared statements send them, so the
// server infers each one's type from the statement just as before. The
// chunks are read with FETCH through Qt, which converts the values exactly
// as for any other statement.
//
// The cursor is WITH HOLD: outside a transaction the server computes the
// whole result at once and keeps it; inside the host's transaction the rows
// are computed as they are fetched and what is left is kept if the host
// commits. Either way the connection stays free between two chunks, so other
// statements (the host's, a sub-report's) may run while the rows are read.
// The cursor is closed once its last chunk is read, by close() and by the
// destructor; a close the server cannot run now (the host's transaction has
// failed) is done before the next cursor is declared on that connection.
class PostgresCursor
{
    Q_DECLARE_TR_FUNCTIONS(korva::PostgresCursor)

public:
    static constexpr int defaultChunkRows = 1000;

    // Declares the cursor; `settings` are in force while the server plans it
    // (with cursor_tuple_fraction 1, so the plan is the one for reading every
    // row, as for the statement run plainly, and lock_timeout at the bound of
    // lockWaitSeconds()). Throws DatabaseError.
    PostgresCursor(const QSqlDatabase &connection, const QString &statement,
                   const QVariantList &values, const PostgresSettingsScope::Settings &settings);
    ~PostgresCursor();
    PostgresCursor(const PostgresCursor &) = delete;
    PostgresCursor &operator=(const PostgresCursor &) = delete;

    // Reads the next chunk into `rows` (placed before its first row). False
    // when no row is left; the cursor is closed then. Throws DatabaseError.
    bool fetch(QSqlQuery &rows);
    // Closes the cursor on the server; never throws.
    void close() noexcept;
    bool isOpen() const { return !m_name.isEmpty(); }
    const QByteArray &name() const { return m_name; }

    // Rows a chunk holds, for every cursor declared from now on (tests and
    // benchmarks make it small to see many chunks).
    static void setChunkRows(int rows);
    static int chunkRows();

private:
    QSqlDatabase m_connection;
    QByteArray m_name;
    int m_chunkRows;
    bool m_exhausted = false;
};

} // namespace korva
