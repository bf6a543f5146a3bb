/*
 * Links a Qt SQL connection to the libpq connection beneath it. Every function first calls
 * postgresHandle, which pulls out the native handle and checks it, so a dead connection surfaces
 * as ConnectionLostError. postgresExec runs one statement and returns its first row as text.
 * postgresBeginSnapshot hands the begin statements to beginWithNextStatement and registers the
 * connection in snapshotCloses. postgresEndSnapshot then closes every name recorded there and
 * commits, or rolls back a failed transaction.
 */
#include "core/PostgresConnection.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "core/PostgresPipeline.h"

#include <QCoreApplication>
#include <QSqlDriver>

namespace korva {

namespace {

// Exists only to give the messages below the korva::PostgresCursor translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(korva::PostgresCursor)
};

} // namespace

pg_conn *postgresHandle(const QSqlDatabase &connection)
{
    const QVariant h = connection.driver() ? connection.driver()->handle() : QVariant();
    // PGconn is a typedef of struct pg_conn; Qt names the pointer after either.
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
        throw DatabaseError(Texts::tr("Conexão PostgreSQL sem acesso nativo (%1).")
                                .arg(QLatin1String(h.typeName())));
    if (!libpq().loaded())
        throw DatabaseError(
            Texts::tr("A biblioteca libpq do driver PostgreSQL não está carregada."));
    // The variant stores the PGconn pointer itself, so data() points at that pointer and is
    // dereferenced once.
    pg_conn *conn = *static_cast<PGconn *const *>(h.data());
    // A null handle and any status other than CONNECTION_OK both count as a lost connection.
    if (!conn || libpq().status(conn) != CONNECTION_OK)
        throw ConnectionLostError(Texts::tr("A conexão com o banco de dados foi perdida."));
    return conn;
}

bool postgresConnectionLost(const QSqlDatabase &connection) noexcept
{
    // Only ConnectionLostError means lost; a handle without native access or an unloaded libpq
    // returns false.
    try {
        postgresHandle(connection);
        return false;
    } catch (const ConnectionLostError &) {
        return true;
    } catch (...) {
        return false;
    }
}

QVariantList postgresExec(const QSqlDatabase &connection, const QString &statement,
                          const QVariantList &values)
{
    pg_conn *conn = postgresHandle(connection);
    const PgResult r = runStatement(conn, statement.toUtf8(), values);
    QVariantList row;
    // A result without rows, or with zero rows, gives an empty list.
    if (libpq().resultStatus(r.get()) != PGRES_TUPLES_OK || libpq().ntuples(r.get()) == 0)
        return row;
    // NULL columns become an invalid QVariant and the rest become UTF-8 text, so SELECT 1, NULL
    // gives {"1", QVariant()}.
    for (int i = 0; i < libpq().nfields(r.get()); ++i)
        row << (libpq().getisnull(r.get(), 0, i)
                    ? QVariant()
                    : QVariant(QString::fromUtf8(libpq().getvalue(r.get(), 0, i))));
    return row;
}

void postgresBeginSnapshot(const QSqlDatabase &connection, const QStringList &begin)
{
    pg_conn *conn = postgresHandle(connection);
    QList<QByteArray> statements;
    for (const QString &statement : begin)
        statements << statement.toUtf8();
    beginWithNextStatement(conn, statements);
    // The empty entry marks this transaction as begun here; the names to close are added to it
    // later.
    snapshotCloses().insert(conn, {});
}

void postgresEndSnapshot(const QSqlDatabase &connection) noexcept
{
    try {
        pg_conn *conn = postgresHandle(connection);
        if (takeTransactionBegin(conn)) { // no statement ran: nothing began
            snapshotCloses().remove(conn);
            return;
        }
        if (!snapshotCloses().contains(conn))
            return; // the host began a transaction before ours: it is the host's to end
        QByteArray end;
        // With recorded names c1 and c2 this builds "CLOSE c1; CLOSE c2; COMMIT".
        for (const QByteArray &name : snapshotCloses().take(conn))
            end += "CLOSE " + name + "; ";
        // Read only: a failed transaction ends the same way.
        end += libpq().transactionStatus(conn) == PQTRANS_INERROR ? "ROLLBACK" : "COMMIT";
        try {
            runStatement(conn, end);
        } catch (const DatabaseError &) {
            // A CLOSE that failed skipped the COMMIT: the transaction is
            // left aborted, and ends here.
            if (libpq().transactionStatus(conn) == PQTRANS_INERROR)
                runStatement(conn, "ROLLBACK");
        }
    } catch (...) {
        // The connection is gone: the server ended the transaction with it.
    }
}

PostgresTransaction postgresTransaction(const QSqlDatabase &connection)
{
    pg_conn *conn = postgresHandle(connection);
    switch (libpq().transactionStatus(conn)) {
    case PQTRANS_IDLE:
        // libpq may report idle while inTransaction still reports a transaction for this
        // connection; that counts as Open.
        return inTransaction(conn) ? PostgresTransaction::Open : PostgresTransaction::Idle;
    case PQTRANS_INTRANS:
        return PostgresTransaction::Open;
    case PQTRANS_INERROR:
        return PostgresTransaction::Failed;
    default:
        return PostgresTransaction::Unknown;
    }
}

} // namespace korva
