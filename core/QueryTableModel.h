#pragma once

#include "core/FieldType.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace korva {

class Query;

// Read-only table over the rows of a query, for data grids. The rows are read
// in full and kept: a half-read cursor would tie up the connection the module
// shares with its host (a PostgreSQL connection carries one unfinished result
// at a time). Column titles are the query's field names. Cells show dates in
// the module's short format (a date-time at midnight as its date), numbers
// right-aligned with the module's decimal separator, and a column given fixed
// decimals as money (ModuleFormats::formatNumber).
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QueryTableModel(QObject *parent = nullptr);
    // Bound to a query it does not own, whose rows it takes at once.
    explicit QueryTableModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return m_query; }
    // Takes the rows of the bound query, from its current row to the end.
    void reload();
    // Opens the bound query again and takes its rows; on an error the grid is
    // left empty and the error goes on.
    void reopen();

    // Replaces columns and rows with those of an open query, from its current
    // row to the end; the query is not kept.
    void load(Query &query);
    // No columns, no rows.
    void clear();

    QString fieldName(int column) const { return m_fields.value(column); }
    const QStringList &fieldNames() const { return m_fields; }
    // The type of each column, as the query told it on the column's first
    // non-null value (on SQLite the values tell a date column from a text one).
    const QList<FieldType> &fieldTypes() const { return m_types; }
    // The stored value; a database NULL comes back as a null QVariant.
    QVariant value(int row, int column) const;
    QVariantList rowValues(int row) const;

    // Shows the column's numbers with this many decimals and grouping.
    void setColumnDecimals(int column, int decimals);
    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    // Called inside the model reset of load(), clear(), reload() and reopen().
    virtual void rowsReplaced() {}

private:
    void readRows(Query &query);

    Query *m_query = nullptr;
    QStringList m_fields;
    QList<FieldType> m_types;
    QList<QVariantList> m_rows;
    QHash<int, int> m_decimals;
};

} // namespace korva
