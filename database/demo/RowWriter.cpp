/*
 * Buffers rows per declared table and writes them in batches through the engine's native client
 * API. declare registers a table's column list, add queues a row and writes that table's buffer
 * once it reaches batchRows, and flush writes whatever remains. The SQLite writer inserts row by
 * row with a cached prepared statement per table. The PostgreSQL writer streams each batch with
 * COPY in text format. Both throw DatabaseError prefixed with the table name, and create picks the
 * writer from the connection's engine.
 */
#include "database/demo/RowWriter.h"

#include "core/Errors.h"
#include "core/PostgresConnection.h"
#include "database/Database.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace korva::demo {

namespace {

// Renders units scaled by 10^scale as decimal text. For units -12345 and scale 2: abs is 12345 and
// divisor 100, giving "123" plus ".45", then "-123.45". Units 5 with scale 2 gives "0.05", because
// the fraction is zero-padded to scale digits.
QString decimalText(const Decimal &d)
{
    const bool negative = d.units < 0;
    // Negating units + 1 and then adding 1 keeps the most negative qint64 from overflowing when it
    // is negated.
    const quint64 abs = negative ? quint64(-(d.units + 1)) + 1 : quint64(d.units);
    quint64 divisor = 1;
    for (int i = 0; i < d.scale; ++i)
        divisor *= 10;
    QString s = QString::number(abs / divisor);
    if (d.scale > 0)
        s += QLatin1Char('.') +
             QStringLiteral("%1").arg(abs % divisor, d.scale, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + s : s;
}

double decimalValue(const Decimal &d)
{
    // Through the decimal text, so SQLite stores the double nearest to it.
    return decimalText(d).toDouble();
}

class SqliteRowWriter : public RowWriter
{
public:
    explicit SqliteRowWriter(sqlite3 *db) : m_db(db) {}
    ~SqliteRowWriter() override
    {
        for (sqlite3_stmt *s : std::as_const(m_statements))
            sqlite3_finalize(s);
    }

protected:
    void write(Buffer &buffer) override
    {
        sqlite3_stmt *stmt = statement(buffer);
        for (const Row &row : buffer.rows) {
            // SQLite parameters count from 1, hence i + 1. Every column is rebound for each row,
            // so no value carries over from the previous row.
            for (int i = 0; i < int(row.size()); ++i)
                bind(stmt, i + 1, row[i]);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                fail(buffer.table);
            // Resetting lets the same statement run again for the next row.
            sqlite3_reset(stmt);
        }
    }

private:
    sqlite3_stmt *statement(const Buffer &buffer)
    {
        // A reference into the hash, so a newly inserted null entry is filled in place by the
        // prepare below. The same statement then serves every later batch for this table.
        sqlite3_stmt *&stmt = m_statements[buffer.table];
        if (stmt)
            return stmt;
        QStringList marks;
        for (int i = 0; i < buffer.columns.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(buffer.table, buffer.columns.join(QLatin1Char(',')),
                                        marks.join(QLatin1Char(',')))
                                   .toUtf8();
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused many times.
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &stmt, nullptr) != SQLITE_OK)
            fail(buffer.table);
        return stmt;
    }

    void bind(sqlite3_stmt *stmt, int i, const Cell &cell)
    {
        if (const auto *v = std::get_if<qint64>(&cell)) {
            sqlite3_bind_int64(stmt, i, *v);
        } else if (const auto *d = std::get_if<Decimal>(&cell)) {
            sqlite3_bind_double(stmt, i, decimalValue(*d));
        } else if (const auto *s = std::get_if<QString>(&cell)) {
            const QByteArray u = s->toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since u is destroyed at the end of
            // this branch.
            sqlite3_bind_text(stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        } else if (const auto *date = std::get_if<QDate>(&cell)) {
            // Dates are stored as ISO text, yyyy-MM-dd.
            const QByteArray u = date->toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        } else if (const auto *b = std::get_if<QByteArray>(&cell)) {
            sqlite3_bind_blob(stmt, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(stmt, i);
        }
    }

    [[noreturn]] void fail(const QString &table)
    {
        throw DatabaseError(
            QStringLiteral("%1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(m_db))));
    }

    sqlite3 *m_db;
    QHash<QString, sqlite3_stmt *> m_statements;
};

class PostgresRowWriter : public RowWriter
{
public:
    explicit PostgresRowWriter(PGconn *conn) : m_conn(conn) {}

protected:
    void write(Buffer &buffer) override
    {
        const QByteArray command = QStringLiteral("COPY %1 (%2) FROM STDIN")
                                       .arg(buffer.table, buffer.columns.join(QLatin1Char(',')))
                                       .toUtf8();
        PGresult *start = PQexec(m_conn, command.constData());
        // Only PGRES_COPY_IN means the server is waiting for data. The result is cleared in every
        // case before a possible throw.
        const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
        PQclear(start);
        if (!copying)
            fail(buffer.table);

        QByteArray data;
        data.reserve(256 * 1024);
        for (const Row &row : buffer.rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (i)
                    data += '\t';
                append(data, row[i]);
            }
            data += '\n';
            // Data is sent each time it passes 200 KiB, which bounds memory for large batches. The
            // last partial chunk goes out after the loop.
            if (data.size() > 200 * 1024)
                send(data, buffer.table);
        }
        send(data, buffer.table);
        if (PQputCopyEnd(m_conn, nullptr) != 1)
            fail(buffer.table);
        bool ok = true;
        // Every pending result is read until none remain, so the connection is free for the next
        // command. Any result other than COMMAND_OK fails the batch.
        while (PGresult *r = PQgetResult(m_conn)) {
            ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (!ok)
            fail(buffer.table);
    }

private:
    // Escapes backslash, tab, newline and carriage return, the characters COPY's text format gives
    // special meaning.
    static void appendEscaped(QByteArray &out, const QByteArray &utf8)
    {
        for (char c : utf8) {
            switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
            }
        }
    }

    // Writes one field in COPY text form. A byte array gets two backslashes before the x, which
    // COPY unescapes to one, so the column receives hex bytea input. A cell matching none of the
    // types becomes \N, the NULL marker.
    static void append(QByteArray &out, const Cell &cell)
    {
        if (const auto *v = std::get_if<qint64>(&cell))
            out += QByteArray::number(*v);
        else if (const auto *d = std::get_if<Decimal>(&cell))
            out += decimalText(*d).toLatin1();
        else if (const auto *s = std::get_if<QString>(&cell))
            appendEscaped(out, s->toUtf8());
        else if (const auto *date = std::get_if<QDate>(&cell))
            out += date->toString(Qt::ISODate).toLatin1();
        else if (const auto *b = std::get_if<QByteArray>(&cell))
            out += "\\\\x" + b->toHex();
        else
            out += "\\N";
    }

    void send(QByteArray &data, const QString &table)
    {
        // An empty buffer sends nothing, so a batch whose data was just flushed by the loop adds
        // no extra call.
        if (data.isEmpty())
            return;
        if (PQputCopyData(m_conn, data.constData(), int(data.size())) != 1)
            fail(table);
        data.clear();
    }

    [[noreturn]] void fail(const QString &table)
    {
        throw DatabaseError(
            QStringLiteral("%1: %2").arg(table, QString::fromUtf8(PQerrorMessage(m_conn))));
    }

    PGconn *m_conn;
};

} // namespace

void RowWriter::declare(const QString &table, const QStringList &columns)
{
    // A table declared again keeps its first column list.
    if (m_index.contains(table))
        return;
    m_index.insert(table, int(m_buffers.size()));
    m_buffers.push_back(Buffer{table, columns, {}});
    // Room for a full batch is reserved up front, so queuing rows never reallocates before the
    // buffer is written.
    m_buffers.back().rows.reserve(batchRows);
}

void RowWriter::add(const QString &table, Row row)
{
    const auto it = m_index.constFind(table);
    if (it == m_index.constEnd())
        throw Error(QStringLiteral("Tabela não declarada: %1").arg(table));
    Buffer &b = m_buffers[*it];
    if (row.size() != size_t(b.columns.size()))
        throw Error(QStringLiteral("Linha com %1 valores para %2 colunas de %3")
                        .arg(row.size())
                        .arg(b.columns.size())
                        .arg(table));
    b.rows.push_back(std::move(row));
    // Only this table's buffer is written. Other tables keep their rows until they fill or flush()
    // is called.
    if (b.rows.size() >= batchRows) {
        write(b);
        // The rows are counted only after write() returns, so a failed batch is not included in
        // rowsWritten.
        m_written += qint64(b.rows.size());
        b.rows.clear();
    }
}

void RowWriter::flush()
{
    // Buffers are written in the order their tables were declared, skipping empty ones.
    for (Buffer &b : m_buffers) {
        if (b.rows.empty())
            continue;
        write(b);
        m_written += qint64(b.rows.size());
        b.rows.clear();
    }
}

std::unique_ptr<RowWriter> RowWriter::create(QSqlDatabase db)
{
    const QVariant h = db.driver()->handle();
    if (db::engineOf(db) == db::Engine::SQLite) {
        // The Qt driver handle must hold a raw sqlite3 pointer; otherwise no native writer can be
        // built.
        if (qstrcmp(h.typeName(), "sqlite3*") != 0)
            throw Error(QStringLiteral("Conexão SQLite sem acesso nativo."));
        return std::make_unique<SqliteRowWriter>(*static_cast<sqlite3 *const *>(h.data()));
    }
    // Every engine other than SQLite gets the PostgreSQL writer.
    return std::make_unique<PostgresRowWriter>(postgresHandle(db));
}

} // namespace korva::demo
