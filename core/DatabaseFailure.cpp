#include "core/DatabaseFailure.h"

#include "core/Errors.h"
#include "core/PostgresConnection.h"

#include <QCoreApplication>

#include <atomic>

namespace korva {

namespace {

std::atomic_int g_lockWaitSeconds{defaultLockWaitSeconds};

// The messages of a failed statement, under one context of their own.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(korva::DatabaseFailure)
};

// PostgreSQL: lock_not_available (lock_timeout). SQLite: SQLITE_BUSY, with
// or without its extended code (the busy timeout passed).
bool isLockWait(const QString &code, bool postgres)
{
    if (postgres)
        return code == QLatin1String("55P03");
    bool numeric = false;
    const int result = code.toInt(&numeric);
    return numeric && (result & 0xff) == 5;
}

// libpq's text is "server closed the connection unexpectedly\n\tThis probably
// means ...": its first line says it.
QString firstLine(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype end = trimmed.indexOf(QLatin1Char('\n'));
    return (end < 0 ? trimmed : trimmed.left(end)).trimmed();
}

// PostgreSQL: read_only_sql_transaction. SQLite: SQLITE_READONLY.
bool isReadOnly(const QString &code, bool postgres)
{
    if (postgres)
        return code == QLatin1String("25006");
    bool numeric = false;
    const int result = code.toInt(&numeric);
    return numeric && (result & 0xff) == 8;
}

} // namespace

int lockWaitSeconds()
{
    return g_lockWaitSeconds;
}

void setLockWaitSeconds(int seconds)
{
    g_lockWaitSeconds = seconds > 0 ? seconds : defaultLockWaitSeconds;
}

void throwStatementError(const QString &engineText, const QString &code, bool postgres,
                         bool connectionLost)
{
    if (connectionLost)
        throw ConnectionLostError(Texts::tr("A conexão com o banco de dados foi perdida (%1).")
                                      .arg(firstLine(engineText)));
    if (isLockWait(code, postgres))
        throw LockWaitError(
            Texts::tr("Os dados estão bloqueados por outra sessão: a espera passou de "
                      "%1 s. Tente de novo quando a outra sessão terminar.")
                .arg(lockWaitSeconds()));
    if (isReadOnly(code, postgres))
        throw ReadOnlyError(engineText.trimmed());
    throw DatabaseError(engineText.trimmed());
}

void throwStatementError(const QSqlDatabase &connection, const QSqlError &error)
{
    const bool postgres = connection.driverName().startsWith(QLatin1String("QPSQL"));
    throwStatementError(DatabaseError::textOf(error), error.nativeErrorCode(), postgres,
                        postgres && postgresConnectionLost(connection));
}

} // namespace korva
