/*
 * Opens the product database on SQLite or PostgreSQL and creates or installs its objects.
 * openConnection registers a named Qt connection, runs an engine-specific setup lambda on it, and
 * unregisters the name again if setup throws. openFromParameters reads SERVER NAME to choose the
 * engine; for PostgreSQL it routes the connection string through ConnInfo into openPostgres. The
 * create and install functions pass their DDL lists to execAll inside inTransaction, so a failing
 * statement rolls back its whole batch and reports which statement failed. Every driver failure
 * becomes a DatabaseError.
 */
#include "database/Database.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "database/ConnInfo.h"
#include "database/PostgresRoutines.h"
#include "database/RoutineRules.h"
#include "database/Schema.h"
#include "database/SqliteRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace korva::db {

namespace {

// The messages of opening a database, under the namespace's name as their context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(korva::db)
};

// With no values the statement runs directly. Otherwise it is prepared and bound by position, so
// the i-th '?' takes values[i]. Prepare and exec failures both go to throwStatementError, which is
// given the connection as well as the error.
void exec(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    if (values.isEmpty()) {
        if (!q.exec(sql))
            throwStatementError(db, q.lastError());
        return;
    }
    if (!q.prepare(sql))
        throwStatementError(db, q.lastError());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throwStatementError(db, q.lastError());
}

// Stops at the first failing statement. The rethrown message appends that statement on a new line
// in parentheses, with whitespace collapsed and cut to 120 characters. Earlier statements are not
// undone here; callers wrap this in inTransaction for that.
void execAll(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &s : statements) {
        try {
            exec(db, s);
        } catch (const DatabaseError &e) {
            throw DatabaseError(
                QStringLiteral("%1\n(%2)").arg(e.message(), s.simplified().left(120)));
        }
    }
}

// QSqlDatabase::addDatabase replaces an existing connection of the same name, so a clash is
// refused before anything is added.
void requireFreeName(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName))
        throw DatabaseError(Texts::tr("Já existe uma conexão de banco de dados chamada \"%1\".")
                                .arg(connectionName));
}

// Adds the connection, lets `setup` open and prepare it, and on any failure
// removes it again (after every handle to it is gone) before throwing.
template <typename Setup>
QSqlDatabase openConnection(const QString &driver, const QString &connectionName, Setup setup)
{
    requireFreeName(connectionName);
    // Carries the message out of the block, so the error is thrown only after db has gone out of
    // scope.
    QString failure;
    {
        // Declared inside the block so this handle is destroyed before removeDatabase runs; Qt
        // cannot cleanly remove a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        try {
            if (!db.isValid())
                throw DatabaseError(Texts::tr("O driver %1 do Qt não está instalado.").arg(driver));
            setup(db);
        } catch (const DatabaseError &e) {
            failure = e.message();
            db.close();
        }
    }
    if (!failure.isEmpty()) {
        QSqlDatabase::removeDatabase(connectionName);
        throw DatabaseError(failure);
    }
    // The false argument returns the registered connection without opening it again; setup has
    // already opened it.
    return QSqlDatabase::database(connectionName, false);
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    // Qt's SQLite driver exposes its native connection as a QVariant holding a sqlite3 pointer.
    // The type name is checked so any other handle yields nullptr rather than a bad cast.
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.data());
}

void beginTransaction(QSqlDatabase &db)
{
    if (!db.transaction())
        throw DatabaseError(DatabaseError::textOf(db.lastError()));
}

void commitTransaction(QSqlDatabase &db)
{
    if (!db.commit())
        throw DatabaseError(DatabaseError::textOf(db.lastError()));
}

template <typename Work> void inTransaction(QSqlDatabase &db, Work work)
{
    // Any exception type, not only DatabaseError, rolls back and is rethrown unchanged. A failed
    // commit throws without a rollback here. SET LOCAL ends with the transaction, so the quieter
    // message level does not outlast it.
    beginTransaction(db);
    try {
        // "already exists, skipping" and the like are no news here.
        if (engineOf(db) == Engine::PostgreSQL)
            exec(db, QStringLiteral("SET LOCAL client_min_messages = warning"));
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    commitTransaction(db);
}

// A current role with no row in pg_roles counts as not a superuser. installRoutines uses the
// answer to pick its DDL.
bool isSuperuser(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user")))
        throw DatabaseError(DatabaseError::textOf(q.lastError()));
    return q.next() && q.value(0).toBool();
}

// A host that writes into the file's korva.korva_session with its own SQL
// reaches the connection's own table through a temporary trigger (a
// read-only file refuses that write); see handOverDdl in Schema.cpp.
void redirectHandOverDoorway(QSqlDatabase &db)
{
    // A TEMP trigger belongs to this connection only. RAISE(IGNORE) drops the original insert into
    // the file's table, so the row lands only in the in-memory main.korva_session. IF NOT EXISTS
    // lets both createHandOverTable and createTables call this on the same connection.
    exec(db, QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS korva_session_redireciona "
                            "BEFORE INSERT ON korva.korva_session BEGIN "
                            "INSERT INTO korva_session (name, c_value, n_value) "
                            "VALUES (NEW.name, NEW.c_value, NEW.n_value); "
                            "SELECT RAISE(IGNORE); END"));
}

// The connection's own hand-over rows: a table of the in-memory main
// database, so no other connection sees them and a read-only database file
// still takes them.
void createHandOverTable(QSqlDatabase &db)
{
    exec(db,
         QStringLiteral("CREATE TABLE main.korva_session (name TEXT, c_value TEXT, n_value REAL)"));
    QSqlQuery q(db);
    // The trigger can only be created when the attached korva file already has a korva_session
    // table, so its catalogue is checked first; a newly created folder gets the trigger from
    // createTables instead.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM korva.sqlite_master "
                               "WHERE type = 'table' AND lower(name) = 'korva_session'")))
        throw DatabaseError(DatabaseError::textOf(q.lastError()));
    const bool doorway = q.next() && q.value(0).toInt() > 0;
    // Releases the catalogue query before the trigger DDL runs on the same connection.
    q.finish();
    if (doorway)
        redirectHandOverDoorway(db);
}

} // namespace

Engine engineOf(const QSqlDatabase &db)
{
    // Any driver name starting with QPSQL counts as PostgreSQL; every other driver is treated as
    // SQLite.
    return db.driverName().startsWith(QLatin1String("QPSQL")) ? Engine::PostgreSQL : Engine::SQLite;
}

QSqlDatabase openSqlite(const QString &dir, const QString &connectionName, const QString &user,
                        SqliteFiles files)
{
    const QFileInfo info(dir);
    if (dir.isEmpty() || !info.exists() || !info.isDir())
        throw DatabaseError(Texts::tr("A pasta do banco de dados não existe: %1").arg(dir));
    if (files == SqliteFiles::MustExist) {
        // ATTACH would create an empty file for a missing one.
        QStringList missing;
        // Every schema file is checked before anything is opened, so the error lists all missing
        // files at once, for example "korva.sqlite, korva_rh.sqlite".
        for (const QString &schema : schemaNames()) {
            if (!QFileInfo::exists(QDir(info.absoluteFilePath()).filePath(sqliteFileName(schema))))
                missing << sqliteFileName(schema);
        }
        if (!missing.isEmpty())
            throw DatabaseError(
                Texts::tr("A pasta %1 não contém um banco de dados KORVA completo: falta %2.")
                    .arg(QDir::toNativeSeparators(info.absoluteFilePath()),
                         missing.join(QStringLiteral(", "))));
    }

    return openConnection(QStringLiteral("QSQLITE"), connectionName, [&](QSqlDatabase &db) {
        db.setDatabaseName(QStringLiteral(":memory:"));
        // Another connection's write lock is waited for within the bound.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockWaitSeconds() * 1000));
        if (!db.open())
            throw DatabaseError(DatabaseError::textOf(db.lastError()));

        // The routines are registered as C functions on the raw sqlite3 connection, which Qt's API
        // does not otherwise reach.
        sqlite3 *handle = sqliteHandle(db);
        if (!handle)
            throw DatabaseError(Texts::tr("O driver SQLite não expõe sua conexão."));
        QString error;
        if (!registerSqliteRoutines(handle, user, &error))
            throw DatabaseError(error);

        const QDir folder(info.absoluteFilePath());
        for (const QString &schema : schemaNames()) {
            const QString file = folder.filePath(sqliteFileName(schema));
            const QFileInfo fileInfo(file);
            // An existing but unreadable file is reported by its path before ATTACH tries it. A
            // missing file reaches ATTACH only with CreateMissing, which then creates it.
            if (fileInfo.exists() && !fileInfo.isReadable())
                throw DatabaseError(Texts::tr("Sem permissão de leitura no arquivo %1").arg(file));
            // The file path is bound as a parameter, so quotes in it need no escaping. The
            // lower-cased alias makes KORVA_FIS reachable as korva_fis.
            try {
                exec(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema.toLower()), {file});
                // Reading the catalogue makes a file that is not a database fail here.
                exec(db,
                     QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(schema.toLower()));
            } catch (const LockWaitError &) {
                throw; // another program holds the file: said as such
            } catch (const DatabaseError &e) {
                throw DatabaseError(
                    Texts::tr("Não foi possível abrir %1: %2").arg(file, e.message()));
            }
        }
        // LIKE compares case as Oracle and PostgreSQL do, so one statement
        // finds the same rows on both engines.
        exec(db, QStringLiteral("PRAGMA case_sensitive_like = ON"));
        // The main database is in memory and starts empty on every open, so DUAL is created for
        // each connection.
        exec(db, QStringLiteral("CREATE TABLE main.dual (dummy TEXT)"));
        exec(db, QStringLiteral("INSERT INTO main.dual VALUES ('X')"));
        // Must come after the ATTACH loop, since it reads korva.sqlite_master.
        createHandOverTable(db);
    });
}

void requireProductSchemas(const QSqlDatabase &db)
{
    if (engineOf(db) != Engine::PostgreSQL)
        return; // openSqlite() has checked the files
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT nspname FROM pg_namespace")))
        throw DatabaseError(DatabaseError::textOf(q.lastError()));
    QStringList present;
    // Names are upper-cased to compare with schemaNames(), so a schema created as korva_fis
    // matches KORVA_FIS.
    while (q.next())
        present << q.value(0).toString().toUpper();
    QStringList missing;
    for (const QString &schema : schemaNames()) {
        if (!present.contains(schema))
            missing << schema;
    }
    if (!missing.isEmpty())
        throw DatabaseError(
            Texts::tr("O banco de dados \"%1\" não contém o esquema do KORVA (falta %2).")
                .arg(db.databaseName(), missing.join(QStringLiteral(", "))));
}

QSqlDatabase openPostgres(const QString &conninfo, const QString &connectionName)
{
    // A malformed string throws here, before any connection name is registered.
    const ConnInfo info = ConnInfo::parse(conninfo);
    return openConnection(QStringLiteral("QPSQL"), connectionName, [&](QSqlDatabase &db) {
        QStringList options;
        // Keywords that Qt has setters for go to those setters. Every other keyword is passed
        // through the driver's connect options.
        for (const auto &e : info.entries()) {
            const QString &k = e.first;
            if (k == QLatin1String("host") || k == QLatin1String("hostaddr")) {
                db.setHostName(e.second);
            } else if (k == QLatin1String("port")) {
                db.setPort(e.second.toInt());
            } else if (k == QLatin1String("dbname")) {
                db.setDatabaseName(e.second);
            } else if (k == QLatin1String("user")) {
                db.setUserName(e.second);
            } else if (k == QLatin1String("password")) {
                db.setPassword(e.second);
            } else if (e.second.contains(QLatin1Char(';'))) {
                // Qt's driver splits its connect options at ';'.
                throw DatabaseError(
                    Texts::tr("Valor não suportado para \"%1\" na conexão PostgreSQL.").arg(k));
            } else {
                // A one-entry ConnInfo renders that single pair with libpq quoting, e.g.
                // sslmode=require.
                ConnInfo one;
                one.set(k, e.second);
                options << one.toString();
            }
        }
        // An application_name given in the string wins over the default.
        if (!info.contains(QStringLiteral("application_name")))
            options << QStringLiteral("application_name=korva");
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open())
            throw DatabaseError(Texts::tr("Não foi possível conectar ao PostgreSQL (%1): %2")
                                    .arg(info.toDisplayString(),
                                         info.masked(DatabaseError::textOf(db.lastError()))));
        // The report statements read a month through the date indexes, but their
        // estimated cost on a large database passes JIT's threshold, and compiling
        // them takes longer than running them.
        exec(db, QStringLiteral("SET jit = off"));
    });
}

QSqlDatabase openFromParameters(const QStringList &params, const QString &connectionName)
{
    // Returns the trimmed value of the first line whose text before its first '=' equals the name,
    // ignoring case and surrounding blanks. For example, " server name = sqlite:/data " gives
    // "sqlite:/data". Lines with no '=' or a leading '=' are skipped. An absent name gives an
    // empty string.
    auto param = [&params](const char *name) {
        for (const QString &line : params) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 &&
                line.left(eq).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1).trimmed();
        }
        return QString();
    };
    const QString server = param("SERVER NAME");
    const QString user = param("USER NAME");
    // Strips the 7-character prefix, so "sqlite:/srv/korva" opens /srv/korva. Here USER NAME
    // becomes the session user.
    if (server.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return openSqlite(server.mid(7), connectionName, user);

    QString conninfo;
    if (server.startsWith(QLatin1String("postgres:"), Qt::CaseInsensitive) &&
        !server.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        conninfo = server.mid(9);
    else if (server.startsWith(QLatin1String("postgresql:"), Qt::CaseInsensitive) &&
             !server.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive))
        conninfo = server.mid(11);
    else if (server.contains(QLatin1Char('=')) || server.startsWith(QLatin1String("postgres")))
        conninfo = server;
    else
        throw DatabaseError(
            Texts::tr("Servidor de banco de dados não reconhecido em SERVER NAME: \"%1\" "
                      "(use sqlite:<pasta> ou postgres:<conexão>).")
                .arg(ConnInfo::maskPasswords(server)));

    // USER NAME and PASSWORD override any user or password already in the connection string. The
    // result is written back to text and parsed again by openPostgres.
    ConnInfo info = ConnInfo::parse(conninfo);
    if (!user.isEmpty())
        info.set(QStringLiteral("user"), user);
    const QString password = param("PASSWORD");
    if (!password.isEmpty())
        info.set(QStringLiteral("password"), password);
    return openPostgres(info.toString(), connectionName);
}

namespace {

// An older database kept the accounting inconsistencies in a plain table
// where the session view now stands; its rows live for one round only, so it
// simply makes way.
void dropOldInconsistencyTable(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT type FROM korva_fis.sqlite_master "
                               "WHERE lower(name) = 'inconsistencia_contabilizacao'")))
        throw DatabaseError(DatabaseError::textOf(q.lastError()));
    // Only a table is dropped. A view of that name is the current session view and is left in
    // place.
    if (q.next() && q.value(0).toString() == QLatin1String("table")) {
        // Closes the catalogue read before the DROP, so no statement on the connection is still
        // reading.
        q.finish();
        exec(db, QStringLiteral("DROP TABLE korva_fis.INCONSISTENCIA_CONTABILIZACAO"));
    }
}

} // namespace

void createTables(QSqlDatabase db)
{
    const Engine engine = engineOf(db);
    // Order matters: schemas before tables, the old table dropped before the session view takes
    // its name, and the hand-over DDL before the redirect trigger that needs korva.korva_session.
    // Everything commits or rolls back together.
    inTransaction(db, [&] {
        execAll(db, schemaDdl(engine));
        execAll(db, tableDdl(engine));
        if (engine == Engine::PostgreSQL)
            exec(db, QStringLiteral("CREATE OR REPLACE VIEW public.dual AS "
                                    "SELECT 'X'::varchar(1) AS dummy"));
        if (engine == Engine::SQLite)
            dropOldInconsistencyTable(db);
        execAll(db, sessionViewDdl(engine));
        execAll(db, handOverDdl(engine));
        if (engine == Engine::SQLite)
            redirectHandOverDoorway(db);
    });
}

void createIndexes(QSqlDatabase db)
{
    const Engine engine = engineOf(db);
    inTransaction(db, [&] { execAll(db, indexDdl(engine)); });
}

void createSchema(const QSqlDatabase &db)
{
    // Tables and indexes run as two transactions, so the tables stay committed if index creation
    // fails.
    createTables(db);
    createIndexes(db);
}

void installRoutines(QSqlDatabase db)
{
    if (engineOf(db) != Engine::PostgreSQL)
        return;
    // Queried before the transaction opens; the answer selects which routine DDL is installed.
    const bool superuser = isSuperuser(db);
    inTransaction(db, [&] { execAll(db, postgresRoutineDdl(superuser)); });
}

void setRolePassword(QSqlDatabase db, const QString &password, const QByteArray &salt)
{
    QByteArray s = salt;
    if (s.isEmpty()) {
        // 16 random bytes are written as four 32-bit words and stored as 32 hex characters.
        s.resize(16);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(s.data()), 4);
    }
    const int iterations = rules::roleHashIterations;
    const QByteArray hash = rules::rolePasswordHash(password, s, iterations);
    const QString role = QString::fromLatin1(rules::roleName);
    // Delete then insert in one transaction, so after success the role has exactly one hash row.
    inTransaction(db, [&] {
        exec(db, QStringLiteral("DELETE FROM korva.ROLE_SENHA WHERE NOME_ROLE = ?"), {role});
        exec(db,
             QStringLiteral("INSERT INTO korva.ROLE_SENHA (NOME_ROLE, SAL, ITERACOES, HASH) "
                            "VALUES (?, ?, ?, ?)"),
             {role, QString::fromLatin1(s.toHex()), iterations, QString::fromLatin1(hash)});
    });
}

} // namespace korva::db
