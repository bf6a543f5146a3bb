#include "core/PostgresPipeline.h"

#include "core/DatabaseFailure.h"
#include "core/DatabaseWait.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>

#include <poll.h>

namespace korva {

namespace {

// Cursors to close at the next pipeline outside a transaction, by
// connection. Everything here runs on the thread of the connections.
QHash<pg_conn *, QList<QByteArray>> &closesLeft()
{
    static QHash<pg_conn *, QList<QByteArray>> left;
    return left;
}

// Transactions to begin with the next statement, by connection.
QHash<pg_conn *, QList<QByteArray>> &beginsLeft()
{
    static QHash<pg_conn *, QList<QByteArray>> left;
    return left;
}

// The statements that begin a connection's pending transaction, taken to
// go first in the next round trip; none when the connection has a
// transaction open by then (the host began one meanwhile): that one is used
// as it is, and no snapshot of ours ends it.
QList<QByteArray> takeBegin(pg_conn *conn)
{
    QList<QByteArray> begin = beginsLeft().take(conn);
    if (!begin.isEmpty() && libpq().transactionStatus(conn) != PQTRANS_IDLE) {
        snapshotCloses().remove(conn);
        begin.clear();
    }
    return begin;
}

// A bound value as the server reads a parameter of unknown type: text (or
// the raw bytes of a byte array), as Qt's prepared statements send them, so
// the server infers each one's type from the statement.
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
    bool send(pg_conn *conn, const QByteArray &statement) const
    {
        return libpq().sendQueryParams(conn, statement.constData(), int(m_parameters.size()),
                                       nullptr, m_data.data(), m_lengths.data(), m_formats.data(),
                                       0) == 1;
    }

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

bool isCancelled(const PGresult *r)
{
    const char *state = r ? libpq().resultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return state && qstrcmp(state, "57014") == 0; // query_canceled
}

// Waits for the server's answers on one connection. Without a
// DatabaseWaitScope libpq simply blocks in PQgetResult; with one, the wait
// polls the socket and asks the handler in between, and sends the server a
// cancel request once the handler no longer wants the wait.
class ServerWait
{
public:
    explicit ServerWait(pg_conn *conn) : m_conn(conn), m_handler(DatabaseWaitScope::current())
    {
        m_waited.start();
    }
    ~ServerWait()
    {
        if (m_asked)
            m_handler->waitOver();
    }
    ServerWait(const ServerWait &) = delete;
    ServerWait &operator=(const ServerWait &) = delete;

    // The next result, or null at the end of a statement's results.
    PgResult next()
    {
        while (m_handler && libpq().isBusy(m_conn)) {
            pollfd socket{libpq().socket(m_conn), POLLIN, 0};
            if (::poll(&socket, 1, 100) != 0 && !libpq().consumeInput(m_conn))
                break; // the connection failed: PQgetResult says how
            if (libpq().isBusy(m_conn) && !m_cancelSent) {
                m_asked = true;
                if (!m_handler->stillWaiting(int(m_waited.elapsed())))
                    cancel();
            }
        }
        return PgResult(libpq().getResult(m_conn));
    }
    bool cancelSent() const { return m_cancelSent; }

private:
    void cancel()
    {
        m_cancelSent = true;
        if (PGcancel *request = libpq().getCancel(m_conn)) {
            char reason[256];
            libpq().cancel(request, reason, int(sizeof reason));
            libpq().freeCancel(request);
        }
    }

    pg_conn *m_conn;
    DatabaseWaitHandler *m_handler;
    QElapsedTimer m_waited;
    bool m_asked = false;
    bool m_cancelSent = false;
};

// Reads up to the next sync point; true when it came. A WITH HOLD cursor is
// computed when its implicit transaction ends, so its statement's error
// comes here, before the sync's own result.
bool readSync(ServerWait &wait, pg_conn *conn, PgResult *failure)
{
    for (int nulls = 0;;) {
        PgResult r = wait.next();
        if (!r) {
            if (++nulls > 2 || libpq().status(conn) != CONNECTION_OK)
                return false;
            continue;
        }
        if (libpq().resultStatus(r.get()) == PGRES_PIPELINE_SYNC)
            return true;
        if (failure && !*failure && !succeeded(r.get()))
            *failure = std::move(r);
    }
}

// The steps one at a time, where libpq has no pipeline mode.
std::vector<PgResult> runOneByOne(pg_conn *conn, const QList<QByteArray> &closes,
                                  const std::vector<PipelineStep> &steps)
{
    for (const QByteArray &cursor : closes) {
        try {
            runStatement(conn, "CLOSE " + cursor);
        } catch (const DatabaseError &) {
            // dropped already by a rollback
        }
    }
    std::vector<PgResult> kept;
    for (const PipelineStep &step : steps) {
        PgResult r = runStatement(conn, step.statement, step.values);
        if (step.keepResult)
            kept.push_back(std::move(r));
    }
    return kept;
}

} // namespace

void throwPostgresError(pg_conn *conn, const PGresult *result, bool cancelled)
{
    if (cancelled && isCancelled(result))
        throw StatementCancelledError(
            QCoreApplication::translate("korva::DatabaseFailure", "A consulta foi cancelada."));
    const char *message = result ? libpq().resultErrorMessage(result) : "";
    QString text = QString::fromUtf8(*message ? message : libpq().errorMessage(conn)).trimmed();
    const char *state = result ? libpq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state)
        text += QStringLiteral("(%1)").arg(QLatin1String(state));
    throwStatementError(text, QLatin1String(state), true, libpq().status(conn) != CONNECTION_OK);
}

PgResult runStatement(pg_conn *conn, const QByteArray &statement, const QVariantList &values)
{
    if (beginsLeft().contains(conn)) {
        if (!values.isEmpty())
            return std::move(runPipeline(conn, {{statement, values, false, true}}).front());
        QByteArray begun;
        for (const QByteArray &b : takeBegin(conn))
            begun += b + "; ";
        return runStatement(conn, begun + statement);
    }
    const BoundValues bound(values);
    // Without values the simple protocol runs it, which takes several
    // statements in one round trip too.
    const bool sent = values.isEmpty() ? libpq().sendQuery(conn, statement.constData()) == 1
                                       : bound.send(conn, statement);
    if (!sent)
        throwPostgresError(conn, nullptr);
    ServerWait wait(conn);
    PgResult last;
    PgResult failure;
    while (PgResult r = wait.next()) {
        if (!failure && !succeeded(r.get()))
            failure = std::move(r);
        else
            last = std::move(r);
    }
    if (failure || !last)
        throwPostgresError(conn, failure.get(), wait.cancelSent());
    return last;
}

std::vector<PgResult> runPipeline(pg_conn *conn, const std::vector<PipelineStep> &steps)
{
    QList<QByteArray> closes;
    if (libpq().transactionStatus(conn) == PQTRANS_IDLE)
        closes = closesLeft().take(conn);
    std::vector<PipelineStep> all;
    for (const QByteArray &b : takeBegin(conn))
        all.push_back({b, {}, false, false});
    all.insert(all.end(), steps.begin(), steps.end());
    if (!libpq().pipelines() || !libpq().enterPipelineMode(conn))
        return runOneByOne(conn, closes, all);
    bool sent = true;
    for (const QByteArray &cursor : std::as_const(closes))
        sent = sent && BoundValues({}).send(conn, "CLOSE " + cursor);
    if (!closes.isEmpty())
        sent = sent && libpq().pipelineSync(conn) == 1;
    for (const PipelineStep &step : all) {
        sent = sent && BoundValues(step.values).send(conn, step.statement);
        if (step.syncAfter)
            sent = sent && libpq().pipelineSync(conn) == 1;
    }
    sent = sent && libpq().pipelineSync(conn) == 1;

    ServerWait wait(conn);
    std::vector<PgResult> kept;
    PgResult failure;
    bool lost = !sent;
    if (!lost && !closes.isEmpty()) {
        // A cursor the server has dropped already (a rolled back
        // transaction had declared it) fails harmlessly here.
        for (qsizetype i = 0; i < closes.size(); ++i)
            while (wait.next()) {
            }
        lost = !readSync(wait, conn, nullptr);
    }
    // Each step's result, then a null; a sync point's result where one was asked for.
    for (std::size_t i = 0; !lost && i < all.size(); ++i) {
        PgResult stepResult;
        while (PgResult r = wait.next()) {
            const ExecStatusType status = libpq().resultStatus(r.get());
            if (!failure && !succeeded(r.get()) && status != PGRES_PIPELINE_ABORTED)
                failure = std::move(r);
            else
                stepResult = std::move(r);
        }
        if (all[i].keepResult)
            kept.push_back(std::move(stepResult));
        if (all[i].syncAfter)
            lost = !readSync(wait, conn, &failure);
    }
    lost = lost || !readSync(wait, conn, &failure);
    libpq().exitPipelineMode(conn);
    if (lost && !failure)
        throwPostgresError(conn, nullptr);
    if (failure)
        throwPostgresError(conn, failure.get(), wait.cancelSent());
    return kept;
}

void closeWhenIdle(pg_conn *conn, const QByteArray &cursor)
{
    closesLeft()[conn].append(cursor);
}

void beginWithNextStatement(pg_conn *conn, const QList<QByteArray> &begin)
{
    beginsLeft().insert(conn, begin);
}

bool takeTransactionBegin(pg_conn *conn)
{
    return beginsLeft().remove(conn) > 0;
}

bool inTransaction(pg_conn *conn)
{
    return libpq().transactionStatus(conn) != PQTRANS_IDLE || beginsLeft().contains(conn);
}

QHash<pg_conn *, QList<QByteArray>> &snapshotCloses()
{
    static QHash<pg_conn *, QList<QByteArray>> atCommit;
    return atCommit;
}

} // namespace korva
