#pragma once

#include <QStringList>

namespace korva::db {

// CREATE OR REPLACE statements of the routines on PostgreSQL, in order.
// `superuser`: the installing role may pin settings on a function (used to
// keep the role password out of the server log, see docs/database.md).
QStringList postgresRoutineDdl(bool superuser);

} // namespace korva::db
