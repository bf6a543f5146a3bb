/*
 * QueryRows calls are forwarded to the query's cursor and fields. Both row sources share one text
 * form through displayText: nulls become empty, floating-point numbers their shortest round-trip
 * text, dates use the module's formats, and booleans become fixed English words.
 */
#include "spreadsheet/SheetRows.h"

#include "core/ModuleFormats.h"
#include "core/Query.h"

#include <QLocale>

namespace korva {

void QueryRows::first()
{
    m_query.first();
}

void QueryRows::next()
{
    m_query.next();
}

bool QueryRows::atEnd() const
{
    return m_query.eof();
}

int QueryRows::columnCount() const
{
    return m_query.fieldCount();
}

QString QueryRows::columnTitle(int column) const
{
    return m_query.field(column).displayLabel();
}

FieldType QueryRows::columnType(int column) const
{
    return m_query.field(column).fieldType();
}

QVariant QueryRows::value(int column) const
{
    return m_query.field(column).value();
}

QString QueryRows::text(int column) const
{
    return displayText(m_query.field(column).value());
}

QString MemoryRows::text(int column) const
{
    return displayText(value(column));
}

QString displayText(const QVariant &value)
{
    // An invalid variant (no value at all) and a null typed value both give an empty string.
    if (!value.isValid() || value.isNull())
        return {};
    const ModuleFormats &formats = moduleFormats();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Shortest text that reads back as the same number, with the
        // module's decimal separator and no grouping.
        QString s = QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        s.replace(QLatin1Char('.'), formats.decimalSeparator);
        return s;
    }
    case QMetaType::QDate:
        return formats.formatDate(value.toDate());
    case QMetaType::QDateTime:
        return formats.formatDateTime(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // Integers, strings and other types use QVariant's own conversion, which ignores the
        // module's formats.
        return value.toString();
    }
}

} // namespace korva
