/*
 * Helpers that turn dates into SQL text or bound values and read one column of a look-up's first
 * row.
 */
#include "reports/shared/LookupSql.h"

#include "core/Query.h"

namespace korva::lookups {

QString dateLiteral(const QDate &date)
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    // The Qt pattern and the database mask name the same day, month and year order.
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')")
        .arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

QVariant dateParameter(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

std::optional<QString> firstRowText(Query &q, const QString &field)
{
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.fieldByName(field).asString();
}

} // namespace korva::lookups
