/*
 * Builds the statement text and the bound value of a search dialog's query. wrap() turns the
 * caller's SELECT into a subquery followed by the two marker lines, and replaceCondition() swaps
 * what lies between them for a line from conditionLine(). conditionLine() takes its column from
 * columnExpression() and shownText(), and its operator from Predicado(). comparedValue() gives
 * what is bound to the parameter. reorderText() instead edits the first generation's statement as
 * plain text.
 */
#include "search/SearchStatement.h"

#include "core/Errors.h"
#include "core/ModuleFormats.h"

#include <QCoreApplication>

namespace korva {

namespace SearchStatement {

// Predicado builds its placeholder from this name, so the value must be bound under the same name.
QString searchParameter()
{
    return QStringLiteral("PESQUISA");
}

QStringList wrap(const QString &sql, const QString &orderField)
{
    // PostgreSQL wants a name for every subquery in FROM; the name is never
    // referred to.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") PESQUISA"),
                      WhereMarker, OrderByMarker};
    const QString order = orderField.trimmed();
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + quoteIdentifier(order);
    return lines;
}

void replaceCondition(QStringList &lines, const QString &conditionLine)
{
    const int where = lastLineContaining(lines, WhereMarker);
    const int order = lastLineContaining(lines, OrderByMarker);
    if (order > where)
        lines.remove(where, order - where);
    lines.insert(where, WhereMarker);
    lines.insert(where + 1, conditionLine);
}

QString reorderText(const QString &statementText, const QString &fieldName)
{
    const QString s = statementText;
    const QString lower = s.toLower();
    // Only the first occurrence of each keyword counts. It is found in the lowered copy, but the
    // offsets cut the original text, so the case of the rest is kept.
    const qsizetype w = lower.indexOf(QLatin1String("where"));
    const qsizetype o = lower.indexOf(QLatin1String("order by"));
    // The text runs to the end without its final line break.
    const qsizetype end = s.endsWith(QLatin1String("\r\n")) ? s.size() - 2 : s.size();
    auto slice = [&s](qsizetype from, qsizetype to) {
        return to > from ? s.mid(from, to - from) : QString();
    };
    const qsizetype afterWhere = w + 6; // "where" and the blank after it
    const qsizetype afterOrder = o + 9; // "order by" and the blank after it

    QString head = s;
    QString condition;
    QString orderText;
    // For "select * from t where a = 1 order by x", head is "select * from t ", condition is "a =
    // 1 " and orderText is "x".
    if (w >= 0 && o < 0) {
        condition = slice(afterWhere, end);
        head = s.left(w);
    } else if (w < 0 && o >= 0) {
        orderText = slice(afterOrder, end);
        head = s.left(o);
    } else if (w >= 0 && o >= 0) {
        condition = slice(afterWhere, o);
        orderText = slice(afterOrder, end);
        head = s.left(w);
    }

    QString result = head;
    if (!condition.trimmed().isEmpty())
        result += QStringLiteral(" where ") + condition.trimmed();

    const QString quoted = quoteIdentifier(fieldName);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // A second click on the same column finds its own earlier ascending text and turns descending.
    // Every other state, including a previous descending order, gives ascending.
    const QString direction = s.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    // When the previous order text is exactly the quoted column with nothing after it, the result
    // gets no order by at all.
    if (orderText != quoted)
        result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

} // namespace SearchStatement

Comparison Predicado(const QString &operador, const QString &valor)
{
    // The trimmed value is what gets bound. For example, "Iniciado" with " SIL " gives sql "LIKE
    // :PESQUISA" and value "SIL%".
    const QString v = valor.trimmed();
    const QString param = QLatin1Char(':') + SearchStatement::searchParameter();
    const QString like = QStringLiteral("LIKE ") + param;
    if (operador == QLatin1String("Contendo"))
        return {like, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {like, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {like, QLatin1Char('%') + v};
    // These operators go into the statement as written and bind the value without wildcards.
    static const char *const plain[] = {"=", "<", "<=", ">", ">=", "<>"};
    for (const char *op : plain) {
        if (operador == QLatin1String(op))
            return {operador + QLatin1Char(' ') + param, v};
    }
    // Any other entry, an empty one included, stops the search instead of building a condition.
    throw Error(QCoreApplication::translate("korva::SearchStatement",
                                            "Operador de pesquisa desconhecido: \"%1\".")
                    .arg(operador));
}

// Only the search text changes here; columnExpression wraps the column in the matching Upper or
// Lower, so both sides compare in the same case.
QString searchValue(const QString &text, SearchCase letterCase)
{
    switch (letterCase) {
    case SearchCase::Upper:
        return text.toUpper();
    case SearchCase::Lower:
        return text.toLower();
    case SearchCase::Identical:
        break;
    }
    return text;
}

namespace {

// The module's short date format as a TO_CHAR mask ("dd/MM/yyyy" becomes
// "DD/MM/YYYY").
QString dateMask()
{
    // Only "yyyy" and "dd" are rewritten, because "MM" already means the month in TO_CHAR.
    QString mask = moduleFormats().shortDateFormat;
    mask.replace(QLatin1String("yyyy"), QLatin1String("YYYY"));
    mask.replace(QLatin1String("dd"), QLatin1String("DD"));
    return mask;
}

QString sqlText(const QString &text)
{
    // Doubles each single quote to make an SQL string literal; in this file it quotes only the
    // module's own formats.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// The column's text as the grid shows it.
QString shownText(const QString &column, FieldType type)
{
    switch (type) {
    case FieldType::Date:
        return QStringLiteral("TO_CHAR(%1, %2)").arg(column, sqlText(dateMask()));
    case FieldType::DateTime:
        // A value at midnight shows as the date alone and any other value as date and time, the
        // same way the grid shows it.
        return QStringLiteral("CASE WHEN TO_CHAR(%1, 'HH24:MI:SS') = '00:00:00' "
                              "THEN TO_CHAR(%1, %2) ELSE TO_CHAR(%1, %3) END")
            .arg(column, sqlText(dateMask()), sqlText(dateMask() + QStringLiteral(" HH24:MI:SS")));
    case FieldType::Float: {
        // Fifteen significant digits (a double through NUMERIC on both
        // engines), no trailing zeros of the fraction, the module's separator.
        const QString digits = QStringLiteral("CAST(CAST(%1 AS NUMERIC) AS VARCHAR)").arg(column);
        // A text cast as "2.500" loses its trailing zeros to become "2.5", and "3.000" becomes "3"
        // once the bare point is dropped. The LIKE check keeps an integer such as "100" from
        // losing its zeros. REPLACE then puts in the module's separator.
        return QStringLiteral("REPLACE(CASE WHEN %1 LIKE '%.%' THEN RTRIM(RTRIM(%1, '0'), '.') "
                              "ELSE %1 END, '.', %2)")
            .arg(digits, sqlText(QString(moduleFormats().decimalSeparator)));
    }
    default:
        return QStringLiteral("CAST(") + column + QStringLiteral(" AS VARCHAR)");
    }
}

} // namespace

QString columnExpression(const QString &fieldName, SearchCase letterCase, bool asText,
                         FieldType type)
{
    QString column = quoteIdentifier(fieldName);
    // A LIKE, or any case other than Identical, compares text, so the column is converted. An
    // Identical comparison with =, < and the like keeps the column's own type.
    if (asText || letterCase != SearchCase::Identical)
        column = shownText(column, type);
    switch (letterCase) {
    case SearchCase::Upper:
        return QStringLiteral("Upper(") + column + QLatin1Char(')');
    case SearchCase::Lower:
        return QStringLiteral("Lower(") + column + QLatin1Char(')');
    case SearchCase::Identical:
        break;
    }
    return column;
}

QString conditionLine(const QString &fieldName, SearchCase letterCase, const Comparison &cmp,
                      FieldType type)
{
    // For field NOME, Upper, "Contendo" and an unknown type, the result is "WHERE
    // Upper(CAST(<quoted NOME> AS VARCHAR)) LIKE :PESQUISA".
    return QStringLiteral("WHERE ") + columnExpression(fieldName, letterCase, cmp.isLike(), type) +
           QLatin1Char(' ') + cmp.sql;
}

QVariant comparedValue(const Comparison &cmp, SearchCase letterCase, FieldType type)
{
    // Text comparisons bind the text itself; only an Identical comparison with a plain operator
    // tries to bind a typed value.
    if (cmp.isLike() || letterCase != SearchCase::Identical)
        return cmp.value;
    const ModuleFormats &formats = moduleFormats();
    switch (type) {
    case FieldType::Date:
    case FieldType::DateTime: {
        // A date without a time is tried first. For a DateTime column it binds the start of that
        // day.
        const QDate date = QDate::fromString(cmp.value, formats.shortDateFormat);
        if (date.isValid())
            return type == FieldType::Date ? QVariant(date) : QVariant(date.startOfDay());
        // When a time is given, a Date column keeps only the date part of it.
        const QDateTime at =
            QDateTime::fromString(cmp.value, formats.shortDateFormat + QStringLiteral(" hh:mm:ss"));
        if (at.isValid())
            return type == FieldType::Date ? QVariant(at.date()) : QVariant(at);
        break;
    }
    case FieldType::Float:
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // All four numeric types are bound as a double parsed with the module's formats. Text that
        // does not parse falls through and is bound as typed.
        double number = 0;
        if (formats.parseNumber(cmp.value, &number))
            return number;
        break;
    }
    default:
        break;
    }
    return cmp.value;
}

} // namespace korva
