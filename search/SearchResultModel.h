#pragma once

#include "core/QueryTableModel.h"

namespace korva {

// The rows of a search dialog's query, with the row indicator (the vertical
// header) marking the current row.
class SearchResultModel : public QueryTableModel
{
    Q_OBJECT

public:
    explicit SearchResultModel(QObject *parent = nullptr) : QueryTableModel(parent) {}

    // Row marked in the row indicator; -1 for none.
    void setIndicatorRow(int row);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    void rowsReplaced() override { m_indicatorRow = -1; }

private:
    int m_indicatorRow = -1;
};

} // namespace korva
