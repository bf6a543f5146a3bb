/*
 * Runs the database routine that sets the session's current company on the given connection, with
 * the code bound as a parameter.
 */
#include "host/HandOver.h"

#include "core/Query.h"

namespace korva::host {

void setCurrentCompany(const QSqlDatabase &db, int company)
{
    Query q(db);
    q.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    q.setParam(QStringLiteral("empresa"), company);
    q.execSql();
}

} // namespace korva::host
