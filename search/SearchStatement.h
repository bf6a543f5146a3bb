#pragma once

#include "core/FieldType.h"
#include "core/StatementMarkers.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace korva {

// How a search dialog builds and edits its statement. The caller's SELECT is
// wrapped as a subquery followed by the two marker lines (StatementMarkers.h);
// a search replaces the lines between the markers with its condition, a title
// click replaces the order with replaceOrder(). The searched value never
// becomes statement text: it is bound to the parameter searchParameter().
namespace SearchStatement {

QString searchParameter(); // name of the parameter the searched value is bound to

// "SELECT * FROM (", the statement, ") <alias>", the WHERE marker, the ORDER BY
// marker and, when orderField is not blank, "ORDER BY <orderField quoted>".
QStringList wrap(const QString &sql, const QString &orderField = QString());

// Drops the previous search condition (the lines from the WHERE marker up to
// the ORDER BY marker) and puts the WHERE marker and conditionLine there.
void replaceCondition(QStringList &lines, const QString &conditionLine);

// The re-sort of the first-generation dialog on the statement's text: keeps its
// first "where" condition, drops its "order by" and orders by fieldName,
// descending when the same column was ordered ascending by the previous click.
QString reorderText(const QString &statementText, const QString &fieldName);

} // namespace SearchStatement

// Letter case of a search: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum class SearchCase { Upper, Lower, Identical };

// The comparison of a search condition: the SQL operator followed by the
// statement parameter, and the text bound to that parameter.
struct Comparison
{
    QString sql;   // e.g. "LIKE :PESQUISA"
    QString value; // e.g. "%SILVA%"
    bool isLike() const { return sql.startsWith(QLatin1String("LIKE")); }
};

// The comparison for an operator entry of the search dialogs ("Contendo",
// "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>") and a search
// value; the value is trimmed. Throws korva::Error for an unknown operator.
Comparison Predicado(const QString &operador, const QString &valor);

// The search text as compared under a letter case.
QString searchValue(const QString &text, SearchCase letterCase);

// The searched column as it appears in the condition: quoted, inside Upper or
// Lower for those cases. A column compared as text (the Upper and Lower cases,
// and any LIKE) is turned into the text the grid shows for it, on every
// engine: a date as "31/01/2026", a date and time as "31/01/2026 14:05:00"
// (the date alone at midnight), a decimal number without grouping and with
// the module's decimal separator ("1234,5"), anything else cast to text.
QString columnExpression(const QString &fieldName, SearchCase letterCase, bool asText,
                         FieldType type = FieldType::Unknown);

// The condition line: "WHERE <column expression> <comparison>".
QString conditionLine(const QString &fieldName, SearchCase letterCase, const Comparison &cmp,
                      FieldType type = FieldType::Unknown);

// What is bound for a comparison: its text, except where the column keeps
// its own type ("&Idêntico" with =, <, ...): there a date, a date and time or
// a number typed as the grid shows it ("31/01/2026", "1234,5") is bound as
// that value, so the database compares dates as dates and numbers as
// numbers. Text that does not read as such is bound as typed (the database
// then converts or refuses it).
QVariant comparedValue(const Comparison &cmp, SearchCase letterCase, FieldType type);

} // namespace korva
