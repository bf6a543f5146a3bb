#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

namespace korva::demo {

// An exact decimal: units / 10^scale (money in cents has scale 2).
struct Decimal
{
    qint64 units = 0;
    int scale = 2;
};

// One value of a row, typed the way the schema stores it.
using Cell = std::variant<std::monostate, qint64, Decimal, QString, QDate, QByteArray>;
using Row = std::vector<Cell>;

inline Cell null()
{
    return std::monostate();
}
inline Cell money(qint64 cents)
{
    return Decimal{cents, 2};
}
inline Cell weight(qint64 grams)
{
    return Decimal{grams, 3};
}
inline Cell percent(qint64 tenThousandths)
{
    return Decimal{tenThousandths, 4};
}
inline Cell text(const QString &s)
{
    return s;
}
inline Cell text(const char *s)
{
    return QString::fromUtf8(s);
}

// Bulk writer for one table: rows are buffered and written in large batches
// (SQLite: prepared statements in one transaction; PostgreSQL: COPY).
// Tables may be fed in any interleaving.
class RowWriter
{
public:
    virtual ~RowWriter() = default;

    // Rows for "schema.table" with these columns (declared once per table).
    void declare(const QString &table, const QStringList &columns);
    void add(const QString &table, Row row);
    qint64 rowsWritten() const { return m_written; }
    // Writes everything still buffered.
    void flush();

    // A writer for the engine of `db`; the caller keeps `db` open meanwhile
    // and holds a transaction around the load.
    static std::unique_ptr<RowWriter> create(QSqlDatabase db);

protected:
    struct Buffer
    {
        QString table;
        QStringList columns;
        std::vector<Row> rows;
    };
    virtual void write(Buffer &buffer) = 0;
    static constexpr size_t batchRows = 4000;

private:
    QHash<QString, int> m_index;
    std::vector<Buffer> m_buffers;
    qint64 m_written = 0;
};

} // namespace korva::demo
