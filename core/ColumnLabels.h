#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// The titles of a statement's result columns as the product's database names
// them, the same on every engine: a name the statement writes in double
// quotes keeps its spelling; any other name is in capitals, since unquoted
// names fold to capitals there (PostgreSQL folds them to lower case, SQLite
// keeps the spelling of the alias or of the table's column).
// `engineNames` are the names the engine gave the columns, in order.
QStringList columnLabels(const QString &statement, const QStringList &engineNames);

} // namespace korva
