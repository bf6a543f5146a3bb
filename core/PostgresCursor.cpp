#include "core/PostgresCursor.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTime>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <vector>

namespace korva {

namespace {

// The libpq that Qt's PostgreSQL driver loaded, found at run time. The module
// does not link libpq itself: a process on SQLite then never loads it (with
// its TLS and Kerberos libraries, some 6 MB), and a connection is always
// driven by the very library that made it.
struct LibPq
{
    decltype(&PQstatus) status = nullptr;
    decltype(&PQtransactionStatus) transactionStatus = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQexec) exec = nullptr;
    decltype(&PQexecParams) execParams = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQresultErrorField) resultErrorField = nullptr;
    decltype(&PQclear) clear = nullptr;

    bool loaded() const { return clear != nullptr; }
};

template <typename F> void resolve(void *library, const char *name, F &function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
}

const LibPq &libpq()
{
    static const LibPq pq = [] {
        LibPq r;
        void *library = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return r;
        resolve(library, "PQstatus", r.status);
        resolve(library, "PQtransactionStatus", r.transactionStatus);
        resolve(library, "PQerrorMessage", r.errorMessage);
        resolve(library, "PQexec", r.exec);
        resolve(library, "PQexecParams", r.execParams);
        resolve(library, "PQresultStatus", r.resultStatus);
        resolve(library, "PQresultErrorField", r.resultErrorField);
        resolve(library, "PQclear", r.clear);
        const bool complete = r.status && r.transactionStatus && r.errorMessage && r.exec &&
                              r.execParams && r.resultStatus && r.resultErrorField && r.clear;
        return complete ? r : LibPq{};
    }();
    return pq;
}

std::atomic_int g_chunkRows{PostgresCursor::defaultChunkRows};
std::atomic_uint g_cursorCount{0};

// Cursors whose CLOSE had to wait for the host to end a failed transaction,
// by connection. Everything here runs on the thread of the connections.
QHash<pg_conn *, QList<QByteArray>> &closesLeft()
{
    static QHash<pg_conn *, QList<QByteArray>> left;
    return left;
}

struct ResultDeleter
{
    void operator()(PGresult *r) const { libpq().clear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The text Qt's driver gives for a failed statement (the server's message
// and the SQLSTATE), so messages read the same whichever path ran it.
QString errorText(pg_conn *conn, const PGresult *result)
{
    QString text = QString::fromUtf8(libpq().errorMessage(conn));
    if (result) {
        if (const char *state = libpq().resultErrorField(result, PG_DIAG_SQLSTATE))
            text += QStringLiteral("(%1)").arg(QLatin1String(state));
    }
    return text.trimmed();
}

// A bound value as the server reads a parameter of unknown type: text (or
// the raw bytes of a byte array).
struct Parameter
{
    QByteArray data;
    bool null = false;
    bool binary = false;
};

Parameter parameterOf(const QVariant &v)
{
    Parameter p;
    if (!v.isValid() || v.isNull()) {
        p.null = true;
        return p;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        p.data = v.toBool() ? "true" : "false";
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        p.data = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::QDate:
        p.data = v.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QTime:
        p.data = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QByteArray:
        p.data = v.toByteArray();
        p.binary = true;
        break;
    default:
        p.data = v.toString().toUtf8();
        break;
    }
    return p;
}

// Runs a statement that returns no rows; false with `error` set when it fails.
bool run(pg_conn *conn, const QByteArray &statement, QString *error = nullptr)
{
    const Result r(libpq().exec(conn, statement.constData()));
    const bool ok = libpq().resultStatus(r.get()) == PGRES_COMMAND_OK;
    if (!ok && error)
        *error = errorText(conn, r.get());
    return ok;
}

void runClosesLeft(pg_conn *conn)
{
    auto it = closesLeft().find(conn);
    if (it == closesLeft().end() || libpq().transactionStatus(conn) != PQTRANS_IDLE)
        return;
    // Outside a transaction a CLOSE of a cursor the rollback already dropped
    // fails harmlessly.
    for (const QByteArray &name : std::as_const(*it))
        run(conn, "CLOSE " + name);
    closesLeft().erase(it);
}

} // namespace

pg_conn *postgresHandle(const QSqlDatabase &connection)
{
    const QVariant h = connection.driver() ? connection.driver()->handle() : QVariant();
    // PGconn is a typedef of struct pg_conn; Qt names the pointer after either.
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
        throw DatabaseError(PostgresCursor::tr("Conexão PostgreSQL sem acesso nativo (%1).")
                                .arg(QLatin1String(h.typeName())));
    if (!libpq().loaded())
        throw DatabaseError(
            PostgresCursor::tr("A biblioteca libpq do driver PostgreSQL não está carregada."));
    pg_conn *conn = *static_cast<PGconn *const *>(h.data());
    if (!conn || libpq().status(conn) != CONNECTION_OK)
        throw DatabaseError(PostgresCursor::tr("Conexão PostgreSQL fechada."));
    return conn;
}

void PostgresCursor::setChunkRows(int rows)
{
    g_chunkRows = rows > 0 ? rows : defaultChunkRows;
}

int PostgresCursor::chunkRows()
{
    return g_chunkRows;
}

PostgresCursor::PostgresCursor(const QSqlDatabase &connection, const QString &statement,
                               const QVariantList &values,
                               const PostgresSettingsScope::Settings &settings)
    : m_connection(connection), m_chunkRows(g_chunkRows)
{
    pg_conn *conn = postgresHandle(m_connection);
    runClosesLeft(conn);

    std::vector<Parameter> parameters;
    parameters.reserve(std::size_t(values.size()));
    for (const QVariant &v : values)
        parameters.push_back(parameterOf(v));
    std::vector<const char *> data;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Parameter &p : parameters) {
        data.push_back(p.null ? nullptr : p.data.constData());
        lengths.push_back(int(p.data.size()));
        formats.push_back(p.binary ? 1 : 0);
    }

    const QByteArray name = "korva_rows_" + QByteArray::number(++g_cursorCount);
    const QByteArray declare =
        "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + statement.toUtf8();
    PostgresSettingsScope::Settings planning = settings;
    planning.append({QStringLiteral("cursor_tuple_fraction"), QStringLiteral("1")});
    {
        const PostgresSettingsScope scope(m_connection, planning);
        const Result r(libpq().execParams(conn, declare.constData(), int(parameters.size()),
                                          nullptr, data.data(), lengths.data(), formats.data(), 0));
        if (libpq().resultStatus(r.get()) != PGRES_COMMAND_OK)
            throw DatabaseError(errorText(conn, r.get()));
    }
    m_name = name;
}

PostgresCursor::~PostgresCursor()
{
    close();
}

bool PostgresCursor::fetch(QSqlQuery &rows)
{
    if (m_name.isEmpty() || m_exhausted) {
        close();
        return false;
    }
    rows.setForwardOnly(false); // the chunk is read whole, so the connection is free after it
    if (!rows.exec(QStringLiteral("FETCH FORWARD %1 FROM %2")
                       .arg(m_chunkRows)
                       .arg(QString::fromLatin1(m_name))))
        throw DatabaseError(DatabaseError::textOf(rows.lastError()));
    const int count = rows.size();
    m_exhausted = count < m_chunkRows;
    if (m_exhausted)
        close();
    return count > 0;
}

void PostgresCursor::close() noexcept
{
    if (m_name.isEmpty())
        return;
    const QByteArray name = std::exchange(m_name, QByteArray());
    try {
        if (!m_connection.isOpen())
            return;
        pg_conn *conn = postgresHandle(m_connection);
        switch (libpq().transactionStatus(conn)) {
        case PQTRANS_IDLE:
        case PQTRANS_INTRANS:
            run(conn, "CLOSE " + name);
            break;
        case PQTRANS_INERROR:
            closesLeft()[conn].append(name);
            break;
        default: // the connection is gone or busy: the server drops the cursor with the session
            break;
        }
    } catch (...) {
        // no native connection any more: nothing is left to close
    }
}

} // namespace korva
