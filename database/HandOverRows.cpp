/*
 * Hands the module's parameters to the connection as session-local rows. On PostgreSQL all rows go
 * in one call that appends a JSON array to the korva.sessao setting. On SQLite each row is an
 * INSERT into korva.korva_session, which the connection's temporary trigger redirects to its own
 * in-memory table. Both paths prefix names with "*BDE*" and number rows from 1 in the order given.
 */
#include "database/HandOverRows.h"

#include "core/PostgresConnection.h"
#include "core/Query.h"
#include "database/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace korva::db {

namespace {

QString handOverName(const QString &name)
{
    return QStringLiteral("*BDE*") + name;
}

// PostgreSQL: the rows join the session setting korva.sessao, in one
// statement that writes nothing, so a hot standby or a read-only role
// takes them too (see handOverDdl in Schema.cpp).
void writePostgres(const QSqlDatabase &db, const QList<QPair<QString, QString>> &params)
{
    // For example, (A,x),(B,y) become
    // [{"name":"*BDE*A","c_value":"x","n_value":1},{"name":"*BDE*B","c_value":"y","n_value":2}].
    QJsonArray rows;
    int position = 0;
    for (const auto &[name, value] : params)
        rows.append(QJsonObject{{QStringLiteral("name"), handOverName(name)},
                                {QStringLiteral("c_value"), value},
                                {QStringLiteral("n_value"), ++position}});
    // An unset or empty setting reads as '[]', so repeated calls append rather than replace. The
    // false argument keeps the value for the session instead of only the current transaction.
    postgresExec(
        db,
        QStringLiteral("SELECT set_config('korva.sessao', "
                       "(coalesce(nullif(current_setting('korva.sessao', true), '')::jsonb, "
                       "'[]'::jsonb) || $1::jsonb)::text, false)"),
        {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
}

} // namespace

void writeHandOver(const QSqlDatabase &db, const QList<QPair<QString, QString>> &params)
{
    if (engineOf(db) == Engine::PostgreSQL) {
        writePostgres(db, params);
        return;
    }
    // One prepared statement is reused, with its parameters rebound for each row.
    Query q(db);
    q.setSql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) "
                            "VALUES (:name, :value, :position)"));
    int position = 0;
    for (const auto &[name, value] : params) {
        q.setParam(QStringLiteral("name"), handOverName(name));
        q.setParam(QStringLiteral("value"), value);
        q.setParam(QStringLiteral("position"), ++position);
        q.execSql();
    }
}

} // namespace korva::db
