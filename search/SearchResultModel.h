#pragma once

#include "core/FieldType.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace korva {

class Query;

// The rows of a search dialog's query, read-only. The rows are read in full
// when the query opens and the query is closed at once: a half-read cursor
// would tie up a connection the module shares with its host (a PostgreSQL
// connection can carry only one unfinished result). Column titles are the
// query's field names, that is the aliases of the caller's statement.
class SearchResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SearchResultModel(QObject *parent = nullptr);

    // Replaces columns and rows with those of an open query, read to its end.
    void load(Query &query);
    // No columns, no rows.
    void clear();

    const QStringList &fieldNames() const { return m_fields; }
    // The type of each column, as the query told it when the rows were read.
    const QList<FieldType> &fieldTypes() const { return m_types; }
    // The stored value; a database NULL comes back as a null QVariant.
    QVariant value(int row, int column) const;
    QVariantList rowValues(int row) const;

    // Row marked in the row indicator (the vertical header); -1 for none.
    void setIndicatorRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_fields;
    QList<FieldType> m_types;
    QList<QVariantList> m_rows;
    int m_indicatorRow = -1;
};

} // namespace korva
