#include "core/PostgresCursor.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "core/PostgresPipeline.h"
#include "core/PostgresSettingStatements.h"

#include <atomic>
#include <utility>

namespace korva {

namespace {

std::atomic_int g_chunkRows{PostgresCursor::defaultChunkRows};
std::atomic_uint g_cursorCount{0};

} // namespace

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
    // Named after this copy of the code too: a process may hold two (a test
    // program and the module it loads), each with its own count, and a
    // cursor may stay open a while after its last row (see close()).
    static const QByteArray copy = QByteArray::number(quintptr(&g_cursorCount) >> 4, 36);
    const QByteArray name = "korva_rows_" + copy + "_" + QByteArray::number(++g_cursorCount);
    const QByteArray declare =
        "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + statement.toUtf8();
    PostgresSettingsScope::Settings planning = settings;
    planning.append({QStringLiteral("cursor_tuple_fraction"), QStringLiteral("1")});
    // A lock another session holds is waited for within the bound only.
    planning.append({QStringLiteral("lock_timeout"), QString::number(lockWaitSeconds() * 1000)});
    // The settings, the DECLARE, the first FETCH and the restore travel
    // together: one round trip. Outside a transaction the DECLARE's implicit
    // transaction ends before the FETCH (the cursor's rows are computed then,
    // under the settings); a DECLARE that fails undoes the settings with it,
    // and the restore then finds nothing to put back.
    const bool local = inTransaction(conn);
    const SettingStatement set = settingStatement(planning, local);
    const SettingStatement back = restoringStatement(planning, local);
    m_name = name;
    std::vector<PgResult> first;
    try {
        first = runPipeline(conn, {{set.text.toUtf8(), set.values, false, false},
                                   {declare, values, true, false},
                                   {fetchStatement(), {}, false, true},
                                   {back.text.toUtf8(), back.values, false, false}});
    } catch (...) {
        m_name.clear(); // a DECLARE that failed left no cursor; one that ran goes with its session
        throw;
    }
    m_first = PostgresRows(first.front().release());
}

PostgresCursor::~PostgresCursor()
{
    close();
}

QByteArray PostgresCursor::fetchStatement() const
{
    return "FETCH FORWARD " + QByteArray::number(m_chunkRows) + " FROM " + m_name;
}

void PostgresCursor::take(PostgresRows &chunk)
{
    m_exhausted = chunk.size() < m_chunkRows;
    if (m_exhausted)
        close();
}

PostgresRows PostgresCursor::fetch()
{
    if (!m_firstTaken) {
        m_firstTaken = true;
        PostgresRows chunk = std::move(m_first);
        take(chunk);
        return chunk;
    }
    if (m_name.isEmpty() || m_exhausted) {
        close();
        return {};
    }
    m_firstOnly = false;
    PostgresRows chunk(runStatement(postgresHandle(m_connection), fetchStatement()).release());
    take(chunk);
    return chunk;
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
        const auto atCommit = snapshotCloses().find(conn);
        switch (libpq().transactionStatus(conn)) {
        case PQTRANS_INTRANS:
            if (atCommit != snapshotCloses().end()) {
                // Closed just before the snapshot's COMMIT (so the COMMIT
                // keeps none of its rows): no round trip now.
                atCommit->append(name);
                break;
            }
            runStatement(conn, "CLOSE " + name);
            break;
        case PQTRANS_IDLE:
            // A result read whole with the declaration (a look-up's) is
            // small: it waits for the next cursor's round trip. A larger one
            // does not stay kept on the server until then.
            if (m_exhausted && m_firstOnly) {
                closeWhenIdle(conn, name);
                break;
            }
            runStatement(conn, "CLOSE " + name);
            break;
        case PQTRANS_INERROR:
            closeWhenIdle(conn, name);
            break;
        default: // the connection is gone or busy: the server drops the cursor with the session
            break;
        }
    } catch (...) {
        // no native connection any more, or the CLOSE failed: nothing is left to close
    }
}

} // namespace korva
