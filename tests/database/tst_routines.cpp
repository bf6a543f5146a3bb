// The database routines on both engines, called the way the module calls
// them: through korva::Query and the dialect seam.

#include "core/Errors.h"
#include "core/Query.h"
#include "database/Database.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QTest>

using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

QVariant selectOne(const QSqlDatabase &db, const QString &sql,
                   const QList<QPair<QString, QVariant>> &params = {})
{
    Query q(db);
    q.setSql(sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

void run(const QSqlDatabase &db, const QString &sql,
         const QList<QPair<QString, QVariant>> &params = {})
{
    Query q(db);
    q.setSql(sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.execSql();
}

QString errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const korva::DatabaseError &e) {
        return e.message();
    }
    return {};
}

const QString getEmpresa = QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual");
const QString setEmpresa = QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");

} // namespace

class TestRoutines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init() { KORVA_OPEN_TEST_DATABASE(m_db); }
    void cleanup() { m_db.reset(); }

    void companyIsPerConnection()
    {
        QSqlDatabase first = m_db->connection();
        QSqlDatabase second = m_db->openConnection();
        QVERIFY(selectOne(first, getEmpresa).isNull());

        run(first, setEmpresa, {{QStringLiteral("empresa"), 5.0}});
        QCOMPARE(selectOne(first, getEmpresa).toInt(), 5);
        QVERIFY(selectOne(second, getEmpresa).isNull());

        run(second, setEmpresa, {{QStringLiteral("empresa"), 7}});
        QCOMPARE(selectOne(first, getEmpresa).toInt(), 5);
        QCOMPARE(selectOne(second, getEmpresa).toInt(), 7);

        // Used inside a statement, as the logo query does.
        m_db->exec(QStringLiteral("INSERT INTO korva_fis.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                  "VALUES (5, 'CINCO'), (7, 'SETE')"));
        QCOMPARE(
            selectOne(second, QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA\n"
                                             " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"))
                .toString(),
            QStringLiteral("SETE"));

        // A null clears it; a code that is not a whole number is refused.
        run(first, setEmpresa, {{QStringLiteral("empresa"), QVariant()}});
        QVERIFY(selectOne(first, getEmpresa).isNull());
        const QString refused = errorOf([&] {
            run(first, setEmpresa, {{QStringLiteral("empresa"), 1.5}});
        });
        QVERIFY2(refused.contains(QStringLiteral("Código de empresa inválido: 1.5")),
                 qPrintable(refused));
    }

    void companyPermission()
    {
        m_db->exec(QStringLiteral("INSERT INTO korva.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                                  "VALUES (?, 1), (?, 2), ('OUTRO', 3)"),
                   {m_db->user().toLower(), m_db->user().toUpper()});
        const QString sql = QStringLiteral("select KORVA.PERMISSAO_EMPRESA(:c) P from dual");
        for (const auto &[code, expected] : {std::pair{1, 1}, {2, 1}, {3, 0}, {4, 0}})
            QCOMPARE(
                selectOne(m_db->connection(), sql, {{QStringLiteral("c"), double(code)}}).toInt(),
                expected);
    }

    void vehicleDescription()
    {
        m_db->exec(QStringLiteral(
            "INSERT INTO korva_fro.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, "
            "TIPO_RODADO, DESCRICAO) VALUES (10, 'ABC-1234', '03', 'SCANIA R 450')"));
        const QString sql = QStringLiteral(
            "SELECT SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 6) D "
            "FROM KORVA_FRO.EQUIPAMENTO E");
        QCOMPARE(selectOne(m_db->connection(), sql).toString(), QStringLiteral("SCANIA"));
        QVERIFY(selectOne(m_db->connection(),
                          QStringLiteral("select KORVA_FRO.DESCRICAO_EQUIPAMENTO(:c) D from dual"),
                          {{QStringLiteral("c"), 11}})
                    .isNull());
    }

    void errorWording_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("pattern")
            << "ERROR:  duplicate key value violates unique constraint \"x\"\n(23505)"
            << QVariant(QStringLiteral("Registro já cadastrado."));
        QTest::newRow("priority") << "UNIQUE constraint failed: CTE.ID_CTE (bloqueio)"
                                  << QVariant(QStringLiteral("Registro em uso."));
        QTest::newRow("case-sensitive")
            << "unique CONSTRAINT FAILED: x"
            << QVariant(QStringLiteral("Erro no banco de dados: unique CONSTRAINT FAILED: x"));
        QTest::newRow("null wording") << "falha KORVA_SEM_MENSAGEM" << QVariant();
        QTest::newRow("two lines")
            << "x KORVA_DUAS_LINHAS" << QVariant(QStringLiteral("Primeira linha.\nSegunda linha."));
        QTest::newRow("default") << "ERROR:  relation \"x\" does not exist\nLINE 1: ...\n(42P01)"
                                 << QVariant(QStringLiteral(
                                        "Erro no banco de dados: relation \"x\" does not exist"));
        QTest::newRow("default plain")
            << "  no such table: y\r\nmore"
            << QVariant(QStringLiteral("Erro no banco de dados: no such table: y"));
        QTest::newRow("escaped underscore") << "TAXA_X" << QVariant(QStringLiteral("Taxa."));
        QTest::newRow("underscore literal")
            << "TAXAYX" << QVariant(QStringLiteral("Erro no banco de dados: TAXAYX"));
        QTest::newRow("empty") << "ERROR:   "
                               << QVariant(QStringLiteral("Erro no banco de dados."));
    }

    void errorWording()
    {
        QFETCH(QString, error);
        QFETCH(QVariant, expected);
        m_db->exec(
            QStringLiteral(
                "INSERT INTO korva.ERRO_MENSAGEM (PADRAO, MENSAGEM, PRIORIDADE) VALUES "
                "('%duplicate key value%', 'Registro já cadastrado.', 10), "
                "('%UNIQUE constraint failed%', 'Registro já cadastrado.', 10), "
                "('%(bloqueio)%', 'Registro em uso.', 5), "
                "('%KORVA_SEM_MENSAGEM%', NULL, 10), "
                "('%KORVA_DUAS_LINHAS%', 'Primeira linha.' || CHAR(10) || 'Segunda linha.', 10), "
                "('TAXA\\_X', 'Taxa.', 10)")
                .replace(QStringLiteral("CHAR(10)"), m_db->engine() == Engine::SQLite
                                                         ? QStringLiteral("CHAR(10)")
                                                         : QStringLiteral("CHR(10)")));
        Query q(m_db->connection());
        q.setSql(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.setParam(QStringLiteral("1"), error);
        q.open();
        const QVariant got = q.fieldByName(QStringLiteral("mensagem")).value();
        QCOMPARE(got.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(got.toString(), expected.toString());
    }

    void likeComparesCase()
    {
        m_db->exec(QStringLiteral("INSERT INTO korva.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) "
                                  "VALUES ('*BDE*LANGUAGE', 1), ('*bde*USER NAME', 2)"));
        QCOMPARE(selectOne(m_db->connection(),
                           QStringLiteral("select count(*) N from korva.USUARIO_EMPRESA "
                                          "where USUARIO like '*BDE*%'"))
                     .toInt(),
                 1);
    }

    void caseFoldingKnowsAccents()
    {
        QCOMPARE(selectOne(m_db->connection(),
                           QStringLiteral("select upper('joão ç') || lower('ÃÉ') N from dual"))
                     .toString(),
                 QStringLiteral("JOÃO Çãé"));
    }

    void raisedErrorCarriesText()
    {
        const QString text = QStringLiteral("Falha proposital CTB_ONLINE");
        const QString got = errorOf([&] {
            run(m_db->connection(), QStringLiteral("BEGIN KORVA.PKG_ERRO.GERA_ERRO(:t); END;"),
                {{QStringLiteral("t"), text}});
        });
        QVERIFY2(got.contains(text), qPrintable(got));
    }

    void postingInconsistencies()
    {
        QSqlDatabase db = m_db->connection();
        // Company 9: CT-e 1 without receivable, CT-e 2 without receivable nor trip,
        // CT-e 3 complete, CT-e 4 cancelled, CT-e 5 another company.
        m_db->exec(
            QStringLiteral(
                "INSERT INTO korva_fis.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, ID_CTE_VIAGEM, "
                "NUMERO_DOCUMENTO, "
                "SERIE, DATA_EMISSAO) VALUES "
                "(1, 9, 'A', 100, 501, 1, '2026-03-02'), (2, 9, 'A', NULL, 502, 1, '2026-03-01'), "
                "(3, 9, 'A', 100, 503, 1, '2026-03-03'), (4, 9, 'C', 100, 504, 1, '2026-03-03'), "
                "(5, 8, 'A', 100, 505, 1, '2026-03-03')")
                .replace(QStringLiteral("'2026"), m_db->engine() == Engine::SQLite
                                                      ? QStringLiteral("'2026")
                                                      : QStringLiteral("DATE '2026")));
        m_db->exec(QStringLiteral("INSERT INTO korva_fis.CTE_TITULO_RECEBER VALUES (3, 1)"));
        const QString count =
            QStringLiteral("SELECT COUNT(*) N FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
        const QString grava = QStringLiteral(
            "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
        const QString zera = QStringLiteral(
            "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
            "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
        const QString contabiliza = QStringLiteral(
            "BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA(:empresa, :inicio, :fim); END;");
        const QList<QPair<QString, QVariant>> march{{QStringLiteral("empresa"), 9},
                                                    {QStringLiteral("inicio"), QDate(2026, 3, 1)},
                                                    {QStringLiteral("fim"), QDate(2026, 3, 31)}};

        // Nothing pending yet: grava records nothing.
        run(db, grava);
        QCOMPARE(selectOne(db, count).toInt(), 0);

        const QString failure = errorOf([&] { run(db, contabiliza, march); });
        QVERIFY2(failure.contains(QStringLiteral("CTB_ONLINE")), qPrintable(failure));
        QVERIFY2(failure.contains(QStringLiteral("3 inconsistência(s) na empresa 9 no período de "
                                                 "01/03/2026 a 31/03/2026")),
                 qPrintable(failure));
        QCOMPARE(selectOne(db, count).toInt(), 0);

        // Another session has nothing pending.
        QSqlDatabase other = m_db->openConnection();
        run(other, grava);
        QCOMPARE(selectOne(db, count).toInt(), 0);

        run(db, grava);
        Query rows(db);
        rows.setSql(QStringLiteral(
            "select i.*, substr(i.descricao_erro, 1, 250) descricao from "
            "korva_fis.inconsistencia_contabilizacao i order by data, especie, chave"));
        rows.open();
        QList<qint64> keys;
        for (; !rows.eof(); rows.next()) {
            keys << rows.fieldByName(QStringLiteral("CHAVE")).asInteger();
            QCOMPARE(rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 9);
            QCOMPARE(rows.fieldByName(QStringLiteral("ESPECIE")).asString(),
                     QStringLiteral("CT-E"));
        }
        QCOMPARE(keys, (QList<qint64>{2, 2, 1}));
        rows.open();
        QCOMPARE(rows.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2026, 3, 1));
        QCOMPARE(rows.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("502/1"));
        rows.close();

        run(db, zera);
        QCOMPARE(selectOne(db, count).toInt(), 0);
        run(db, grava); // reset: nothing left to record
        QCOMPARE(selectOne(db, count).toInt(), 0);

        // A period without inconsistencies posts and returns the CT-es covered.
        QCOMPARE(
            selectOne(db,
                      QStringLiteral("select KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA(:empresa, "
                                     ":inicio, :fim) N from dual"),
                      {{QStringLiteral("empresa"), 9},
                       {QStringLiteral("inicio"), QDate(2026, 3, 3)},
                       {QStringLiteral("fim"), QDate(2026, 3, 3)}})
                .toInt(),
            1);
    }

    void clockAndUser()
    {
        const QDateTime server =
            selectOne(m_db->connection(), QStringLiteral("select SYSDATE \"Data\" from DUAL"))
                .toDateTime();
        QVERIFY(server.isValid());
        QVERIFY2(qAbs(server.secsTo(QDateTime::currentDateTime())) < 5,
                 qPrintable(server.toString()));
        const QString user =
            selectOne(m_db->connection(), QStringLiteral("SELECT TRIM(USER) USUARIO FROM DUAL"))
                .toString();
        QCOMPARE(user, m_db->user());
    }

    void rolePassword()
    {
        QSqlDatabase db = m_db->connection();
        const QString enable = QStringLiteral("BEGIN KORVA.PKG_KORVA.HABILITA_ROLE(:senha); END;");
        const QString enabled =
            QStringLiteral("select KORVA.PKG_KORVA.ROLE_HABILITADA R from dual");
        const QString missing = errorOf([&] {
            run(db, enable, {{QStringLiteral("senha"), QStringLiteral("X")}});
        });
        QVERIFY2(missing.contains(QStringLiteral("Senha da role KORVA_USER não cadastrada.")),
                 qPrintable(missing));

        const QString secret = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
        korva::db::setRolePassword(db, secret);
        QVERIFY(m_db->scalar(QStringLiteral("SELECT HASH FROM korva.ROLE_SENHA")).toString() !=
                secret);
        const QString anywhere = QStringLiteral("%") + secret + QStringLiteral("%");
        QCOMPARE(
            m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM korva.ROLE_SENHA WHERE HASH LIKE ? "
                                        "OR SAL LIKE ?"),
                         {anywhere, anywhere})
                .toInt(),
            0);

        const QString wrong = errorOf([&] {
            run(db, enable,
                {{QStringLiteral("senha"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ124")}});
        });
        QVERIFY2(wrong.contains(QStringLiteral("Senha da role KORVA_USER inválida.")),
                 qPrintable(wrong));
        QVERIFY(!wrong.contains(QStringLiteral("XYZ124")));
        QCOMPARE(selectOne(db, enabled).toInt(), 0);
        run(db, enable, {{QStringLiteral("senha"), secret}});
        QCOMPARE(selectOne(db, enabled).toInt(), 1);
        QCOMPARE(selectOne(m_db->openConnection(), enabled).toInt(), 0);
    }

    void nlsParameters()
    {
        QSqlDatabase db = m_db->connection();
        const QString defined = QStringLiteral("select KORVA.PKG_KORVA.NLS_DEFINIDO N from dual");
        QCOMPARE(selectOne(db, defined).toInt(), 0);
        run(db, QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
        QCOMPARE(selectOne(db, defined).toInt(), 1);
        // Dates still come back as dates.
        QCOMPARE(
            selectOne(db, QStringLiteral("select TO_DATE('05/03/2026', 'DD/MM/YYYY') D from dual"))
                .toDate(),
            QDate(2026, 3, 5));
    }

    void ownConnectionFromParameters()
    {
        QStringList params = m_db->connectionParameters();
        params << QStringLiteral("LANGDRIVER=BLLT1PT0") << QStringLiteral("DEFAULT COMPANY=1");
        // Names are looked up without regard to case.
        for (QString &p : params)
            p.replace(QStringLiteral("SERVER NAME"), QStringLiteral("Server Name"));
        {
            QSqlDatabase own =
                korva::db::openFromParameters(params, QStringLiteral("own-connection"));
            QVERIFY(own.isOpen());
            QCOMPARE(selectOne(own, QStringLiteral("SELECT TRIM(USER) U FROM DUAL")).toString(),
                     m_db->user());
            own.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("own-connection"));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestRoutines)
#include "tst_routines.moc"
