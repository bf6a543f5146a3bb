#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A small customer list (KORVA_VEN.ENTIDADE) on a real engine, for the search
// dialogs. SQLite: the schema file attached as korva_ven to an in-memory main
// database. PostgreSQL: a uniquely named database on the cluster named by
// KORVA_TEST_PGCONN, dropped again on destruction.
class SearchTestDatabase
{
public:
    ~SearchTestDatabase();

    static std::unique_ptr<SearchTestDatabase> sqlite();
    // nullptr when KORVA_TEST_PGCONN is unset.
    static std::unique_ptr<SearchTestDatabase> postgres();

    QSqlDatabase connection() const { return QSqlDatabase::database(m_connectionName, false); }
    bool isPostgres() const { return m_postgres; }
    int customerCount() const;
    bool hasCustomerTable() const;

private:
    SearchTestDatabase() = default;
    void createCustomers();

    bool m_postgres = false;
    QString m_connectionName;
    QString m_adminConnectionName;
    QString m_databaseName;
    std::unique_ptr<QTemporaryDir> m_dir;
};
