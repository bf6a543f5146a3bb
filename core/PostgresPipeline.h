#pragma once

// For core's own sources only (see LibPq.h).

#include "core/LibPq.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariantList>

#include <vector>

namespace korva {

// Statements sent to the server through libpq, values bound to $1, $2, ...
// as unnamed statements (one round trip, where Qt's prepared statements take
// three). While a DatabaseWaitScope lives, every wait for the server asks it
// whether the wait is still wanted and cancels the statement when not.

// Throws the error of a failed statement in the words Qt's driver gives
// (the server's message and the SQLSTATE), as throwStatementError words it;
// StatementCancelledError when `cancelled` (a cancel request was sent).
[[noreturn]] void throwPostgresError(pg_conn *conn, const PGresult *result, bool cancelled = false);

// Runs one statement: with values as an unnamed statement, without them
// through the simple protocol (then it may hold several statements). Gives
// the last result. Throws DatabaseError.
PgResult runStatement(pg_conn *conn, const QByteArray &statement, const QVariantList &values = {});

struct PipelineStep
{
    QByteArray statement;
    QVariantList values;
    bool syncAfter = false;  // ends the implicit transaction of the steps so far
    bool keepResult = false; // its result is handed back
};

// Runs the steps in order in one round trip (pipeline mode; without it one
// round trip each). Up to a sync point they run as one implicit transaction
// unless a transaction is open, so a step that fails undoes the ones before
// it. Gives the kept results in order. Throws the first failure's
// DatabaseError. Cursors left to close (closeWhenIdle) go first when the
// connection is outside a transaction, in a sync segment of their own whose
// failures do not count.
std::vector<PgResult> runPipeline(pg_conn *conn, const std::vector<PipelineStep> &steps);

// Closes a cursor with the next pipeline run outside a transaction on this
// connection: closing it costs no round trip of its own.
void closeWhenIdle(pg_conn *conn, const QByteArray &cursor);

// A transaction that begins with the next statement run on the connection
// (a snapshot's: its snapshot is taken by its first statement anyway), in
// that statement's round trip. takeTransactionBegin() drops it and says
// whether it was still to begin.
void beginWithNextStatement(pg_conn *conn, const QList<QByteArray> &begin);
bool takeTransactionBegin(pg_conn *conn);
// A transaction is open on the connection or begins with its next statement.
bool inTransaction(pg_conn *conn);

// Connections in a snapshot's transaction (ReadSnapshot), with the cursors
// read to their end there: they are closed with the transaction's COMMIT.
QHash<pg_conn *, QList<QByteArray>> &snapshotCloses();

} // namespace korva
