#pragma once

#include "core/PostgresConnection.h"
#include "core/PostgresRows.h"
#include "core/PostgresSettingsScope.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace korva {

// The rows of one statement on PostgreSQL, read in chunks through a server-
// side cursor, so a client holds one chunk whatever the size of the result.
//
// The cursor is declared and its first chunk read through libpq in one round
// trip (pipeline mode), with the values bound as parameters ($1, $2, ... in
// the statement). They travel untyped as text, as Qt's prepared statements
// send them, so the server infers each one's type from the statement. The
// rows come as PostgresRows, converted as Qt's driver converts them.
//
// The cursor is WITH HOLD: outside a transaction the server computes the
// whole result at once and keeps it; inside a transaction the rows are
// computed as they are fetched and what is left is kept if it commits.
// Either way the connection stays free between two chunks, so other
// statements (the host's, a sub-report's) may run while the rows are read.
// Closing a cursor mostly costs no round trip of its own: one in a snapshot's
// transaction is closed just before its COMMIT; one outside a transaction
// whose rows all came with the declaration, with the next cursor declared
// there. Others are closed at once, except one the server cannot close now
// (the host's transaction has failed): it goes with the next cursor after the
// host's rollback.
class PostgresCursor
{
    Q_DECLARE_TR_FUNCTIONS(korva::PostgresCursor)

public:
    static constexpr int defaultChunkRows = 1000;

    // Declares the cursor and reads its first chunk; `settings` are in force
    // while the server plans it (with cursor_tuple_fraction 1, so the plan is
    // the one for reading every row, as for the statement run plainly, and
    // lock_timeout at the bound of lockWaitSeconds()). Throws DatabaseError.
    PostgresCursor(const QSqlDatabase &connection, const QString &statement,
                   const QVariantList &values, const PostgresSettingsScope::Settings &settings);
    ~PostgresCursor();
    PostgresCursor(const PostgresCursor &) = delete;
    PostgresCursor &operator=(const PostgresCursor &) = delete;

    // The next chunk (the first one is the one read with the declaration);
    // empty when no row is left, and the cursor is closed then. Every chunk
    // describes the columns, even an empty one. Throws DatabaseError.
    PostgresRows fetch();
    // Closes the cursor on the server; never throws.
    void close() noexcept;
    bool isOpen() const { return !m_name.isEmpty(); }
    const QByteArray &name() const { return m_name; }

    // Rows a chunk holds, for every cursor declared from now on (tests and
    // benchmarks make it small to see many chunks).
    static void setChunkRows(int rows);
    static int chunkRows();

private:
    QByteArray fetchStatement() const;
    void take(PostgresRows &chunk);

    QSqlDatabase m_connection;
    QByteArray m_name;
    int m_chunkRows;
    bool m_exhausted = false;
    bool m_firstTaken = false;
    bool m_firstOnly = true; // no chunk was fetched after the first
    PostgresRows m_first;
};

} // namespace korva
