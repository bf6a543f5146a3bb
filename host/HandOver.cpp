#include "host/HandOver.h"

#include "core/Errors.h"
#include "core/Query.h"

#include <QSqlError>
#include <QSqlQuery>

namespace korva::host {

void writeHandOver(const QSqlDatabase &db, const QList<QPair<QString, QString>> &params)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral(
            "INSERT INTO korva.korva_session (name, c_value, n_value) VALUES (?, ?, ?)")))
        throw DatabaseError(q.lastError().text());
    int order = 0;
    for (const auto &[name, value] : params) {
        q.bindValue(0, QString(QStringLiteral("*BDE*") + name));
        q.bindValue(1, value);
        q.bindValue(2, ++order);
        if (!q.exec())
            throw DatabaseError(q.lastError().text());
    }
}

void setCurrentCompany(const QSqlDatabase &db, int company)
{
    Query q(db);
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.setParam(QStringLiteral("empresa"), company);
    q.execSql();
}

} // namespace korva::host
