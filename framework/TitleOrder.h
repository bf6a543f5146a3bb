#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// Marker lines of statements that a grid re-sorts by its column titles. A
// statement keeps any ORDER BY of its own after a line holding the ORDER BY
// marker, so that the marker and everything after it is replaced rather
// than repeated.
inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Rewrites the tail of a statement to order by `fieldName` (ascending, the
// name quoted as an identifier): drops the last ORDER BY marker line and all
// that follows, or, when there is none (a marker on the first line does not
// count), appends the WHERE marker; then appends the ORDER BY marker and the
// ORDER BY line.
void applyTitleOrder(QStringList &lines, const QString &fieldName);

} // namespace korva
