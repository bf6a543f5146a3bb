#include "search/SearchResultModel.h"

#include "core/ModuleFormats.h"
#include "core/Query.h"

namespace korva {

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString displayText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const ModuleFormats &formats = moduleFormats();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return formats.formatDate(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? formats.formatDate(dt.date())
                                        : formats.formatDateTime(dt);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        QString text = QString::number(v.toDouble(), 'g', 15);
        text.replace(QLatin1Char('.'), formats.decimalSeparator);
        return text;
    }
    default:
        return v.toString();
    }
}

} // namespace

SearchResultModel::SearchResultModel(QObject *parent) : QAbstractTableModel(parent) {}

void SearchResultModel::load(Query &query)
{
    beginResetModel();
    m_fields = query.fieldNames();
    m_rows.clear();
    m_indicatorRow = -1;
    const int columns = static_cast<int>(m_fields.size());
    // A column's type is read on its first value: on SQLite the values tell
    // a date column from a text one.
    m_types = QList<FieldType>(columns, FieldType::Unknown);
    QList<bool> typed(columns, false);
    for (; !query.eof(); query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const Field field = query.field(c);
            const QVariant v = field.value();
            row << (v.isNull() ? QVariant() : v);
            if (!typed[c] && !v.isNull()) {
                m_types[c] = field.fieldType();
                typed[c] = true;
            }
        }
        m_rows << row;
    }
    for (int c = 0; c < columns; ++c) {
        if (!typed[c])
            m_types[c] = query.field(c).fieldType();
    }
    endResetModel();
}

void SearchResultModel::clear()
{
    beginResetModel();
    m_fields.clear();
    m_types.clear();
    m_rows.clear();
    m_indicatorRow = -1;
    endResetModel();
}

QVariant SearchResultModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(column);
}

QVariantList SearchResultModel::rowValues(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantList();
}

void SearchResultModel::setIndicatorRow(int row)
{
    if (row == m_indicatorRow)
        return;
    const int old = m_indicatorRow;
    m_indicatorRow = row;
    if (old >= 0 && old < m_rows.size())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < m_rows.size())
        emit headerDataChanged(Qt::Vertical, row, row);
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SearchResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant v = value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return displayText(v);
    case Qt::TextAlignmentRole:
        return isNumber(v) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        return role == Qt::DisplayRole ? QVariant(m_fields.value(section)) : QVariant();
    }
    if (role == Qt::DisplayRole)
        return section == m_indicatorRow ? QStringLiteral("\u25B6") : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}

} // namespace korva
