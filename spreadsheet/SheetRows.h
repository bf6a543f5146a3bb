#pragma once

#include "core/FieldType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace korva {

class Query;

// The rows a workbook is written from, read forward: column titles and types,
// and per row each column's value and display text. QueryRows reads the
// module's query class; benchmarks and tools may serve rows from memory.
class SheetRows
{
public:
    virtual ~SheetRows() = default;

    // Puts the reader on the first row (atEnd() at once when there is none).
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool atEnd() const = 0;

    virtual int columnCount() const = 0;
    virtual QString columnTitle(int column) const = 0;
    // The column's type for the current row.
    virtual FieldType columnType(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    // The value as a user sees it: numbers with the module's decimal
    // separator, dates in its short date format, empty for null.
    virtual QString text(int column) const = 0;
};

// The rows of an open query, from its first record; the query is left past
// its last record afterwards.
class QueryRows : public SheetRows
{
public:
    explicit QueryRows(Query &query) : m_query(query) {}

    void first() override;
    void next() override;
    bool atEnd() const override;
    int columnCount() const override;
    QString columnTitle(int column) const override;
    FieldType columnType(int column) const override;
    QVariant value(int column) const override;
    QString text(int column) const override;

private:
    Query &m_query;
};

// Rows held in memory (tests, small data made in code).
class MemoryRows : public SheetRows
{
public:
    MemoryRows(QStringList titles, QList<FieldType> types, QList<QVariantList> rows)
        : m_titles(std::move(titles)), m_types(std::move(types)), m_rows(std::move(rows))
    {
    }

    void first() override { m_index = 0; }
    void next() override { ++m_index; }
    bool atEnd() const override { return m_index >= m_rows.size(); }
    int columnCount() const override { return static_cast<int>(m_titles.size()); }
    QString columnTitle(int column) const override { return m_titles.value(column); }
    FieldType columnType(int column) const override { return m_types.value(column); }
    QVariant value(int column) const override { return m_rows.at(m_index).value(column); }
    QString text(int column) const override;

private:
    QStringList m_titles;
    QList<FieldType> m_types;
    QList<QVariantList> m_rows;
    qsizetype m_index = 0;
};

// The text of a value as the module shows it (see SheetRows::text).
QString displayText(const QVariant &value);

} // namespace korva
