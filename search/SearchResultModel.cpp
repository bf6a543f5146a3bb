/*
 * Keeps the row indicator in the vertical header: setIndicatorRow moves the mark and signals only
 * the rows that changed, and headerData draws it while horizontal titles come from
 * QueryTableModel.
 */
#include "search/SearchResultModel.h"

namespace korva {

void SearchResultModel::setIndicatorRow(int row)
{
    if (row == m_indicatorRow)
        return;
    const int old = m_indicatorRow;
    m_indicatorRow = row;
    // The old row may lie beyond the current rows, so it is signalled only while still in range.
    if (old >= 0 && old < rowCount())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount())
        emit headerDataChanged(Qt::Vertical, row, row);
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return QueryTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section == m_indicatorRow ? QStringLiteral("\u25B6") : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}

} // namespace korva
