#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// An ORDER BY list (of a statement or a window) whose keys sort nulls last,
// as the product's database and PostgreSQL do in ascending order; SQLite
// sorts them first unless told. "A, B" -> "A NULLS LAST, B NULLS LAST".
inline QString nullsLast(const QStringList &keys)
{
    return keys.join(QStringLiteral(" NULLS LAST, ")) + QStringLiteral(" NULLS LAST");
}

} // namespace korva
