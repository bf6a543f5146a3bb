#pragma once

#include <QSqlDatabase>

namespace korva::host {

// Sets the session's current company on the host's connection, as the ERP
// does when the user logs into a company; the report window preselects it.
void setCurrentCompany(const QSqlDatabase &db, int company);

} // namespace korva::host
