#include "database/HandOverRows.h"

#include "core/Query.h"

namespace korva::db {

void writeHandOver(const QSqlDatabase &db, const QList<QPair<QString, QString>> &params)
{
    Query q(db);
    q.setSql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) "
                            "VALUES (:name, :value, :position)"));
    int position = 0;
    for (const auto &[name, value] : params) {
        q.setParam(QStringLiteral("name"), QString(QStringLiteral("*BDE*") + name));
        q.setParam(QStringLiteral("value"), value);
        q.setParam(QStringLiteral("position"), ++position);
        q.execSql();
    }
}

} // namespace korva::db
