/*
 * Tests the SQL lexer and the dialect translator using Qt Test. lexerKeepsEveryCharacter checks
 * two things: tokenizing and joining back loses nothing, and a colon-name becomes a Parameter
 * token only when it stands outside literals, quoted names, casts and comments. translate is data
 * driven. translate_data adds one row per case, holding the source statement and the expected
 * statement lists for SQLite and PostgreSQL. translate then runs both engines on that same input.
 */
#include "core/SqlDialect.h"
#include "core/SqlLexer.h"

#include <QTest>

using korva::SqlDialect;

class TestSqlDialect : public QObject
{
    Q_OBJECT

private slots:
    void lexerKeepsEveryCharacter();
    void translate_data();
    void translate();
};

void TestSqlDialect::lexerKeepsEveryCharacter()
{
    // The string puts a colon in every place where it is not a bind name: a literal with a doubled
    // quote, a quoted identifier, a "::" cast, a block comment and a line comment ended by the
    // newline. Only ":p1" is a parameter.
    const QString sql = QStringLiteral(
        "select 'it''s :x' a, \"Nome :y\", x::text /* :z */ -- :w\n from t where c = :p1");
    const auto tokens = korva::tokenizeSql(sql);
    // Joining must give back the exact input, whitespace and comments included, so the lexer may
    // drop or alter no character.
    QCOMPARE(korva::joinTokens(tokens), sql);
    QStringList params;
    for (const auto &t : tokens) {
        if (t.kind == korva::SqlToken::Parameter)
            params << t.parameterName();
    }
    // The expected name has no colon, so parameterName strips it.
    QCOMPARE(params, QStringList{QStringLiteral("p1")});
}

void TestSqlDialect::translate_data()
{
    // The expected values are lists because one BEGIN ... END block comes back as one statement
    // per step inside it.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("sqlite");
    QTest::addColumn<QStringList>("postgres");

    // SQLite gets one flat function name: every dotted part is lowercased and joined with
    // underscores. PostgreSQL keeps the first part as the schema and joins the rest. Both add "()"
    // when no argument list follows.
    QTest::newRow("package function without parentheses")
        << "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"
        << QStringList{"select korva_pkg_korva_get_empresa() EMPRESA from dual"}
        << QStringList{"select korva.pkg_korva_get_empresa() EMPRESA from dual"};
    // A two-part name followed by arguments is a call and is rewritten, while the two-part table
    // name after FROM is left as it is.
    QTest::newRow("schema function call")
        << "select KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) from KORVA_FIS.EMPRESA E"
        << QStringList{"select korva_permissao_empresa(E.CODIGO_EMPRESA) from KORVA_FIS.EMPRESA E"}
        << QStringList{"select korva.permissao_empresa(E.CODIGO_EMPRESA) from KORVA_FIS.EMPRESA E"};
    QTest::newRow("tables and columns untouched")
        << "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
           "KORVA.PKG_KORVA.GET_EMPRESA"
        << QStringList{"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                       "korva_pkg_korva_get_empresa()"}
        << QStringList{"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                       "korva.pkg_korva_get_empresa()"};
    // SQLite turns both SYSDATE and USER into calls, whereas PostgreSQL rewrites only SYSDATE and
    // keeps USER.
    QTest::newRow("sysdate and user")
        << "select SYSDATE \"Data\", TRIM(USER) u from dual"
        << QStringList{"select korva_sysdate() \"Data\", TRIM(korva_user()) u from dual"}
        << QStringList{"select korva.sysdate() \"Data\", TRIM(USER) u from dual"};
    QTest::newRow("names inside strings, quotes and comments stay")
        << "select 'SYSDATE USER A.B.C' x, \"USER\" /* KORVA.X.Y */ from dual"
        << QStringList{"select 'SYSDATE USER A.B.C' x, \"USER\" /* KORVA.X.Y */ from dual"}
        << QStringList{"select 'SYSDATE USER A.B.C' x, \"USER\" /* KORVA.X.Y */ from dual"};
    // A parenthesised column list after a table name is not taken as call arguments.
    QTest::newRow("insert column list is not a call")
        << "INSERT INTO KORVA_FIS.CTE (ID_CTE) VALUES (:n)"
        << QStringList{"INSERT INTO KORVA_FIS.CTE (ID_CTE) VALUES (:n)"}
        << QStringList{"INSERT INTO KORVA_FIS.CTE (ID_CTE) VALUES (:n)"};
    // The hand-over rows are the connection's own: on SQLite in its main database.
    QTest::newRow("hand-over table")
        << "BEGIN INSERT INTO korva.korva_session (name) VALUES (:n); DELETE KORVA.KORVA_SESSION; "
           "END;"
        << QStringList{"INSERT INTO main.korva_session (name) VALUES (:n)",
                       "DELETE FROM main.korva_session"}
        << QStringList{"INSERT INTO korva.korva_session (name) VALUES (:n)",
                       "DELETE FROM KORVA.KORVA_SESSION"};
    // Only the table reference moves to main on SQLite; the same text inside a literal stays.
    QTest::newRow("hand-over name outside a table place")
        << "select s.name from korva.korva_session s where 'korva.korva_session' <> s.name"
        << QStringList{"select s.name from main.korva_session s where 'korva.korva_session' <> "
                       "s.name"}
        << QStringList{"select s.name from korva.korva_session s where 'korva.korva_session' <> "
                       "s.name"};
    // A block holding a single call becomes a SELECT of the translated function, keeping its
    // argument.
    QTest::newRow("block with one call")
        << "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"
        << QStringList{"SELECT korva_pkg_korva_set_empresa(:empresa)"}
        << QStringList{"SELECT korva.pkg_korva_set_empresa(:empresa)"};
    // Steps are split at semicolons with the surrounding whitespace dropped, and a bare DELETE
    // gains FROM.
    QTest::newRow("block with a call and a delete")
        << "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
           "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"
        << QStringList{"SELECT korva_fis_pkg_inconsistencia_contabil_zera_inconsistencia()",
                       "DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"}
        << QStringList{"SELECT korva_fis.pkg_inconsistencia_contabil_zera_inconsistencia()",
                       "DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"};
    QTest::newRow("procedure without arguments")
        << "BEGIN KORVA.SET_NLS_PARAMETERS; END;"
        << QStringList{"SELECT korva_set_nls_parameters()"}
        << QStringList{"SELECT korva.set_nls_parameters()"};
}

void TestSqlDialect::translate()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, sqlite);
    QFETCH(QStringList, postgres);
    // Each engine gets its own SqlDialect, and the whole returned list must match.
    QCOMPARE(SqlDialect(SqlDialect::Engine::SQLite).translate(sql), sqlite);
    QCOMPARE(SqlDialect(SqlDialect::Engine::PostgreSQL).translate(sql), postgres);
}

// Generates a main that needs no GUI application.
QTEST_GUILESS_MAIN(TestSqlDialect)
#include "test_sql_dialect.moc"
