#include "core/PostgresCursor.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "core/PostgresSettingStatements.h"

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
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQnfields) nfields = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
    // Pipeline mode (libpq 14 and later); without it each statement is a
    // round trip of its own.
    decltype(&PQenterPipelineMode) enterPipelineMode = nullptr;
    decltype(&PQexitPipelineMode) exitPipelineMode = nullptr;
    decltype(&PQpipelineSync) pipelineSync = nullptr;
    decltype(&PQsendQueryParams) sendQueryParams = nullptr;
    decltype(&PQgetResult) getResult = nullptr;

    bool loaded() const { return clear != nullptr; }
    bool pipelines() const
    {
        return enterPipelineMode && exitPipelineMode && pipelineSync && sendQueryParams &&
               getResult;
    }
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
        resolve(library, "PQntuples", r.ntuples);
        resolve(library, "PQnfields", r.nfields);
        resolve(library, "PQgetisnull", r.getisnull);
        resolve(library, "PQgetvalue", r.getvalue);
        resolve(library, "PQresultErrorMessage", r.resultErrorMessage);
        resolve(library, "PQenterPipelineMode", r.enterPipelineMode);
        resolve(library, "PQexitPipelineMode", r.exitPipelineMode);
        resolve(library, "PQpipelineSync", r.pipelineSync);
        resolve(library, "PQsendQueryParams", r.sendQueryParams);
        resolve(library, "PQgetResult", r.getResult);
        const bool complete = r.status && r.transactionStatus && r.errorMessage && r.exec &&
                              r.execParams && r.resultStatus && r.resultErrorField && r.ntuples &&
                              r.nfields && r.getisnull && r.getvalue && r.resultErrorMessage &&
                              r.clear;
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

// Connections in a snapshot's transaction (ReadSnapshot), with the cursors
// read to their end there: they are closed with the transaction's COMMIT.
QHash<pg_conn *, QList<QByteArray>> &closesAtCommit()
{
    static QHash<pg_conn *, QList<QByteArray>> atCommit;
    return atCommit;
}

struct ResultDeleter
{
    void operator()(PGresult *r) const { libpq().clear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Throws the error of a failed statement in the words Qt's driver gives
// (the server's message and the SQLSTATE), so messages read the same
// whichever path ran it.
[[noreturn]] void throwError(pg_conn *conn, const PGresult *result)
{
    const char *message = result ? libpq().resultErrorMessage(result) : "";
    QString text = QString::fromUtf8(*message ? message : libpq().errorMessage(conn)).trimmed();
    const char *state = result ? libpq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state)
        text += QStringLiteral("(%1)").arg(QLatin1String(state));
    throwStatementError(text, QLatin1String(state), true, libpq().status(conn) != CONNECTION_OK);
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

// Runs a statement that returns no rows; false when it fails.
bool run(pg_conn *conn, const QByteArray &statement)
{
    const Result r(libpq().exec(conn, statement.constData()));
    return libpq().resultStatus(r.get()) == PGRES_COMMAND_OK;
}

// Values bound to $1, $2, ... as libpq takes them.
class BoundValues
{
public:
    explicit BoundValues(const QVariantList &values)
    {
        m_parameters.reserve(std::size_t(values.size()));
        for (const QVariant &v : values)
            m_parameters.push_back(parameterOf(v));
        for (const Parameter &p : m_parameters) {
            m_data.push_back(p.null ? nullptr : p.data.constData());
            m_lengths.push_back(int(p.data.size()));
            m_formats.push_back(p.binary ? 1 : 0);
        }
    }
    int count() const { return int(m_parameters.size()); }
    const char *const *data() const { return m_data.data(); }
    const int *lengths() const { return m_lengths.data(); }
    const int *formats() const { return m_formats.data(); }

private:
    std::vector<Parameter> m_parameters;
    std::vector<const char *> m_data;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

bool succeeded(const PGresult *r)
{
    const ExecStatusType status = libpq().resultStatus(r);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Runs `statement` with `values` bound to $1, $2, ... as an unnamed
// statement: one round trip. Throws DatabaseError.
Result runParams(pg_conn *conn, const QByteArray &statement, const QVariantList &values)
{
    const BoundValues bound(values);
    // Without values the simple protocol runs it, which takes several
    // statements in one round trip too.
    Result r(values.isEmpty()
                 ? libpq().exec(conn, statement.constData())
                 : libpq().execParams(conn, statement.constData(), bound.count(), nullptr,
                                      bound.data(), bound.lengths(), bound.formats(), 0));
    if (!succeeded(r.get()))
        throwError(conn, r.get());
    return r;
}

struct Step
{
    QByteArray statement;
    QVariantList values;
    bool syncAfter = false; // ends the implicit transaction of the steps so far
};

// Reads up to the next sync point; true when it came. A WITH HOLD cursor is
// computed when its implicit transaction ends, so its statement's error
// comes here, before the sync's own result.
bool readSync(pg_conn *conn, Result *failure)
{
    for (int nulls = 0;;) {
        Result r(libpq().getResult(conn));
        if (!r) {
            if (++nulls > 2 || libpq().status(conn) != CONNECTION_OK)
                return false;
            continue;
        }
        if (libpq().resultStatus(r.get()) == PGRES_PIPELINE_SYNC)
            return true;
        if (!*failure && !succeeded(r.get()))
            *failure = std::move(r);
    }
}

// Runs the steps in order in one round trip (pipeline mode). Up to a sync
// point they run as one implicit transaction unless a transaction is open,
// so a step that fails undoes the ones before it. Throws the first
// failure's DatabaseError.
void runSteps(pg_conn *conn, const std::vector<Step> &steps)
{
    if (!libpq().pipelines() || !libpq().enterPipelineMode(conn)) {
        for (const Step &step : steps)
            runParams(conn, step.statement, step.values);
        return;
    }
    bool sent = true;
    for (const Step &step : steps) {
        const BoundValues bound(step.values);
        sent = sent &&
               libpq().sendQueryParams(conn, step.statement.constData(), bound.count(), nullptr,
                                       bound.data(), bound.lengths(), bound.formats(), 0) == 1;
        if (step.syncAfter)
            sent = sent && libpq().pipelineSync(conn) == 1;
    }
    sent = sent && libpq().pipelineSync(conn) == 1;
    Result failure;
    bool lost = !sent;
    // Each step's result, then a null; a sync point's result where one was asked for.
    for (std::size_t i = 0; !lost && i < steps.size(); ++i) {
        while (PGresult *raw = libpq().getResult(conn)) {
            Result r(raw);
            if (!failure && !succeeded(raw) && libpq().resultStatus(raw) != PGRES_PIPELINE_ABORTED)
                failure = std::move(r);
        }
        if (steps[i].syncAfter)
            lost = !readSync(conn, &failure);
    }
    lost = lost || !readSync(conn, &failure);
    libpq().exitPipelineMode(conn);
    if (lost && !failure)
        throwError(conn, nullptr);
    if (failure)
        throwError(conn, failure.get());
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
        throw ConnectionLostError(
            PostgresCursor::tr("A conexão com o banco de dados foi perdida."));
    return conn;
}

bool postgresConnectionLost(const QSqlDatabase &connection) noexcept
{
    try {
        postgresHandle(connection);
        return false;
    } catch (const ConnectionLostError &) {
        return true;
    } catch (...) {
        return false;
    }
}

QVariantList postgresExec(const QSqlDatabase &connection, const QString &statement,
                          const QVariantList &values)
{
    pg_conn *conn = postgresHandle(connection);
    const Result r = runParams(conn, statement.toUtf8(), values);
    QVariantList row;
    if (libpq().resultStatus(r.get()) != PGRES_TUPLES_OK || libpq().ntuples(r.get()) == 0)
        return row;
    for (int i = 0; i < libpq().nfields(r.get()); ++i)
        row << (libpq().getisnull(r.get(), 0, i)
                    ? QVariant()
                    : QVariant(QString::fromUtf8(libpq().getvalue(r.get(), 0, i))));
    return row;
}

void postgresBeginSnapshot(const QSqlDatabase &connection, const QString &begin)
{
    pg_conn *conn = postgresHandle(connection);
    runParams(conn, begin.toUtf8(), {});
    closesAtCommit().insert(conn, {});
}

void postgresEndSnapshot(const QSqlDatabase &connection) noexcept
{
    try {
        pg_conn *conn = postgresHandle(connection);
        QByteArray end;
        for (const QByteArray &name : closesAtCommit().take(conn))
            end += "CLOSE " + name + "; ";
        // Read only: a failed transaction ends the same way.
        end += libpq().transactionStatus(conn) == PQTRANS_INERROR ? "ROLLBACK" : "COMMIT";
        run(conn, end);
    } catch (...) {
        // The connection is gone: the server ended the transaction with it.
    }
}

PostgresTransaction postgresTransaction(const QSqlDatabase &connection)
{
    switch (libpq().transactionStatus(postgresHandle(connection))) {
    case PQTRANS_IDLE:
        return PostgresTransaction::Idle;
    case PQTRANS_INTRANS:
        return PostgresTransaction::Open;
    case PQTRANS_INERROR:
        return PostgresTransaction::Failed;
    default:
        return PostgresTransaction::Unknown;
    }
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

    const QByteArray name = "korva_rows_" + QByteArray::number(++g_cursorCount);
    const QByteArray declare =
        "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + statement.toUtf8();
    PostgresSettingsScope::Settings planning = settings;
    planning.append({QStringLiteral("cursor_tuple_fraction"), QStringLiteral("1")});
    // A lock another session holds is waited for within the bound only.
    planning.append({QStringLiteral("lock_timeout"), QString::number(lockWaitSeconds() * 1000)});
    // The settings, the DECLARE and the restore travel together: one round
    // trip. Outside a transaction the DECLARE's implicit transaction ends
    // before the restore (the cursor's rows are computed then, under the
    // settings); a DECLARE that fails undoes the settings with it, and the
    // restore then finds nothing to put back.
    const bool local = libpq().transactionStatus(conn) != PQTRANS_IDLE;
    const SettingStatement set = settingStatement(planning, local);
    const SettingStatement back = restoringStatement(planning, local);
    runSteps(conn, {{set.text.toUtf8(), set.values, false},
                    {declare, values, true},
                    {back.text.toUtf8(), back.values, false}});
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
        throwStatementError(m_connection, rows.lastError());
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
        const auto atCommit = closesAtCommit().find(conn);
        switch (libpq().transactionStatus(conn)) {
        case PQTRANS_INTRANS:
            if (m_exhausted && atCommit != closesAtCommit().end()) {
                // Nothing is left to keep at the COMMIT, which closes it: no round trip now.
                atCommit->append(name);
                break;
            }
            run(conn, "CLOSE " + name);
            break;
        case PQTRANS_IDLE:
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
