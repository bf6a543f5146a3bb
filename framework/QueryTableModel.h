#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace korva {

class Query;

// Read-only table over the rows of a query, for data grids. The query reads
// forward only, so its rows are taken in one pass and kept; reopen() runs
// the statement again (after an edit of its lines) and takes them anew. The
// model does not own the query.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QueryTableModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return m_query; }
    // Takes the rows of the open query, from its current row to the end.
    void reload();
    // Opens the query again and takes its rows; on an error the grid is left
    // empty and the error goes on.
    void reopen();

    QString fieldName(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void readRows();

    Query *m_query;
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

} // namespace korva
