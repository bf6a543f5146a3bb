/*
 * Serves in-memory rows by position, the end being reached when the position equals the row count.
 */
#include "engine/data/MemoryCursor.h"

namespace korva {

MemoryCursor::MemoryCursor(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

void MemoryCursor::setRows(QList<QVariantList> rows)
{
    m_rows = std::move(rows);
    m_index = 0;
}

void MemoryCursor::next()
{
    if (m_index < m_rows.size())
        ++m_index;
}

QVariant MemoryCursor::value(int index) const
{
    if (eof() || index < 0)
        return {};
    const QVariantList &row = m_rows.at(m_index);
    // A row shorter than fieldNames() reads as invalid values in its missing columns.
    return index < row.size() ? row.at(index) : QVariant();
}

} // namespace korva
