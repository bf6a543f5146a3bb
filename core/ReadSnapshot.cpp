#include "core/ReadSnapshot.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "core/PostgresConnection.h"
#include "core/SqlDialect.h"

#include <QSqlQuery>
#include <QStringList>

#include <utility>

namespace korva {

namespace {

QSqlQuery runSqlite(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(statement))
        throwStatementError(db, q.lastError());
    return q;
}

} // namespace

ReadSnapshot::ReadSnapshot(const QSqlDatabase &connection) : m_connection(connection)
{
    m_sqlite = SqlDialect::forDatabase(connection).engine() == SqlDialect::Engine::SQLite;
    if (m_sqlite)
        beginSqlite();
    else
        beginPostgres();
}

void ReadSnapshot::beginPostgres()
{
    if (postgresTransaction(m_connection) != PostgresTransaction::Idle)
        return; // the host's own transaction
    // SET LOCAL ends with the transaction: the host's setting comes back.
    postgresBeginSnapshot(
        m_connection,
        {QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"),
         QStringLiteral("SET LOCAL lock_timeout = %1").arg(lockWaitSeconds() * 1000)});
    m_own = true;
}

void ReadSnapshot::beginSqlite()
{
    QSqlQuery busy = runSqlite(m_connection, QStringLiteral("PRAGMA busy_timeout"));
    m_previousBusyMs = busy.next() ? busy.value(0).toInt() : -1;
    busy = QSqlQuery();
    runSqlite(m_connection,
              QStringLiteral("PRAGMA busy_timeout = %1").arg(lockWaitSeconds() * 1000));
    QStringList schemas;
    {
        QSqlQuery list = runSqlite(m_connection, QStringLiteral("PRAGMA database_list"));
        while (list.next()) {
            const QString name = list.value(1).toString();
            if (name != QLatin1String("temp"))
                schemas << name;
        }
    }
    try {
        runSqlite(m_connection, QStringLiteral("BEGIN"));
    } catch (const DatabaseError &) {
        return; // a transaction of the host's is open: its reads are its own
    }
    m_own = true;
    // A deferred transaction takes each file's read lock when a statement
    // first reads it; one statement over all of them takes them together.
    QStringList reads;
    for (const QString &schema : std::as_const(schemas))
        reads << QStringLiteral("(SELECT COUNT(*) FROM \"%1\".sqlite_master)").arg(schema);
    try {
        runSqlite(m_connection, QStringLiteral("SELECT ") + reads.join(QStringLiteral(" + ")));
    } catch (...) {
        endSqlite(); // no destructor runs for a constructor that throws
        throw;
    }
}

void ReadSnapshot::endSqlite() noexcept
{
    try {
        if (std::exchange(m_own, false))
            runSqlite(m_connection, QStringLiteral("COMMIT"));
        if (m_previousBusyMs >= 0)
            runSqlite(m_connection,
                      QStringLiteral("PRAGMA busy_timeout = %1").arg(m_previousBusyMs));
    } catch (...) {
        // A connection that cannot end a read has nothing left to keep.
    }
}

ReadSnapshot::~ReadSnapshot()
{
    if (m_sqlite) {
        endSqlite();
        return;
    }
    if (m_own)
        postgresEndSnapshot(m_connection);
}

} // namespace korva
