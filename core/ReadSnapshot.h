#pragma once

#include <QSqlDatabase>

namespace korva {

// One consistent state of the database for everything read while it lives:
// the report, its bonus report, the trip bonuses, the statements per driver,
// the workbook and the comparison of one run all see the same rows, whatever
// other sessions commit meanwhile.
//  * PostgreSQL: a REPEATABLE READ READ ONLY transaction (a hot standby runs
//    it too) with lock_timeout at the bound, begun in one round trip. The
//    cursors of the queries live inside it. When the host already has a
//    transaction open on the connection, that one is used as it is.
//  * SQLite: one read transaction that takes the read locks of every
//    attached file at once, with the busy timeout at the bound (put back at
//    the end). Writers of other connections wait until it ends.
// Waits for another session's lock end with LockWaitError after
// lockWaitSeconds().
class ReadSnapshot
{
public:
    // Throws DatabaseError (LockWaitError) when the snapshot cannot be taken.
    explicit ReadSnapshot(const QSqlDatabase &connection);
    ~ReadSnapshot(); // ends the transaction; never throws
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    // True while a transaction of this snapshot is open.
    bool isOwn() const { return m_own; }

private:
    void beginPostgres();
    void beginSqlite();
    void endSqlite() noexcept;

    QSqlDatabase m_connection;
    bool m_own = false;
    bool m_sqlite = false;
    int m_previousBusyMs = -1;
};

} // namespace korva
