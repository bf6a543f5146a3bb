#pragma once

#include <QMetaType>
#include <QSqlRecord>
#include <QVariant>

#include <memory>
#include <vector>

struct pg_result;

namespace korva {

// One chunk of a PostgreSQL result as libpq hands it over, with its columns
// described and its values converted exactly as Qt's PostgreSQL driver
// converts them (numeric to double, int8 to qlonglong, dates, bytea, ...),
// so rows read here are the rows a QSqlQuery would give, without the catalog
// look-up per table Qt's driver makes to name each column's table.
class PostgresRows
{
public:
    PostgresRows();
    // Takes the result over; it holds the rows of a statement that returned rows.
    explicit PostgresRows(pg_result *result);
    ~PostgresRows();
    PostgresRows(PostgresRows &&) noexcept;
    PostgresRows &operator=(PostgresRows &&) noexcept;

    int size() const;
    int columnCount() const { return int(m_types.size()); }
    // Names, value types and PostgreSQL type (QSqlField::typeID()) of the columns.
    QSqlRecord record() const;
    // A NULL is a null QVariant of the column's type.
    QVariant value(int row, int column) const;

private:
    struct Deleter
    {
        void operator()(pg_result *result) const;
    };
    std::unique_ptr<pg_result, Deleter> m_result;
    std::vector<unsigned> m_oids;
    std::vector<QMetaType> m_types;
};

} // namespace korva
