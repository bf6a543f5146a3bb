#pragma once

#include <QString>

struct sqlite3;

namespace korva::db {

// Registers the product database's routines on one SQLite connection, under
// the names the SQL dialect seam produces (korva_pkg_korva_get_empresa, ...),
// plus TO_CHAR and TO_DATE. The session state (current company, session
// user, role, NLS flag, pending posting) belongs to this connection and goes
// away with it. Returns false with a message when registration fails.
bool registerSqliteRoutines(sqlite3 *db, const QString &sessionUser, QString *error);

} // namespace korva::db
