/*
 * Builds a throwaway customer table on SQLite or PostgreSQL for the search tests. Each factory
 * creates an instance through the private constructor, opens a named Qt connection, provides the
 * korva_ven schema (an attached file on SQLite, a schema in a freshly created database on
 * PostgreSQL) and fills ENTIDADE through createCustomers(). connection() looks the connection up
 * again by name, and customerCount() and hasCustomerTable() read through it. The destructor closes
 * and removes the connection and, on PostgreSQL, drops the database over the separate admin
 * connection.
 */
#include "SearchTestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>

namespace {

// Runs one statement and turns a failure into std::runtime_error carrying the statement and the
// driver's message, so setup stops at the first failing step.
void exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(
            QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

// libpq keyword/value pairs (values without blanks, as the test cluster gives).
void applyConninfo(QSqlDatabase &db, const QString &conninfo)
{
    // Splits on spaces: "host=h port=5433 sslmode=disable" sets host h and port 5433 and keeps
    // "sslmode=disable" as an extra option. A value containing '=' keeps everything after the
    // first '='.
    QStringList options;
    for (const QString &pair : conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = pair.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = pair.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            db.setHostName(value);
        else if (key == QLatin1String("port"))
            db.setPort(value.toInt());
        else if (key == QLatin1String("user"))
            db.setUserName(value);
        else if (key == QLatin1String("password"))
            db.setPassword(value);
        else if (key == QLatin1String("dbname"))
            db.setDatabaseName(value);
        else
            options << pair;
    }
    // Pairs that are not recognised go to the driver as connect options, separated by ';'.
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

struct Customer
{
    int id;
    int code;
    const char *name;
    const char *document;
    const char *tradeName; // nullptr for NULL
};

// Codes 1..5 and 10: compared as text, "1" and "10" sort before "2".
const Customer kCustomers[] = {
    {1, 1, "TRANSPORTES SILVA LTDA", "12.345.678/0001-90", "SILVA CARGAS"},
    {2, 2, "JOSÉ DA SILVA", "123.456.789-09", nullptr},
    {3, 3, "MARIA OLIVEIRA", "987.654.321-00", nullptr},
    {4, 4, "D'ÁVILA; --/* CARGAS */", "11.222.333/0001-44", "DAVILA"},
    {5, 5, "Auto Peças Souza", "55.666.777/0001-88", "Souza Peças"},
    {6, 10, "JOÃO PEREIRA", "111.222.333-44", "PEREIRA TRANSPORTES"},
};

} // namespace

// The data connection is closed and removed first, because PostgreSQL does not drop a database
// that still has sessions connected to it.
SearchTestDatabase::~SearchTestDatabase()
{
    const QString name = m_connectionName;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    if (m_postgres) {
        {
            // The admin handle and the query live in this block, so no QSqlDatabase copy is alive
            // when removeDatabase runs.
            QSqlDatabase admin = QSqlDatabase::database(m_adminConnectionName, false);
            QSqlQuery q(admin);
            // IF EXISTS keeps the drop quiet when creation never got that far.
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_databaseName);
            admin.close();
        }
        QSqlDatabase::removeDatabase(m_adminConnectionName);
    }
}

std::unique_ptr<SearchTestDatabase> SearchTestDatabase::sqlite()
{
    // The constructor is private, so the factory calls new directly.
    std::unique_ptr<SearchTestDatabase> t(new SearchTestDatabase);
    // The temporary directory holds the attached file and lives as long as the object.
    t->m_dir = std::make_unique<QTemporaryDir>();
    t->m_connectionName = QStringLiteral("search-test-sqlite");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), t->m_connectionName);
    // The main database is in memory; the tables live in the file attached as korva_ven, so
    // KORVA_VEN.ENTIDADE resolves to it.
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    exec(db, QStringLiteral("ATTACH DATABASE '%1' AS korva_ven")
                 .arg(t->m_dir->filePath(QStringLiteral("korva_ven.sqlite"))));
    t->createCustomers();
    return t;
}

std::unique_ptr<SearchTestDatabase> SearchTestDatabase::postgres()
{
    // Without the variable there is no cluster to use, and the caller gets nullptr instead of an
    // exception.
    const QString conninfo = qEnvironmentVariable("KORVA_TEST_PGCONN");
    if (conninfo.isEmpty())
        return nullptr;
    std::unique_ptr<SearchTestDatabase> t(new SearchTestDatabase);
    // Set before anything can throw, so destroying a partly built instance still tries the drop
    // and removes the admin connection.
    t->m_postgres = true;
    // The name is built from the process id and the current milliseconds, so repeated or parallel
    // runs get different databases.
    t->m_databaseName = QStringLiteral("korva_search_%1_%2")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QDateTime::currentMSecsSinceEpoch());
    t->m_adminConnectionName = QStringLiteral("search-test-pg-admin");
    QSqlDatabase admin =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), t->m_adminConnectionName);
    applyConninfo(admin, conninfo);
    if (!admin.open())
        throw std::runtime_error(admin.lastError().text().toStdString());
    // template0 is used because PostgreSQL accepts an ENCODING different from the template's only
    // when copying template0.
    exec(admin, QStringLiteral("CREATE DATABASE ") + t->m_databaseName +
                    QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));

    t->m_connectionName = QStringLiteral("search-test-pg");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), t->m_connectionName);
    applyConninfo(db, conninfo);
    // Same server settings as the admin connection, but pointed at the new database.
    db.setDatabaseName(t->m_databaseName);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    // Unquoted, so both korva_ven here and KORVA_VEN in the statements fold to the same lowercase
    // schema name.
    exec(db, QStringLiteral("CREATE SCHEMA korva_ven"));
    t->createCustomers();
    return t;
}

void SearchTestDatabase::createCustomers()
{
    QSqlDatabase db = connection();
    exec(db, QStringLiteral("CREATE TABLE KORVA_VEN.ENTIDADE (ID_ENTIDADE INTEGER PRIMARY KEY,"
                            " CODIGO_ENTIDADE INTEGER NOT NULL, NOME VARCHAR(100),"
                            " CPF_CNPJ VARCHAR(18), FANTASIA VARCHAR(100))"));
    QSqlQuery q(db);
    // Prepared once, then executed for each customer with positional values in column order.
    q.prepare(QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE VALUES (?, ?, ?, ?, ?)"));
    for (const Customer &c : kCustomers) {
        q.bindValue(0, c.id);
        q.bindValue(1, c.code);
        q.bindValue(2, QString::fromUtf8(c.name));
        q.bindValue(3, QString::fromUtf8(c.document));
        // A null trade name is bound as a null QString-typed variant, so the column receives SQL
        // NULL.
        q.bindValue(4, c.tradeName ? QVariant(QString::fromUtf8(c.tradeName))
                                   : QVariant(QMetaType(QMetaType::QString)));
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }
}

int SearchTestDatabase::customerCount() const
{
    QSqlQuery q(connection());
    // -1 means the count could not be read, for example because the table does not exist.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool SearchTestDatabase::hasCustomerTable() const
{
    // Only the success of the count matters: an empty table still counts as present.
    return customerCount() >= 0;
}
