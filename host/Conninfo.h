#pragma once

#include <QString>

namespace korva::host {

// A libpq connection string with its password removed, fit to be shown or
// handed over.
QString conninfoWithoutPassword(const QString &conninfo);

} // namespace korva::host
