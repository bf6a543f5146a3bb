#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// Marker lines of statements that windows edit line by line. A search puts
// its condition after the WHERE marker; a re-sort by a column title replaces
// the ORDER BY marker and everything after it, so an order is replaced
// rather than repeated.
inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// An identifier in double quotes, inner double quotes doubled.
QString quoteIdentifier(const QString &name);

// Index of the last line that contains text; 0 when none does.
int lastLineContaining(const QStringList &lines, const QString &text);

// Orders the statement by fieldName (ascending, quoted): drops the last ORDER
// BY marker line and all that follows, or, when there is none (a marker on the
// first line does not count), appends the WHERE marker; then appends the ORDER
// BY marker and the ORDER BY line.
void replaceOrder(QStringList &lines, const QString &fieldName);

} // namespace korva
