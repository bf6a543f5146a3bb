/*
 * Presents a query's result as a read-only table. readRows walks the forward-only query once into
 * the field names and a list of value rows, and the model answers views only from that copy.
 * reload and reopen wrap the walk in a model reset, reopen running the statement first. data shows
 * dates and date-times in the module's formats and right-aligns numeric values.
 */
#include "framework/QueryTableModel.h"

#include "core/ModuleFormats.h"
#include "core/Query.h"

#include <QDate>
#include <QDateTime>

namespace korva {

QueryTableModel::QueryTableModel(Query *query, QObject *parent)
    : QAbstractTableModel(parent), m_query(query)
{
    reload();
}

void QueryTableModel::readRows()
{
    m_fields.clear();
    m_rows.clear();
    // A null or closed query leaves an empty grid with no columns.
    if (!m_query || !m_query->isActive())
        return;
    m_fields = m_query->fieldNames();
    const int count = m_query->fieldCount();
    // Reads from the current row and leaves the query at its end, so a second reload without
    // reopening finds no rows.
    for (; !m_query->eof(); m_query->next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << m_query->field(i).value();
        m_rows << row;
    }
}

void QueryTableModel::reload()
{
    beginResetModel();
    readRows();
    endResetModel();
}

void QueryTableModel::reopen()
{
    beginResetModel();
    m_fields.clear();
    m_rows.clear();
    // endResetModel must pair with beginResetModel even on an error, hence the catch that closes
    // the reset before rethrowing.
    try {
        m_query->open();
        readRows();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

QString QueryTableModel::fieldName(int column) const
{
    return m_fields.value(column);
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariant &value = m_rows.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (value.isNull())
            return QString();
        if (value.typeId() == QMetaType::QDate)
            return moduleFormats().formatDate(value.toDate());
        if (value.typeId() == QMetaType::QDateTime)
            return moduleFormats().formatDateTime(value.toDateTime());
        return value;
    case Qt::TextAlignmentRole: {
        const int type = value.typeId();
        // Integer and floating types count as numbers and go right; everything else, text and
        // dates included, goes left.
        const bool number = type == QMetaType::Int || type == QMetaType::LongLong ||
                            type == QMetaType::Double || type == QMetaType::UInt ||
                            type == QMetaType::ULongLong;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::EditRole:
        return value;
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_fields.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace korva
