#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace korva::db {

// Writes the parameters the module reads at DBSync as hand-over rows of the
// connection `db` (the one the host lends the module): one row named
// "*BDE*<NAME>" per parameter, numbered in the order given. The rows are the
// connection's own (korva.korva_session, see handOverDdl in Schema.cpp): no
// other connection sees them, and a read-only connection takes them (a
// read-only SQLite folder; on PostgreSQL a hot standby or a read-only role:
// there they are a session setting, written in one round trip).
// Throws korva::DatabaseError.
void writeHandOver(const QSqlDatabase &db, const QList<QPair<QString, QString>> &params);

} // namespace korva::db
