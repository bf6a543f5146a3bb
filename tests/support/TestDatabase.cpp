/*
 * Gives tests a database per TestDatabase object, each connection registered under a unique Qt
 * name. SQLite gets a fresh temporary folder with the schema created in it. PostgreSQL uses one
 * database per test program, created on first use through the KORVA_TEST_PGCONN connection and
 * dropped at application shutdown. The first PostgreSQL TestDatabase installs the schema and
 * routines; later ones truncate the product's tables. runScalar carries every statement and throws
 * DatabaseError with the SQL appended. openStandby waits for a replica to replay the primary's
 * writes.
 */
#include "tests/support/TestDatabase.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "database/ConnInfo.h"
#include "database/Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace korva::test {

namespace {

// Atomic so names stay unique even when connections are opened from several threads; the first
// name is "korva-test-1".
std::atomic<int> connectionCounter{0};

QString nextConnectionName()
{
    return QStringLiteral("korva-test-%1").arg(++connectionCounter);
}

QString errorText(const QSqlError &e)
{
    // The server's own message when there is one, otherwise Qt's text.
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// With no values the SQL is executed directly; otherwise it is prepared and the values are bound
// by position, 0 onward. Any failure throws, with the SQL on a second line. With wantRow, the
// first column of the first row is returned, or an invalid QVariant when there is no row.
QVariant runScalar(QSqlDatabase db, const QString &sql, const QVariantList &values, bool wantRow)
{
    QSqlQuery q(db);
    bool ok = true;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (int i = 0; ok && i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ok = ok && q.exec();
    }
    if (!ok)
        throw DatabaseError(errorText(q.lastError()) + QStringLiteral("\n") + sql);
    if (wantRow && q.next())
        return q.value(0);
    return {};
}

// The PostgreSQL database of this test program, created once.
class ProgramDatabase
{
public:
    // Created on first use and kept until the program ends, so every PostgreSQL TestDatabase
    // shares one database.
    static ProgramDatabase &instance()
    {
        static ProgramDatabase db;
        return db;
    }

    QString conninfo()
    {
        // The database is created on the first call only; the empty string marks "not yet
        // created".
        if (m_conninfo.isEmpty())
            create();
        return m_conninfo;
    }
    // Set by the first TestDatabase after it installs the schema; later ones only truncate.
    bool prepared = false;

private:
    void create()
    {
        const db::ConnInfo admin = db::ConnInfo::parse(qEnvironmentVariable("KORVA_TEST_PGCONN"));
        // Process id, time in milliseconds modulo 100000000 and a random number below 1000000, so
        // concurrent runs pick different names.
        m_name = QStringLiteral("korva_t_%1_%2_%3")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                     .arg(QRandomGenerator::global()->bounded(1000000));
        runAdmin(admin, QStringLiteral("CREATE DATABASE %1").arg(m_name));
        db::ConnInfo mine = admin;
        // The same connection parameters as the admin connection, with only the database name
        // changed.
        mine.set(QStringLiteral("dbname"), m_name);
        m_conninfo = mine.toString();
        m_admin = admin.toString();
        // Dropped while Qt is still up, when the application object goes.
        qAddPostRoutine([] { ProgramDatabase::instance().drop(); });
    }

    void drop()
    {
        // Nothing to drop if the database was never created, or already dropped.
        if (m_name.isEmpty())
            return;
        try {
            // FORCE ends any connection still open on the database, so the drop does not wait on
            // one.
            runAdmin(db::ConnInfo::parse(m_admin),
                     QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (const Error &e) {
            // At shutdown a failed drop is only reported; throwing from the post routine would
            // abort the exit.
            qWarning("Could not drop the test database %s: %s", qPrintable(m_name),
                     qPrintable(e.message()));
        }
        m_name.clear();
    }

    // Runs one statement on a short-lived connection under a fresh name.
    static void runAdmin(const db::ConnInfo &info, const QString &sql)
    {
        const QString name = nextConnectionName();
        {
            QSqlDatabase db = db::openPostgres(info.toString(), name);
            QSqlQuery q(db);
            const bool ok = q.exec(sql);
            const QString error = errorText(q.lastError());
            // The query is released before the connection closes.
            q = QSqlQuery();
            db.close();
            if (!ok) {
                // The handle is cleared before removeDatabase, because the throw happens while the
                // scope still holds it.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                throw DatabaseError(error);
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    QString m_name;
    QString m_conninfo;
    QString m_admin;
};

QString allTablesList()
{
    QStringList names;
    for (const db::TableDef &t : db::productTables())
        names << t.schema.toLower() + QLatin1Char('.') + t.name;
    return names.join(QStringLiteral(", "));
}

} // namespace

// dir exists only on SQLite and conninfo only on PostgreSQL. extraConnections lists the names
// opened by openConnection and openStandby, removed with the main one in the destructor.
struct TestDatabase::Private
{
    std::unique_ptr<QTemporaryDir> dir;
    QString conninfo;
    QStringList extraConnections;
};

QString engineName(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
}

void addEngineRows()
{
    QTest::addColumn<korva::db::Engine>("engine");
    QTest::newRow("sqlite") << Engine::SQLite;
    QTest::newRow("postgres") << Engine::PostgreSQL;
}

bool TestDatabase::available(Engine engine)
{
    // SQLite needs nothing. PostgreSQL needs KORVA_TEST_PGCONN.
    return engine == Engine::SQLite || !qEnvironmentVariableIsEmpty("KORVA_TEST_PGCONN");
}

TestDatabase::TestDatabase(Engine engine, const QString &sqliteUser)
    : m_engine(engine), m_connectionName(nextConnectionName()), d(std::make_unique<Private>())
{
    if (engine == Engine::SQLite) {
        d->dir = std::make_unique<QTemporaryDir>();
        if (!d->dir->isValid())
            throw Error(QStringLiteral("Could not create a temporary folder"));
        m_user = sqliteUser;
        // CreateMissing creates the database files in the new folder; later connections open the
        // same files.
        QSqlDatabase db = db::openSqlite(d->dir->path(), m_connectionName, m_user,
                                         db::SqliteFiles::CreateMissing);
        db::createSchema(db);
        return;
    }
    if (!available(engine))
        throw Error(QStringLiteral("KORVA_TEST_PGCONN is not set"));
    ProgramDatabase &program = ProgramDatabase::instance();
    d->conninfo = program.conninfo();
    QSqlDatabase db = db::openPostgres(d->conninfo, m_connectionName);
    // Only the first instance in the program builds the schema. Later ones empty the product's
    // tables so each test starts from nothing. Tables outside that list keep their rows.
    if (!program.prepared) {
        db::createSchema(db);
        db::installRoutines(db);
        program.prepared = true;
    } else {
        runScalar(db, QStringLiteral("TRUNCATE %1").arg(allTablesList()), {}, false);
    }
    // The server's current user, so later grants and demo data refer to the role actually
    // connected.
    m_user = runScalar(db, QStringLiteral("SELECT current_user"), {}, true).toString();
}

TestDatabase::~TestDatabase()
{
    QStringList names = d->extraConnections;
    names << m_connectionName;
    for (const QString &name : names) {
        {
            // Looked up without opening, so a closed connection is not reopened just to be closed.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase TestDatabase::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlDatabase TestDatabase::openConnection()
{
    const QString name = nextConnectionName();
    // SQLite reuses the folder and files the constructor created. PostgreSQL reuses the program
    // database.
    QSqlDatabase db = m_engine == Engine::SQLite ? db::openSqlite(d->dir->path(), name, m_user)
                                                 : db::openPostgres(d->conninfo, name);
    d->extraConnections << name;
    return db;
}

bool TestDatabase::standbyAvailable()
{
    return !qEnvironmentVariableIsEmpty("KORVA_TEST_PGSTANDBY");
}

QSqlDatabase TestDatabase::openStandby()
{
    if (m_engine != Engine::PostgreSQL || !standbyAvailable())
        throw Error(QStringLiteral("KORVA_TEST_PGSTANDBY is not set"));
    // What the primary has written so far; the standby has it once it has
    // replayed up to there.
    const QString written =
        runScalar(connection(), QStringLiteral("SELECT pg_current_wal_insert_lsn()::text"), {},
                  true)
            .toString();
    // The standby's parameters with the primary's database name, since the standby replicates the
    // same database.
    db::ConnInfo info = db::ConnInfo::parse(qEnvironmentVariable("KORVA_TEST_PGSTANDBY"));
    info.set(QStringLiteral("dbname"),
             db::ConnInfo::parse(d->conninfo).value(QStringLiteral("dbname")));
    const QString name = nextConnectionName();
    QDeadlineTimer deadline(30000);
    // Polls every 50 ms for up to 30 s. The connection is reopened whenever it is missing or
    // closed, and errors are swallowed until the deadline.
    for (;;) {
        try {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (!db.isValid() || !db.isOpen()) {
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(name);
                db = db::openPostgres(info.toString(), name);
            }
            // True once the standby has replayed at least up to the position read from the
            // primary.
            if (runScalar(db, QStringLiteral("SELECT pg_last_wal_replay_lsn() >= ?::pg_lsn"),
                          {written}, true)
                    .toBool()) {
                // Registered only when caught up, so the destructor removes it with the others.
                d->extraConnections << name;
                return db;
            }
        } catch (const Error &) {
            // The database is not on the standby yet.
            if (deadline.hasExpired())
                throw;
        }
        if (deadline.hasExpired())
            throw Error(QStringLiteral("The standby did not catch up with the primary in 30 s"));
        QThread::msleep(50);
    }
}

QString TestDatabase::standbyConninfo()
{
    // Called only to wait until the standby has caught up; its connection stays registered.
    openStandby(); // caught up
    db::ConnInfo info = db::ConnInfo::parse(qEnvironmentVariable("KORVA_TEST_PGSTANDBY"));
    info.set(QStringLiteral("dbname"),
             db::ConnInfo::parse(d->conninfo).value(QStringLiteral("dbname")));
    return info.toString();
}

// SQLite yields two entries: the folder after "sqlite:" and the user. On PostgreSQL, user and
// password become their own entries, and the remaining parameters follow "postgres:" in the first
// entry.
QStringList TestDatabase::connectionParameters() const
{
    if (m_engine == Engine::SQLite)
        return {QStringLiteral("SERVER NAME=sqlite:") + d->dir->path(),
                QStringLiteral("USER NAME=") + m_user};
    db::ConnInfo info = db::ConnInfo::parse(d->conninfo);
    QStringList params{QStringLiteral("USER NAME=") + info.value(QStringLiteral("user"))};
    if (info.contains(QStringLiteral("password")))
        params << QStringLiteral("PASSWORD=") + info.value(QStringLiteral("password"));
    info.remove(QStringLiteral("user"));
    info.remove(QStringLiteral("password"));
    params.prepend(QStringLiteral("SERVER NAME=postgres:") + info.toString());
    return params;
}

QString TestDatabase::sqliteDir() const
{
    // Empty on PostgreSQL, which has no folder.
    return d->dir ? d->dir->path() : QString();
}

QString TestDatabase::postgresConninfo() const
{
    return d->conninfo;
}

void TestDatabase::exec(const QString &sql, const QVariantList &values) const
{
    runScalar(connection(), sql, values, false);
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &values) const
{
    return runScalar(connection(), sql, values, true);
}

int TestDatabase::handOverRowCount(const QSqlDatabase &db) const
{
    // An invalid database means "count on this object's own connection".
    korva::Query q(db.isValid() ? db : connection());
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM korva.korva_session"));
    q.open();
    return int(q.field(0).asInteger());
}

// The seed and CT-e count pass straight through. The demo is generated as this database's user.
korva::demo::DemoSummary TestDatabase::loadDemo(qint64 fleetCtes, quint64 seed) const
{
    korva::demo::DemoOptions options;
    options.ctes = fleetCtes;
    options.seed = seed;
    options.user = m_user;
    options.rolePassword = demoRolePassword();
    return korva::demo::generateDemo(connection(), options);
}

void TestDatabase::grantCompanies(const QList<int> &companies) const
{
    // One insert per company, each granting it to this database's user.
    for (int c : companies)
        exec(QStringLiteral(
                 "INSERT INTO korva.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?, ?)"),
             {m_user, c});
}

} // namespace korva::test
