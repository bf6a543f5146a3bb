#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace korva {
class Query;
}

// How the filters' look-ups write and read their values.
namespace korva::lookups {

// A validated date written into a search statement, converted by the
// database with an explicit format; NULL for a null date.
QString dateLiteral(const QDate &date);

// A date bound as a parameter: a typed null for a null date.
QVariant dateParameter(const QDate &date);

// Opens the query: a column of its first row, or nothing when it has none.
std::optional<QString> firstRowText(Query &q, const QString &field);

} // namespace korva::lookups
