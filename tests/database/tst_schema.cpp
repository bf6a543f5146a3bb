// The product schema on both engines: names as the system uses them, types,
// indexes, idempotent creation, and opening connections.

#include "core/Errors.h"
#include "core/Query.h"
#include "database/ConnInfo.h"
#include "database/Database.h"
#include "database/Schema.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

// Every table and column the module reads, written out independently of the
// schema description so a misspelt name there shows up here.
const char *const requiredColumns[] = {
    "korva.korva_session: name, c_value, n_value",
    "KORVA_FIS.EMPRESA: CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO",
    "KORVA_FIS.CTE: ID_CTE, CODIGO_EMPRESA, SITUACAO, ID_CTE_VIAGEM, ID_CTE_SUBSTITUIDO, "
    "NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, DATA_EMISSAO, DATA_SAIDA, DATA_PRESTACAO_SERVICO, "
    "PRODUTO_PREDOMINANTE, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, EXPEDIDOR_ID_ENTIDADE, "
    "RECEBEDOR_ID_ENTIDADE, DESTINATARIO_ID_ENTIDADE, TOMADOR_ID_ENTIDADE, EMITENTE_ID_ENTIDADE, "
    "EXPEDIDOR_RAZAO_SOCIAL, REMETENTE_RAZAO_SOCIAL, RECEBEDOR_RAZAO_SOCIAL, "
    "DESTINATARIO_RAZAO_SOCIAL, ID_CIDADE_INICIO_PRESTACAO, ID_CIDADE_FIM_PRESTACAO, "
    "PERCENTUAL_COMISSAO_MOTORISTA, VALOR_COMISSAO_MOTORISTA, BS_CALCULO_COMISSAO_MOTORISTA, "
    "VALOR_DEDUCAO_MOTORISTA",
    "KORVA_FIS.CTE_VIAGEM_PEDIDO: ID_CTE, ID_CTE_VIAGEM, ID_CTE_PEDIDO, VALOR_CTE_UTILIZADO, "
    "QUANTIDADE_CARGA, PESO_CHEGADA, DATA_PRESTACAO_SERVICO",
    "KORVA_FIS.CTE_VIAGEM: ID_CTE_VIAGEM, SITUACAO, COMISSAO_MOTORISTA, CODIGO_VEICULO, "
    "DATA_EMISSAO, DATA_SAIDA, DATA_RETORNO, DATA_ENTREGA, ID_EMITENTE, ID_SUBCONTRATADO, "
    "VALOR_FATURAMENTO_LIQUIDO, VALOR_GRATIFICACAO_MEDIA, PERCENTUAL_GRATIFICACAO_MEDIA, "
    "PERCENTUAL_CONSUMO",
    "KORVA_FIS.CTE_VIAGEM_MOTORISTA: ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, CODIGO_MOTORISTA",
    "KORVA_FIS.CTE_PEDIDO: ID_CTE_PEDIDO",
    "KORVA_FIS.CTE_TITULO_RECEBER: ID_CTE, SEQUENCIAL_TITULO_RECEBER",
    "KORVA_FIN.TITULO_RECEBER: SEQUENCIAL_TITULO_RECEBER, VALOR",
    "KORVA_FIS.CTE_MOTORISTA: ID_CTE, ID_CTE_MOTORISTA, CODIGO_MOTORISTA",
    "KORVA_FIS.CTE_VEICULO: ID_CTE, ID_CTE_VEICULO, CODIGO_EQUIPAMENTO",
    "KORVA_FRO.EQUIPAMENTO: CODIGO_EQUIPAMENTO, NUMERO_PLACA, TIPO_RODADO, ID_CATEGORIA_META, "
    "DESCRICAO",
    "KORVA_VEN.ENTIDADE: ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, FANTASIA",
    "korva_ven.parametro_equipamento: codigo_equipamento, codigo_motorista",
    "KORVA_RH.FUNCIONARIO: CODIGO_FUNCIONARIO, NOME, CNH, DATA_VALIDADE_CNH, SITUACAO, ID_ENTIDADE",
    "KORVA_FIN.CIDADE: ID_CIDADE, DESCRICAO, UF",
    "KORVA_FIS.APURACAO_GRATIFICACAO: ID_APURACAO_GRATIFICACAO, CODIGO_EMPRESA, DATA_INICIAL, "
    "DATA_FINAL, CODIGO_MOTORISTA",
    "KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA: ID_APURACAO_GRATIFICAMOTORISTA, "
    "ID_APURACAO_GRATIFICACAO, CODIGO_MOTORISTA, ID_CATEGORIA_META, FATURAMENTO_BRUTO, "
    "VALOR_GRATIFICACAO",
    "KORVA_FIS.APURACAO_GRATIFICACAO_VIAGENS: ID_APURACAO_GRATIFICAMOTORISTA, ID_CTE_VIAGEM, "
    "ID_CTE, "
    "FATURAMENTO_BUTO",
    "KORVA_FIS.CATEGORIA_META: ID_CATEGORIA_META, DESCRICAO",
    "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO: CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
    "DESCRICAO_ERRO",
    "KORVA.USUARIO_EMPRESA: USUARIO, CODIGO_EMPRESA",
    "KORVA.ERRO_MENSAGEM: PADRAO, MENSAGEM, PRIORIDADE",
    "KORVA.ROLE_SENHA: NOME_ROLE, SAL, ITERACOES, HASH",
};

QString errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const korva::Error &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init() { KORVA_OPEN_TEST_DATABASE(m_db); }
    void cleanup() { m_db.reset(); }

    void namedTablesAndColumns()
    {
        for (const char *line : requiredColumns) {
            const QString text = QString::fromLatin1(line);
            const QString table = text.section(QLatin1Char(':'), 0, 0);
            const QString columns = text.section(QLatin1Char(':'), 1).trimmed();
            const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns, table);
            const QString error = errorOf([&] { m_db->exec(sql); });
            QVERIFY2(error.isEmpty(), qPrintable(table + QStringLiteral(": ") + error));
        }
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT dummy FROM dual")).toString(),
                 QStringLiteral("X"));
    }

    void typesFollowTheValues()
    {
        if (m_db->engine() == Engine::PostgreSQL) {
            const QString sql =
                QStringLiteral("SELECT data_type || coalesce('(' || numeric_precision || ',' || "
                               "numeric_scale || ')', '') "
                               "FROM information_schema.columns WHERE table_schema = ? AND "
                               "table_name = ? AND column_name = ?");
            const struct
            {
                const char *schema, *table, *column, *type;
            } cases[] = {
                {"korva_fis", "cte", "data_emissao", "date"},
                {"korva_fis", "cte", "valor_comissao_motorista", "numeric(15,2)"},
                {"korva_fis", "cte", "id_cte", "bigint(64,0)"},
                {"korva_fis", "cte_viagem_pedido", "peso_chegada", "numeric(15,3)"},
                {"korva_fis", "empresa", "logotipo", "bytea"},
                {"korva_rh", "funcionario", "data_validade_cnh", "date"},
                {"korva_fis", "inconsistencia_contabilizacao", "descricao_erro", "text"},
            };
            for (const auto &c : cases)
                QCOMPARE(
                    m_db->scalar(sql, {QString::fromLatin1(c.schema), QString::fromLatin1(c.table),
                                       QString::fromLatin1(c.column)})
                        .toString(),
                    QString::fromLatin1(c.type));
            return;
        }
        // SQLite: ISO dates only, so text comparison orders them.
        const QString bad = errorOf([&] {
            m_db->exec(QStringLiteral(
                "INSERT INTO korva_fis.CTE (ID_CTE, DATA_EMISSAO) VALUES (1, '01/03/2026')"));
        });
        QVERIFY2(bad.contains(QStringLiteral("CHECK")), qPrintable(bad));
        m_db->exec(QStringLiteral(
            "INSERT INTO korva_fis.CTE (ID_CTE, DATA_EMISSAO, VALOR_COMISSAO_MOTORISTA) "
            "VALUES (1, '2026-03-01', 10)"));
        QCOMPARE(m_db->scalar(QStringLiteral(
                                  "SELECT typeof(VALOR_COMISSAO_MOTORISTA) FROM korva_fis.CTE"))
                     .toString(),
                 QStringLiteral("real"));
        for (const QString &schema : korva::db::schemaNames())
            QVERIFY(
                QFile::exists(QDir(m_db->sqliteDir()).filePath(korva::db::sqliteFileName(schema))));
        // Each table lives in its schema's own file.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fis.sqlite_master WHERE "
                                             "type = 'table' AND name = 'CTE'"))
                     .toInt(),
                 1);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM korva.sqlite_master WHERE "
                                             "type = 'table' AND name = 'CTE'"))
                     .toInt(),
                 0);
    }

    void creationIsIdempotentAndIndexed()
    {
        m_db->exec(QStringLiteral(
            "INSERT INTO korva_fis.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')"));
        korva::db::createSchema(m_db->connection());
        korva::db::installRoutines(m_db->connection());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fis.EMPRESA")).toInt(), 1);

        const qsizetype expected = korva::db::indexDdl(m_db->engine()).size();
        QVERIFY(expected >= 20);
        qint64 found = 0;
        if (m_db->engine() == Engine::SQLite) {
            for (const QString &schema : korva::db::schemaNames())
                found += m_db->scalar(QStringLiteral(
                                          "SELECT COUNT(*) FROM %1.sqlite_master WHERE type = "
                                          "'index' AND name LIKE 'IX_%'")
                                          .arg(schema.toLower()))
                             .toLongLong();
        } else {
            found =
                m_db->scalar(QStringLiteral(
                                 "SELECT COUNT(*) FROM pg_indexes WHERE indexname LIKE 'ix\\_%'"))
                    .toLongLong();
        }
        QCOMPARE(found, qint64(expected));
    }

    void rolePasswordNeverLogged()
    {
        if (m_db->engine() != Engine::PostgreSQL)
            QSKIP("PostgreSQL only: SQLite keeps no server log");
        const bool superuser =
            m_db->scalar(
                    QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"))
                .toBool();
        if (!superuser)
            QSKIP("the test role is not a superuser");
        const QString config =
            m_db->scalar(QStringLiteral("SELECT array_to_string(proconfig, ',') FROM pg_proc p "
                                        "JOIN pg_namespace n ON n.oid = "
                                        "p.pronamespace WHERE n.nspname = 'korva' AND p.proname = "
                                        "'pkg_korva_habilita_role'"))
                .toString();
        QVERIFY2(config.contains(QStringLiteral("log_min_error_statement=panic")),
                 qPrintable(config));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

// Opening connections: the failures a user can meet, with clear messages.
class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    void missingFolder()
    {
        const QString dir = QStringLiteral("/nonexistent/korva-demo");
        const QString error =
            errorOf([&] { korva::db::openSqlite(dir, QStringLiteral("t1"), QStringLiteral("U")); });
        QVERIFY2(error.contains(dir), qPrintable(error));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("t1")));
    }

    void fileThatIsNotADatabase()
    {
        QTemporaryDir dir;
        QFile garbage(dir.filePath(QStringLiteral("korva_fis.sqlite")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(8192, 'x'));
        garbage.close();
        const QString error = errorOf([&] {
            korva::db::openSqlite(dir.path(), QStringLiteral("t2"), QStringLiteral("U"),
                                  korva::db::SqliteFiles::CreateMissing);
        });
        QVERIFY2(error.contains(QStringLiteral("korva_fis.sqlite")), qPrintable(error));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("t2")));
    }

    // Opening a product database never creates a file: an empty or
    // mistyped folder, or one schema file gone, is named.
    void missingSchemaFilesAreNamedNotCreated()
    {
        QTemporaryDir dir;
        QString error = errorOf(
            [&] { korva::db::openSqlite(dir.path(), QStringLiteral("t4"), QStringLiteral("U")); });
        QVERIFY2(error.contains(QStringLiteral("korva.sqlite")) &&
                     error.contains(QStringLiteral("korva_rh.sqlite")),
                 qPrintable(error));
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

        korva::db::openSqlite(dir.path(), QStringLiteral("t5"), QStringLiteral("U"),
                              korva::db::SqliteFiles::CreateMissing)
            .close();
        QSqlDatabase::removeDatabase(QStringLiteral("t5"));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("korva_fin.sqlite"))));
        error = errorOf(
            [&] { korva::db::openSqlite(dir.path(), QStringLiteral("t6"), QStringLiteral("U")); });
        QVERIFY2(error.contains(QStringLiteral("falta korva_fin.sqlite")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("korva_fin.sqlite"))));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("t6")));
    }

    void connectionNameInUse()
    {
        QTemporaryDir dir;
        {
            QSqlDatabase db =
                korva::db::openSqlite(dir.path(), QStringLiteral("t3"), QStringLiteral("U"),
                                      korva::db::SqliteFiles::CreateMissing);
            const QString error = errorOf([&] {
                korva::db::openSqlite(dir.path(), QStringLiteral("t3"), QStringLiteral("U"));
            });
            QVERIFY2(error.contains(QStringLiteral("t3")), qPrintable(error));
            QVERIFY(db.isOpen()); // the first connection is untouched
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("t3"));
    }

    // Mistyped or refused connection strings: every message names the
    // problem without the password or any part of it (no four characters of
    // it in a row, in any case), whatever reports it: the parser, the
    // connection (libpq quotes host names) or the module's parameter list.
    void messagesNeverShowThePassword_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown"); // a part that must still be named
        QTest::newRow("blank in an unquoted password")
            << "host=127.0.0.1 port=5432 password=Sup3r S3cretPW"
            << "Sup3r S3cretPW"
            << "host=127.0.0.1";
        QTest::newRow("blanks missing: all one host name")
            << "host=127.0.0.1port=1password=Qw7Zx9Pk connect_timeout=2"
            << "Qw7Zx9Pk"
            << "127.0.0.1port=1";
        QTest::newRow("unclosed quote") << "host=127.0.0.1 password='Mk8 Vb3Ln port=1"
                                        << "Mk8 Vb3Ln"
                                        << "host=127.0.0.1";
        QTest::newRow("keyword without = after the password")
            << "PASSWORD = Ui8Yt6Re host 127.0.0.1"
            << "Ui8Yt6Re"
            << "PASSWORD";
        QTest::newRow("unknown keyword after the password")
            << "host=127.0.0.1 password=Wd3Fg7Hj S3cr=1"
            << "Wd3Fg7Hj S3cr"
            << "host=127.0.0.1";
        QTest::newRow("refused, password with =")
            << "hostaddr=127.0.0.1 port=1 password=Pl0Kj9Hg=x connect_timeout=2"
            << "Pl0Kj9Hg=x"
            << "port=1";
        QTest::newRow("refused, ssl key password")
            << "hostaddr=127.0.0.1 port=1 sslpassword=Gf4Ds2Aq connect_timeout=2"
            << "Gf4Ds2Aq"
            << "port=1";
        QTest::newRow("uri with an unknown option")
            << "postgresql://ana:Hy6Tr4Qe@127.0.0.1:1/korva?sslmod=require"
            << "Hy6Tr4Qe"
            << "sslmod";
        QTest::newRow("uri without its colon") << "postgresql//ana:Nb5Vc3Xz@127.0.0.1/korva"
                                               << "Nb5Vc3Xz"
                                               << "127.0.0.1";
        QTest::newRow("refused uri") << "postgresql://ana:Lo9Ik8Uj@127.0.0.1:1/korva"
                                     << "Lo9Ik8Uj"
                                     << "127.0.0.1";
    }

    void messagesNeverShowThePassword()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        const QStringList messages{
            errorOf([&] { korva::db::openPostgres(conninfo, QStringLiteral("t4")); }), errorOf([&] {
                korva::db::openFromParameters(
                    {QStringLiteral("SERVER NAME=") + conninfo, QStringLiteral("USER NAME=ana")},
                    QStringLiteral("t4"));
            }),
            korva::db::ConnInfo::maskPasswords(conninfo)};
        for (const QString &message : messages) {
            QVERIFY2(!message.isEmpty(), qPrintable(conninfo));
            for (qsizetype i = 0; i + 4 <= password.size(); ++i)
                QVERIFY2(!message.contains(password.mid(i, 4), Qt::CaseInsensitive),
                         qPrintable(message));
        }
        QVERIFY2(messages.first().contains(shown, Qt::CaseInsensitive),
                 qPrintable(messages.first()));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("t4")));
    }

    // The password handed over as a parameter of its own is never shown either.
    void passwordParameterNeverShown()
    {
        const QString error = errorOf([] {
            korva::db::openFromParameters({QStringLiteral("SERVER NAME=postgres:hostaddr=127.0.0.1 "
                                                          "port=1 connect_timeout=2"),
                                           QStringLiteral("USER NAME=ana"),
                                           QStringLiteral("PASSWORD=Rt6Yu8Io")},
                                          QStringLiteral("t5"));
        });
        QVERIFY2(error.contains(QStringLiteral("port=1")), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("Rt6Yu8Io")), qPrintable(error));
    }

    void conninfoParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "host=db port=5432 dbname=korva"
                               << "dbname"
                               << "korva";
        QTest::newRow("spaces around =") << "host = db  user =  ana"
                                         << "user"
                                         << "ana";
        QTest::newRow("quoted") << "password='it\\'s a secret' user=x"
                                << "password"
                                << "it's a secret";
        QTest::newRow("uri") << "postgresql://ana:pw@db.local:6543/korva?sslmode=require"
                             << "port"
                             << "6543";
        QTest::newRow("uri option") << "postgresql://ana@db.local/korva?sslmode=require"
                                    << "sslmode"
                                    << "require";
    }

    void conninfoParsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QString, value);
        const korva::db::ConnInfo info = korva::db::ConnInfo::parse(text);
        QCOMPARE(info.value(keyword), value);
        // Written back and read again, nothing changes.
        QCOMPARE(korva::db::ConnInfo::parse(info.toString()).value(keyword), value);
        QVERIFY(!info.toDisplayString().contains(QStringLiteral("password")));
    }

    void malformedConninfo()
    {
        QVERIFY_THROWS_EXCEPTION(korva::DatabaseError,
                                 korva::db::ConnInfo::parse(QStringLiteral("host")));
        QVERIFY_THROWS_EXCEPTION(korva::DatabaseError,
                                 korva::db::ConnInfo::parse(QStringLiteral("password='open")));
    }

    void unknownServerName()
    {
        const QString error = errorOf([] {
            korva::db::openFromParameters(
                {QStringLiteral("SERVER NAME=KORVA_PROD"), QStringLiteral("USER NAME=A")},
                QStringLiteral("t5"));
        });
        QVERIFY2(error.contains(QStringLiteral("KORVA_PROD")), qPrintable(error));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestSchema schema;
    TestOpening opening;
    int status = QTest::qExec(&schema, argc, argv);
    status |= QTest::qExec(&opening, argc, argv);
    return status;
}

#include "tst_schema.moc"
