// The host's hand-over rows (korva.korva_session) belong to the connection
// that wrote them, on both engines: another connection neither sees nor
// deletes them, nothing of them stays in a table other sessions could read,
// and a host's own SQL into the table keeps working.

#include "core/Query.h"
#include "database/Database.h"
#include "database/HandOverRows.h"
#include "tests/support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

// The rows as the module reads them: "name=value@n_value", in n_value order.
QStringList rowsOf(const QSqlDatabase &db)
{
    Query q(db);
    q.setSql(QStringLiteral("select name, c_value, n_value from korva.korva_session "
                            "order by n_value, name"));
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.field(0).asString() + QLatin1Char('=') + q.field(1).asString() + QLatin1Char('@') +
                   QString::number(q.field(2).asInteger());
    return out;
}

void consume(const QSqlDatabase &db)
{
    Query q(db);
    q.setSql(QStringLiteral("delete from korva.korva_session where SUBSTR(name, 1, 5) = '*BDE*'"));
    q.execSql();
}

// What the host's own SQL does: the statement as written, no dialect.
void rawInsert(const QSqlDatabase &db, const QString &name, const QString &value)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO korva.korva_session (name, c_value, n_value) VALUES (?, ?, 1)"));
    q.addBindValue(name);
    q.addBindValue(value);
    if (!q.exec())
        QFAIL(qPrintable(q.lastError().text()));
}

} // namespace

class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init() { KORVA_OPEN_TEST_DATABASE(m_db); }
    void cleanup() { m_db.reset(); }

    void eachConnectionHasItsOwnRows();
    void hostsOwnSqlReachesItsConnection();
    void olderSharedTableMakesWay();
    void readOnlyConnectionsTakeTheRows();

private:
    // Rows of the hand-over table that a session other than the writer's
    // could read: SQLite's table in the file, PostgreSQL's plain tables of
    // that name (the name is a view over each session's temporary table).
    int sharedRows() const;

    std::unique_ptr<TestDatabase> m_db;
};

int TestHandOver::sharedRows() const
{
    if (m_db->engine() == Engine::SQLite)
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM korva.korva_session")).toInt();
    return m_db
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n"
                                " ON n.oid = c.relnamespace WHERE n.nspname = 'korva'"
                                " AND c.relname = 'korva_session' AND c.relkind = 'r'"))
        .toInt();
}

void TestHandOver::eachConnectionHasItsOwnRows()
{
    // Two hosts on one database, writing in turns before their DBSync.
    const QSqlDatabase first = m_db->connection();
    const QSqlDatabase second = m_db->openConnection();
    korva::db::writeHandOver(first, {{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    korva::db::writeHandOver(second, {{QStringLiteral("LANGUAGE"), QStringLiteral("3")},
                                      {QStringLiteral("PASSWORD"), QStringLiteral("s3gr3d0")}});
    korva::db::writeHandOver(first, {{QStringLiteral("USER NAME"), QStringLiteral("ANA")}});
    QCOMPARE(rowsOf(first), (QStringList{QStringLiteral("*BDE*LANGUAGE=2@1"),
                                         QStringLiteral("*BDE*USER NAME=ANA@1")}));
    QCOMPARE(rowsOf(second), (QStringList{QStringLiteral("*BDE*LANGUAGE=3@1"),
                                          QStringLiteral("*BDE*PASSWORD=s3gr3d0@2")}));
    QCOMPARE(sharedRows(), 0);
    // A third session sees nothing of them.
    QCOMPARE(rowsOf(m_db->openConnection()), QStringList{});

    // Consuming one session's rows leaves the other's.
    consume(first);
    QCOMPARE(rowsOf(first), QStringList{});
    QCOMPARE(rowsOf(second).size(), 2);
    consume(second);
    QCOMPARE(rowsOf(second), QStringList{});
}

void TestHandOver::hostsOwnSqlReachesItsConnection()
{
    // The statement the host contract names, not through the module's dialect.
    const QSqlDatabase other = m_db->openConnection();
    rawInsert(m_db->connection(), QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"));
    rawInsert(other, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"));
    QCOMPARE(rowsOf(m_db->connection()), QStringList{QStringLiteral("*BDE*LANGUAGE=3@1")});
    QCOMPARE(rowsOf(other), QStringList{QStringLiteral("*BDE*LANGUAGE=2@1")});
    QCOMPARE(sharedRows(), 0);
}

void TestHandOver::olderSharedTableMakesWay()
{
    // A database of an older version: one shared table, with a row (and a
    // password) some session never consumed.
    if (m_db->engine() == Engine::SQLite) {
        m_db->exec(QStringLiteral("DROP TRIGGER temp.korva_session_redireciona"));
    } else {
        m_db->exec(QStringLiteral("DROP VIEW korva.korva_session"));
        m_db->exec(QStringLiteral("CREATE TABLE korva.korva_session "
                                  "(name varchar(100), c_value varchar(4000), n_value numeric)"));
    }
    m_db->exec(QStringLiteral("INSERT INTO korva.korva_session VALUES ('*BDE*PASSWORD', 'x', 1)"));
    QCOMPARE(sharedRows(), 1);

    korva::db::createSchema(m_db->connection());
    QCOMPARE(sharedRows(), 0);
    QCOMPARE(rowsOf(m_db->connection()), QStringList{});
    rawInsert(m_db->connection(), QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"));
    QCOMPARE(rowsOf(m_db->connection()), QStringList{QStringLiteral("*BDE*LANGUAGE=2@1")});
    QCOMPARE(sharedRows(), 0);
}

void TestHandOver::readOnlyConnectionsTakeTheRows()
{
    if (m_db->engine() == Engine::SQLite)
        QSKIP("the read-only SQLite folder is covered by the module's tests");
    // A role with default_transaction_read_only, as a session sees it.
    const QSqlDatabase readOnly = m_db->openConnection();
    QSqlQuery(readOnly).exec(QStringLiteral("SET default_transaction_read_only = on"));
    QList<QSqlDatabase> connections{readOnly};
    if (TestDatabase::standbyAvailable())
        connections << m_db->openStandby();
    for (const QSqlDatabase &db : connections) {
        korva::db::writeHandOver(db, {{QStringLiteral("LANGUAGE"), QStringLiteral("2")},
                                      {QStringLiteral("USER NAME"), QStringLiteral("ANA")}});
        korva::db::writeHandOver(db, {{QStringLiteral("PASSWORD"), QStringLiteral("it's \"x\"")}});
        QCOMPARE(rowsOf(db), (QStringList{QStringLiteral("*BDE*LANGUAGE=2@1"),
                                          QStringLiteral("*BDE*PASSWORD=it's \"x\"@1"),
                                          QStringLiteral("*BDE*USER NAME=ANA@2")}));
        consume(db);
        QCOMPARE(rowsOf(db), QStringList{});
    }
    QCOMPARE(sharedRows(), 0);

    // On a primary a host's own INSERT and writeHandOver mix; the module's
    // DELETE takes only the rows it names, from both.
    const QSqlDatabase primary = m_db->connection();
    rawInsert(primary, QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"));
    rawInsert(primary, QStringLiteral("OTHER"), QStringLiteral("kept"));
    korva::db::writeHandOver(primary, {{QStringLiteral("USER NAME"), QStringLiteral("ANA")}});
    QCOMPARE(rowsOf(primary),
             (QStringList{QStringLiteral("*BDE*LANGUAGE=3@1"),
                          QStringLiteral("*BDE*USER NAME=ANA@1"), QStringLiteral("OTHER=kept@1")}));
    consume(primary);
    QCOMPARE(rowsOf(primary), QStringList{QStringLiteral("OTHER=kept@1")});
}

QTEST_GUILESS_MAIN(TestHandOver)
#include "tst_hand_over.moc"
