/*
 * Tests korva::Query and its helpers against one in-memory SQLite table that initTestCase creates
 * and fills once. The helpers covered are the column-label rules, the named DatabaseComponent, and
 * the QueryTableModel grid. Each test builds its own Query on m_db, and every count, date and null
 * it checks assumes the three rows inserted there. The tests cover parameter parsing and binding,
 * cursor movement with an after-scroll callback, types recovered from SQLite text and reals, and
 * lookup by field name. They also cover declared column types, engine error messages, and the
 * component's connect and release cycle.
 */
#include "core/ColumnLabels.h"
#include "core/DatabaseComponent.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "core/QueryTableModel.h"
#include "support/MoneyRoundingCases.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using korva::DatabaseComponent;
using korva::DatabaseError;
using korva::Query;
using korva::QueryTableModel;

class TestQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void repeatedParametersBindOnce();
    void unboundParameterIsRefused();
    void parametersInsideCommentsAndStrings();
    void cursorAndAfterScroll();
    void sqliteDatesComeBackAsDates();
    void fieldsByName();
    void wholeNumbersAsText();
    void columnTitles_data();
    void columnTitles();
    void declaredColumnTypesHoldInEveryRow();
    void engineErrorsCarryTheEngineText();
    void databaseComponentLifecycle();
    void gridShowsTheRows();
    void gridMoneyRounding_data() { addMoneyRoundingRows(); }
    void gridMoneyRounding();

private:
    QSqlDatabase m_db;
};

void TestQuery::initTestCase()
{
    // The connection is named, so cleanupTestCase can remove exactly this one. ":memory:" keeps
    // the table only while the connection stays open.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-query"));
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(m_db.open());
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("create table t (id integer, nome text, dia text, valor real)")));
    // Bruno's valor and Caio's dia are null; the later checks on nulls, types and grid text rely
    // on those rows.
    QVERIFY(q.exec(QStringLiteral("insert into t values (1, 'Ana', '2026-01-31', 10.5),"
                                  " (2, 'Bruno', '2026-02-28', null), (3, 'Caio', null, 3)")));
}

void TestQuery::cleanupTestCase()
{
    // The handle is cleared before removeDatabase, so no QSqlDatabase still refers to the
    // connection when it is removed.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("test-query"));
}

void TestQuery::repeatedParametersBindOnce()
{
    Query q(m_db);
    q.setSql(
        QStringList{QStringLiteral("select count(*) n from t"),
                    QStringLiteral("where (id = :ID or :id = 0) and (:Id = 0 or nome <> '')")});
    // :ID, :id and :Id count as one parameter listed under its first spelling, so one setParam in
    // any case binds all three.
    QCOMPARE(q.paramNames(), QStringList{QStringLiteral("ID")});
    q.setParam(QStringLiteral("id"), 0);
    q.open();
    // With 0 bound, the "or :id = 0" arm holds for every row, so the count is 3; with 2 bound,
    // only id 2 matches.
    QCOMPARE(q.fieldByName(QStringLiteral("n")).asInteger(), 3);
    q.setParam(QStringLiteral("ID"), 2);
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("n")).asInteger(), 1);
}

void TestQuery::unboundParameterIsRefused()
{
    Query q(m_db);
    q.setSql(QStringLiteral("select * from t where id = :codigo"));
    try {
        q.open();
        QFAIL("opened with an unbound parameter");
    } catch (const DatabaseError &e) {
        QVERIFY(e.message().contains(QStringLiteral("codigo")));
    }
    // After the refused open the query is left inactive.
    QVERIFY(!q.isActive());
}

void TestQuery::parametersInsideCommentsAndStrings()
{
    Query q(m_db);
    q.setSql(QStringList{QStringLiteral("/*PRG 9135 :nada*/ select ':x' a, \":y\" b -- :z"),
                         QStringLiteral("from (select 1 \":y\") where 1 = :um")});
    // Names inside the block comment, the string literal, the quoted identifier and the line
    // comment are skipped; only :um is a parameter.
    QCOMPARE(q.paramNames(), QStringList{QStringLiteral("um")});
    q.setParam(QStringLiteral("um"), 1);
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("a")).asString(), QStringLiteral(":x"));
}

void TestQuery::cursorAndAfterScroll()
{
    Query q(m_db);
    q.setSql(QStringLiteral("select id from t order by id"));
    QList<qint64> seen;
    q.setAfterScroll([&seen](Query &self) { seen << self.field(0).asInteger(); });
    q.open();
    // Record numbers start at 1 on the first row and are 0 when the result is empty.
    QCOMPARE(q.recordNumber(), 1);
    while (!q.eof())
        q.next();
    // The callback runs for the row that open lands on and for each next row, but not when next
    // moves past the last row. That is why seen holds exactly 1, 2, 3.
    QCOMPARE(seen, (QList<qint64>{1, 2, 3}));
    QVERIFY(q.eof());
    QVERIFY(q.field(0).isNull()); // past the last row there is no value
    q.first();
    QCOMPARE(q.field(0).asInteger(), 1);

    q.setSql(QStringLiteral("select id from t where id < 0"));
    q.open();
    QVERIFY(q.eof());
    QVERIFY(q.isEmpty());
    QCOMPARE(q.recordNumber(), 0);
}

void TestQuery::sqliteDatesComeBackAsDates()
{
    Query q(m_db);
    q.setSql(QStringLiteral("select dia, '2026-01-02 13:45:00' ts, 'not-a-date' s from t "
                            "where dia between :ini and :fim"));
    // QDate parameters compare against the stored date text. The between is inclusive, so
    // 2026-01-31 matches and February's row does not.
    q.setParam(QStringLiteral("ini"), QDate(2026, 1, 1));
    q.setParam(QStringLiteral("fim"), QDate(2026, 1, 31));
    q.open();
    QVERIFY(!q.eof());
    // A date stored as text comes back as a QDate value, while text that does not look like a date
    // stays a string.
    QCOMPARE(q.fieldByName(QStringLiteral("dia")).value(), QVariant(QDate(2026, 1, 31)));
    QCOMPARE(q.fieldByName(QStringLiteral("ts")).asDateTime(),
             QDateTime(QDate(2026, 1, 2), QTime(13, 45)));
    QCOMPARE(q.fieldByName(QStringLiteral("s")).asString(), QStringLiteral("not-a-date"));
    q.next();
    QVERIFY(q.eof()); // the end date is inclusive, the next month is out
}

// A figure beyond 64 bits reads as the database's text, never through an
// integer it does not fit (the sanitizers' build fails the conversion).
void TestQuery::wholeNumbersAsText()
{
    Query q(m_db);
    // Whole-valued reals print without a fraction. 1e20 lies beyond 64 bits and prints in the
    // engine's exponent form.
    q.setSql(QStringLiteral("select 5.0 five, -7.0 minus, 2.5 half, 1e20 big, -1e20 small"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("five")).asString(), QStringLiteral("5"));
    QCOMPARE(q.fieldByName(QStringLiteral("minus")).asString(), QStringLiteral("-7"));
    QCOMPARE(q.fieldByName(QStringLiteral("half")).asString(), QStringLiteral("2.5"));
    QCOMPARE(q.fieldByName(QStringLiteral("big")).asString(), QStringLiteral("1e+20"));
    QCOMPARE(q.fieldByName(QStringLiteral("small")).asString(), QStringLiteral("-1e+20"));
}

void TestQuery::fieldsByName()
{
    Query q(m_db);
    q.setSql(QStringLiteral("select nome \"Nome Completo\", valor from t where id = 2"));
    q.open();
    // fieldNames keeps the alias spelling, and fieldByName matches names without regard to case.
    QCOMPARE(q.fieldNames(),
             (QStringList{QStringLiteral("Nome Completo"), QStringLiteral("valor")}));
    QCOMPARE(q.fieldByName(QStringLiteral("nome completo")).asString(), QStringLiteral("Bruno"));
    QVERIFY(q.fieldByName(QStringLiteral("VALOR")).isNull());
    // A null field reads as 0.0 through asDouble.
    QCOMPARE(q.fieldByName(QStringLiteral("VALOR")).asDouble(), 0.0);
    // For a missing name, findField returns an invalid field, while fieldByName throws.
    QVERIFY(!q.findField(QStringLiteral("missing")).isValid());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldByName(QStringLiteral("missing")));
}

// The engine's names (SQLite keeps the spelling, PostgreSQL folds unquoted
// names to lower case) give the same titles.
void TestQuery::columnTitles_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("engineNames");
    QTest::addColumn<QStringList>("titles");
    const QString statement = QStringLiteral("SELECT X.CODIGO_EMPRESA, x.nome AS Nome, x.id AS "
                                             "\"Código\", x.c AS \"cod\"\"x\" FROM t x");
    // Unquoted names become upper case whatever case the engine reported. Quoted aliases keep
    // their spelling, with a doubled quote reduced to one.
    const QStringList titles{"CODIGO_EMPRESA", "NOME", "Código", "cod\"x"};
    QTest::newRow("sqlite") << statement
                            << QStringList{"CODIGO_EMPRESA", "Nome", "Código", "cod\"x"} << titles;
    QTest::newRow("postgres") << statement
                              << QStringList{"codigo_empresa", "nome", "Código", "cod\"x"}
                              << titles;
    // A quoted lower-case alias is not changed to upper case.
    QTest::newRow("quoted lower case") << QStringLiteral("SELECT a AS \"valor\" FROM t")
                                       << QStringList{"valor"} << QStringList{"valor"};
}

void TestQuery::columnTitles()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, engineNames);
    QFETCH(QStringList, titles);
    QCOMPARE(korva::columnLabels(statement, engineNames), titles);
}

// An expression's column on SQLite takes its type from the declaration, not
// from its first value; a declared text column stays text even when a value
// looks like a date.
void TestQuery::declaredColumnTypesHoldInEveryRow()
{
    using korva::FieldType;
    const QString statement = QStringLiteral(
        "select case when id = 1 then null else valor * 2 end dobro, dia as texto, dia, nome, "
        "id \"Id\" from t order by id");
    Query q(m_db);
    q.setSql(statement);
    q.open();
    // dobro is null on the first row (id 1), so with nothing declared its type stays Unknown.
    QCOMPARE(q.field(0).fieldType(), FieldType::Unknown); // guessed: null first
    QCOMPARE(q.field(1).fieldType(), FieldType::Date);
    // The unquoted nome is titled NOME, and the quoted "Id" keeps its case.
    QCOMPARE(q.field(3).displayLabel(), QStringLiteral("NOME"));
    QCOMPARE(q.field(4).displayLabel(), QStringLiteral("Id"));

    // Keys match column names in any case (DOBRO for dobro, Texto for texto). Declaring types
    // leaves the SQL text unchanged, as the next line checks.
    q.setColumnTypes({{QStringLiteral("DOBRO"), FieldType::Float},
                      {QStringLiteral("Texto"), FieldType::String},
                      {QStringLiteral("dia"), FieldType::Date}});
    QCOMPARE(q.sqlText(), statement);
    q.open();
    QList<QList<FieldType>> types;
    for (; !q.eof(); q.next())
        types << QList<FieldType>{q.field(0).fieldType(), q.field(1).fieldType(),
                                  q.field(2).fieldType(), q.field(3).fieldType()};
    const QList<FieldType> expected{FieldType::Float, FieldType::String, FieldType::Date,
                                    FieldType::String};
    // Every row reports the declared types, including the row where dobro is null and Caio's row
    // where dia is null; texto stays String even though its values look like dates.
    QCOMPARE(types, (QList<QList<FieldType>>{expected, expected, expected}));
}

void TestQuery::engineErrorsCarryTheEngineText()
{
    Query q(m_db);
    q.setSql(QStringLiteral("select * from no_such_table"));
    try {
        q.open();
        QFAIL("opened a missing table");
    } catch (const DatabaseError &e) {
        // The DatabaseError message carries the engine's text, which names the missing table.
        QVERIFY2(e.message().contains(QStringLiteral("no_such_table")), qPrintable(e.message()));
    }
}

void TestQuery::databaseComponentLifecycle()
{
    DatabaseComponent component(QStringLiteral("Data_Base"));
    // The component becomes findable by name as soon as it is constructed, and lookup ignores
    // case.
    QCOMPARE(DatabaseComponent::byName(QStringLiteral("data_base")), &component);

    Query q; // on "Data_Base"
    q.setSql(QStringLiteral("select id from t"));
    // open throws because the component has no handle yet.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open()); // not connected yet

    component.adoptHandle(m_db);
    q.open();
    QVERIFY(q.isActive());
    // Parameters cannot be changed while the component holds a handle; after releaseHandle the
    // same kind of call succeeds.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, component.setParams({QStringLiteral("A=1")}));

    component.releaseHandle(); // closes the datasets, never the host's connection
    QVERIFY(!q.isActive());
    QVERIFY(m_db.isOpen());

    component.setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("User Name=ANA")});
    // Parameter names match in any case, and an unset parameter reads as a null QString.
    QCOMPARE(component.paramValue(QStringLiteral("USER NAME")), QStringLiteral("ANA"));
    QVERIFY(component.paramValue(QStringLiteral("PASSWORD")).isNull());
}

void TestQuery::gridShowsTheRows()
{
    Query q(m_db);
    q.setSql(QStringLiteral("select id, nome, valor, dia, datetime(dia) as quando, "
                            "datetime(dia, '+90 minutes') as depois from t order by id"));
    q.open();
    QueryTableModel model;
    model.load(q);
    QCOMPARE(model.fieldNames(), QStringList({"id", "nome", "valor", "dia", "quando", "depois"}));
    QCOMPARE(model.rowCount(), 3);
    // The grid writes decimals with a comma and dates as dd/MM/yyyy. A midnight datetime shows as
    // a date only, and one at another time adds the time.
    const QStringList first{"1", "Ana", "10,5", "31/01/2026", "31/01/2026", "31/01/2026 01:30:00"};
    for (int c = 0; c < first.size(); ++c)
        QCOMPARE(model.displayText(0, c), first.at(c));
    // A null cell shows empty text, and its value is an invalid QVariant.
    QCOMPARE(model.displayText(1, 2), QString()); // NULL
    QVERIFY(!model.value(1, 2).isValid());
    auto alignment = [&model](int column) {
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Numeric columns align right and text columns align left, both centred vertically.
    QCOMPARE(alignment(0), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(alignment(2), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(alignment(1), Qt::AlignLeft | Qt::AlignVCenter);
}

void TestQuery::gridMoneyRounding()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    Query q(m_db);
    q.setSql(QStringLiteral("select :v as valor"));
    q.setParam(QStringLiteral("v"), value);
    q.open();
    QueryTableModel model;
    // Decimals are set before load. The expected texts are the same rows that
    // TestModuleFormats::moneyRounding checks against formatNumber(value, 2, true).
    model.setColumnDecimals(0, 2);
    model.load(q);
    QCOMPARE(model.displayText(0, 0), text);
}

QTEST_GUILESS_MAIN(TestQuery)
#include "test_query.moc"
