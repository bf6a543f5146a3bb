/*
 * Turns a libpq result into Qt values the way Qt's PostgreSQL driver does. PostgresRows owns the
 * PGresult through a Deleter that clears it. Its constructor reads each column's type oid once and
 * maps it to a QMetaType. record() then describes the columns with their names, those types and
 * the oid as the SQL type. value() converts one cell's text by its column's type, using helpers
 * for floating-point and timestamp text.
 */
#include "core/PostgresRows.h"

#include "core/LibPq.h"
#include "core/PostgresTypes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QTime>

#include <cmath>
#include <limits>

namespace korva {

namespace {

// The value type Qt's PostgreSQL driver gives each column type.
QMetaType metaTypeOf(unsigned oid)
{
    // Any oid not listed here, text or json for example, comes back as a QString.
    switch (oid) {
    case pgtype::Bool:
        return QMetaType(QMetaType::Bool);
    case pgtype::Int8:
        return QMetaType(QMetaType::LongLong);
    case pgtype::Int2:
    case pgtype::Int4:
    case pgtype::Void:
    case pgtype::RegProc:
    case pgtype::Xid:
    case pgtype::Cid:
        return QMetaType(QMetaType::Int);
    case pgtype::Numeric:
    case pgtype::Float4:
    case pgtype::Float8:
        return QMetaType(QMetaType::Double);
    case pgtype::AbsTime:
    case pgtype::RelTime:
    case pgtype::Date:
        return QMetaType(QMetaType::QDate);
    case pgtype::Time:
    case pgtype::TimeTz:
        return QMetaType(QMetaType::QTime);
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return QMetaType(QMetaType::QDateTime);
    case pgtype::Bytea:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

QVariant doubleOf(const char *text)
{
    bool ok = false;
    const double value = QByteArray::fromRawData(text, qstrlen(text)).toDouble(&ok);
    if (ok)
        return value;
    if (qstricmp(text, "NaN") == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (qstricmp(text, "Infinity") == 0)
        return std::numeric_limits<double>::infinity();
    if (qstricmp(text, "-Infinity") == 0)
        return -std::numeric_limits<double>::infinity();
    return {};
}

QVariant dateTimeOf(const char *text)
{
    QString value = QString::fromLatin1(text);
    // Text shorter than a yyyy-MM-dd date cannot be a timestamp, so it gives a null QDateTime.
    if (value.size() < 10)
        return QDateTime();
    // "+03" as "+03:00", which ISO dates read.
    const QChar sign = value.at(value.size() - 3);
    // For example, text ending in "10:00:00+03" has '+' third from the end, so it becomes
    // "+03:00". An offset like "+05:30" has ':' there and is left as it is, and so is text with no
    // offset.
    if (sign == QLatin1Char('-') || sign == QLatin1Char('+'))
        value += QLatin1String(":00");
    return QDateTime::fromString(value, Qt::ISODate).toLocalTime();
}

} // namespace

void PostgresRows::Deleter::operator()(pg_result *result) const
{
    libpq().clear(result);
}

PostgresRows::PostgresRows() = default;
PostgresRows::~PostgresRows() = default;
PostgresRows::PostgresRows(PostgresRows &&) noexcept = default;
PostgresRows &PostgresRows::operator=(PostgresRows &&) noexcept = default;

PostgresRows::PostgresRows(pg_result *result) : m_result(result)
{
    // The oids and types are cached here so value() does not ask libpq for a column's type on
    // every cell.
    const int columns = libpq().nfields(result);
    m_oids.reserve(std::size_t(columns));
    m_types.reserve(std::size_t(columns));
    for (int i = 0; i < columns; ++i) {
        m_oids.push_back(libpq().ftype(result, i));
        m_types.push_back(metaTypeOf(m_oids.back()));
    }
}

int PostgresRows::size() const
{
    // A default-constructed or moved-from object counts as zero rows.
    return m_result ? libpq().ntuples(m_result.get()) : 0;
}

QSqlRecord PostgresRows::record() const
{
    QSqlRecord record;
    for (int i = 0; i < columnCount(); ++i) {
        QSqlField f(QString::fromUtf8(libpq().fname(m_result.get(), i)), m_types[std::size_t(i)]);
        f.setSqlType(int(m_oids[std::size_t(i)]));
        record.append(f);
    }
    return record;
}

QVariant PostgresRows::value(int row, int column) const
{
    // Only the column is range-checked. The row goes to libpq as given.
    if (!m_result || column < 0 || column >= columnCount())
        return {};
    const QMetaType type = m_types[std::size_t(column)];
    PGresult *r = m_result.get();
    if (libpq().getisnull(r, row, column))
        return QVariant(type, nullptr);
    const char *text = libpq().getvalue(r, row, column);
    switch (type.id()) {
    case QMetaType::Bool:
        // The server writes booleans as 't' or 'f'.
        return text[0] == 't';
    case QMetaType::QString:
        return QString::fromUtf8(text, libpq().getlength(r, row, column));
    case QMetaType::LongLong: {
        const QByteArray digits = QByteArray::fromRawData(text, qstrlen(text));
        // A non-negative int8 is read as unsigned: "42" gives qulonglong 42, while "-7" gives
        // qlonglong -7.
        return text[0] == '-' ? QVariant(digits.toLongLong()) : QVariant(digits.toULongLong());
    }
    case QMetaType::Int:
        return QByteArray::fromRawData(text, qstrlen(text)).toInt();
    case QMetaType::Double:
        return doubleOf(text);
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    case QMetaType::QDateTime:
        return dateTimeOf(text);
    case QMetaType::QByteArray: {
        std::size_t length = 0;
        unsigned char *bytes =
            libpq().unescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        const QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(length));
        libpq().freemem(bytes);
        return value;
    }
    default:
        return {};
    }
}

} // namespace korva
