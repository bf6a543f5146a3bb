/*
 * Copies a Query's rows into memory and serves them as a Qt table model. readRows() drains the
 * query from its current row to eof and fixes one FieldType per column; load, reload, reopen and
 * clear wrap it in a model reset so attached views refresh. Display text is formatted from each
 * value's own class through moduleFormats(), and a per-column decimal count overrides number
 * formatting. The edit role returns the raw value.
 */
#include "core/QueryTableModel.h"

#include "core/DecimalRounding.h"
#include "core/FieldType.h"
#include "core/ModuleFormats.h"
#include "core/Query.h"

namespace korva {

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

QueryTableModel::QueryTableModel(Query *query, QObject *parent)
    : QAbstractTableModel(parent), m_query(query)
{
    reload();
}

// Reads from wherever the query currently stands and does not rewind, so rows already passed are
// not copied.
void QueryTableModel::readRows(Query &query)
{
    m_fields = query.fieldNames();
    const int columns = static_cast<int>(m_fields.size());
    m_types = QList<FieldType>(columns, FieldType::Unknown);
    QList<bool> typed(columns, false);
    for (; !query.eof(); query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const Field field = query.field(c);
            const QVariant v = field.value();
            // Nulls are stored as invalid QVariants, which displayText() shows as empty text.
            row << (v.isNull() ? QVariant() : v);
            // A column's type is taken on its first non-null value, since SQLite's fieldType()
            // refines by the current value.
            if (!typed[c] && !v.isNull()) {
                m_types[c] = field.fieldType();
                typed[c] = true;
            }
        }
        m_rows << row;
    }
    for (int c = 0; c < columns; ++c) {
        // Columns that were null in every row are typed after the loop, when no row is current, so
        // they fall back to the last seen or declared type.
        if (!typed[c])
            m_types[c] = query.field(c).fieldType();
    }
}

void QueryTableModel::reload()
{
    beginResetModel();
    m_fields.clear();
    m_types.clear();
    m_rows.clear();
    // Reads only an already active query, without reopening it.
    if (m_query && m_query->isActive())
        readRows(*m_query);
    rowsReplaced();
    endResetModel();
}

void QueryTableModel::reopen()
{
    beginResetModel();
    m_fields.clear();
    m_types.clear();
    m_rows.clear();
    rowsReplaced();
    // The reset begins before open(), so a failing open leaves the model empty, and the reset is
    // still ended before the error is rethrown.
    try {
        m_query->open();
        readRows(*m_query);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void QueryTableModel::load(Query &query)
{
    beginResetModel();
    m_fields.clear();
    m_types.clear();
    m_rows.clear();
    readRows(query);
    rowsReplaced();
    endResetModel();
}

void QueryTableModel::clear()
{
    beginResetModel();
    m_fields.clear();
    m_types.clear();
    m_rows.clear();
    rowsReplaced();
    endResetModel();
}

QVariant QueryTableModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(column);
}

QVariantList QueryTableModel::rowValues(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantList();
}

void QueryTableModel::setColumnDecimals(int column, int decimals)
{
    // Decimal counts are kept per column across reloads; dataChanged is emitted only when there
    // are rows to repaint.
    m_decimals.insert(column, decimals);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

QString QueryTableModel::displayText(int row, int column) const
{
    const QVariant v = value(row, column);
    if (!v.isValid())
        return {};
    const ModuleFormats &formats = moduleFormats();
    const FieldType type = valueFieldType(v);
    // Decimals apply per value, whenever the value's class is numeric; a Float without them uses
    // plainNumber with the module's separator.
    if (isNumeric(type) && m_decimals.contains(column))
        return formats.formatNumber(v.toDouble(), m_decimals.value(column), true);
    switch (type) {
    case FieldType::Float:
        return plainNumber(v.toDouble(), formats.decimalSeparator);
    case FieldType::Date:
        return formats.formatDate(v.toDate());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at exactly midnight is shown as a date alone.
        return dt.time() == QTime(0, 0) ? formats.formatDate(dt.date())
                                        : formats.formatDateTime(dt);
    }
    default:
        return v.toString();
    }
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        // Numbers are right-aligned and everything else is left-aligned, both centred vertically.
        const bool number = isNumber(value(index.row(), index.column()));
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::EditRole:
        return value(index.row(), index.column());
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(m_fields.value(section)) : QVariant();
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace korva
