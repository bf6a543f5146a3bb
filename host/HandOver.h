#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace korva::host {

// Writes the connection parameters the module reads at DBSync into the
// session table, on the connection the host lends it. Each parameter is a
// row named "*BDE*<NAME>" in the order given.
void writeHandOver(const QSqlDatabase &db, const QList<QPair<QString, QString>> &params);

// Sets the session's current company on the host's connection, as the ERP
// does when the user logs into a company; the report window preselects it.
void setCurrentCompany(const QSqlDatabase &db, int company);

} // namespace korva::host
