/*
 * Describes the product's tables once, as a static catalog, and turns that catalog into DDL for
 * PostgreSQL or SQLite: schemas, tables, indexes, the per-session view of accounting
 * inconsistencies and the host's hand-over table. Each TableDef holds schema, name, columns,
 * primary-key columns and indexes; typeName maps a column's abstract type to an engine type, and
 * on SQLite date columns also get a format check. The lists expect schemas before tables, and
 * tables before their indexes and before the session view, which reads
 * INCONSISTENCIA_CONTABILIZACAO_SESSAO. Table and index statements use IF NOT EXISTS, so a rerun
 * leaves existing ones as they are, whatever their columns.
 */
#include "database/Schema.h"

namespace korva::db {

namespace {

using T = ColumnType;

// Makes a nullable column; the length matters only for Text on PostgreSQL, where 0 means
// varchar(4000).
ColumnDef col(const char *name, ColumnType type, int length = 0)
{
    return ColumnDef{QString::fromLatin1(name), type, length, false};
}

// Makes a NOT NULL column, an Id unless told otherwise. It does not by itself join the primary
// key, which comes from the table's own name list: ERRO_MENSAGEM's PRIORIDADE is NOT NULL but
// outside its key. It takes no length, so Text keys get theirs after the table is added.
ColumnDef key(const char *name, ColumnType type = T::Id)
{
    return ColumnDef{QString::fromLatin1(name), type, 0, true};
}

// Keeps the columns in the given order, which is the order of the index key.
IndexDef index(const char *name, std::initializer_list<const char *> columns)
{
    IndexDef def{QString::fromLatin1(name), {}};
    for (const char *c : columns)
        def.columns << QString::fromLatin1(c);
    return def;
}

// Converts the primary-key column names from Latin-1, keeping their order.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// Called once, through productTables; the order of the entries is the order of the statements from
// tableDdl and indexDdl.
QList<TableDef> buildTables()
{
    QList<TableDef> t;

    // ---------------------------------------------------------------- KORVA
    // korva.korva_session, the host's hand-over rows, belongs to each
    // connection: see handOverDdl().
    // Which companies a database user may see (KORVA.PERMISSAO_EMPRESA).
    t << TableDef{QStringLiteral("KORVA"),
                  QStringLiteral("USUARIO_EMPRESA"),
                  {key("USUARIO", T::Text), key("CODIGO_EMPRESA", T::Code)},
                  names({"USUARIO", "CODIGO_EMPRESA"}),
                  {}};
    // USUARIO becomes varchar(60) on PostgreSQL instead of the 4000 default; these lines address
    // columns by position, so reordering a table's columns means moving the numbers too.
    t.last().columns[0].length = 60;
    // User wordings of database errors (KORVA.PKG_ERRO.MENSAGEM_ERRO).
    t << TableDef{
        QStringLiteral("KORVA"),
        QStringLiteral("ERRO_MENSAGEM"),
        {key("PADRAO", T::Text), col("MENSAGEM", T::Text, 2000), key("PRIORIDADE", T::Code)},
        names({"PADRAO"}),
        {}};
    // PADRAO, the LIKE pattern tried against error texts, gets 400 characters.
    t.last().columns[0].length = 400;
    // Salted hash of a role's password (KORVA.PKG_KORVA.HABILITA_ROLE).
    t << TableDef{QStringLiteral("KORVA"),
                  QStringLiteral("ROLE_SENHA"),
                  {key("NOME_ROLE", T::Text), key("SAL", T::Text), key("ITERACOES", T::Code),
                   key("HASH", T::Text)},
                  names({"NOME_ROLE"}),
                  {}};
    // NOME_ROLE gets 60 characters, like USUARIO above.
    t.last().columns[0].length = 60;
    // Index 1 is SAL and index 3 is HASH, 64 characters each; a SHA-256 digest in hex is exactly
    // 64.
    t.last().columns[1].length = 64;
    t.last().columns[3].length = 64;

    // ------------------------------------------------------------ KORVA_FIS
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("EMPRESA"),
                  {key("CODIGO_EMPRESA", T::Code), col("RAZAO_SOCIAL", T::Text, 100),
                   col("LOGOTIPO", T::Blob)},
                  names({"CODIGO_EMPRESA"}),
                  {}};
    // The posting queries filter this table on CODIGO_EMPRESA, DATA_EMISSAO, SITUACAO and
    // ID_CTE_VIAGEM; IX_CTE_EMPRESA leads with the company for their period scans, while
    // IX_CTE_DATA_EMISSAO leads with the date.
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CTE"),
                  {key("ID_CTE"),
                   col("CODIGO_EMPRESA", T::Code),
                   col("SITUACAO", T::Text, 1),
                   col("ID_CTE_VIAGEM", T::Id),
                   col("ID_CTE_SUBSTITUIDO", T::Id),
                   col("NUMERO_DOCUMENTO", T::Code),
                   col("SERIE", T::Code),
                   col("CHAVE_ACESSO", T::Text, 44),
                   col("DATA_EMISSAO", T::Date),
                   col("DATA_SAIDA", T::Date),
                   col("DATA_PRESTACAO_SERVICO", T::Date),
                   col("PRODUTO_PREDOMINANTE", T::Text, 60),
                   col("TOMADOR_PAPEL", T::Code),
                   col("REMETENTE_ID_ENTIDADE", T::Id),
                   col("EXPEDIDOR_ID_ENTIDADE", T::Id),
                   col("RECEBEDOR_ID_ENTIDADE", T::Id),
                   col("DESTINATARIO_ID_ENTIDADE", T::Id),
                   col("TOMADOR_ID_ENTIDADE", T::Id),
                   col("EMITENTE_ID_ENTIDADE", T::Id),
                   col("REMETENTE_RAZAO_SOCIAL", T::Text, 100),
                   col("EXPEDIDOR_RAZAO_SOCIAL", T::Text, 100),
                   col("RECEBEDOR_RAZAO_SOCIAL", T::Text, 100),
                   col("DESTINATARIO_RAZAO_SOCIAL", T::Text, 100),
                   col("ID_CIDADE_INICIO_PRESTACAO", T::Code),
                   col("ID_CIDADE_FIM_PRESTACAO", T::Code),
                   col("PERCENTUAL_COMISSAO_MOTORISTA", T::Percent),
                   col("VALOR_COMISSAO_MOTORISTA", T::Money),
                   col("BS_CALCULO_COMISSAO_MOTORISTA", T::Money),
                   col("VALOR_DEDUCAO_MOTORISTA", T::Money)},
                  names({"ID_CTE"}),
                  {index("IX_CTE_DATA_EMISSAO", {"DATA_EMISSAO", "CODIGO_EMPRESA"}),
                   index("IX_CTE_DATA_SAIDA", {"DATA_SAIDA", "CODIGO_EMPRESA"}),
                   index("IX_CTE_DATA_PRESTACAO", {"DATA_PRESTACAO_SERVICO", "CODIGO_EMPRESA"}),
                   index("IX_CTE_EMPRESA", {"CODIGO_EMPRESA", "DATA_EMISSAO"}),
                   index("IX_CTE_VIAGEM", {"ID_CTE_VIAGEM"}),
                   index("IX_CTE_SUBSTITUIDO", {"ID_CTE_SUBSTITUIDO", "ID_CTE_VIAGEM"})}};
    // CTE.ID_CTE_VIAGEM refers to these rows by their key; indexes cover only its date columns.
    t << TableDef{
        QStringLiteral("KORVA_FIS"),
        QStringLiteral("CTE_VIAGEM"),
        {key("ID_CTE_VIAGEM"), col("SITUACAO", T::Text, 1), col("COMISSAO_MOTORISTA", T::Code),
         col("CODIGO_VEICULO", T::Code), col("ID_EMITENTE", T::Id), col("ID_SUBCONTRATADO", T::Id),
         col("DATA_EMISSAO", T::Date), col("DATA_SAIDA", T::Date), col("DATA_ENTREGA", T::Date),
         col("DATA_RETORNO", T::Date), col("VALOR_FATURAMENTO_LIQUIDO", T::Money),
         col("VALOR_GRATIFICACAO_MEDIA", T::Money),
         col("PERCENTUAL_GRATIFICACAO_MEDIA", T::Percent), col("PERCENTUAL_CONSUMO", T::Percent)},
        names({"ID_CTE_VIAGEM"}),
        {index("IX_CTE_VIAGEM_EMISSAO", {"DATA_EMISSAO"}),
         index("IX_CTE_VIAGEM_SAIDA", {"DATA_SAIDA"}),
         index("IX_CTE_VIAGEM_RETORNO", {"DATA_RETORNO"})}};
    // Several rows per ID_CTE_VIAGEM, found through IX_CTE_VIAGEM_MOTORISTA_VIAGEM.
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CTE_VIAGEM_MOTORISTA"),
                  {key("ID_CTE_VIAGEM_MOTORISTA"), col("ID_CTE_VIAGEM", T::Id),
                   col("CODIGO_MOTORISTA", T::Code)},
                  names({"ID_CTE_VIAGEM_MOTORISTA"}),
                  {index("IX_CTE_VIAGEM_MOTORISTA_VIAGEM", {"ID_CTE_VIAGEM"})}};
    // A key-only table: its single column is both NOT NULL and the primary key.
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CTE_PEDIDO"),
                  {key("ID_CTE_PEDIDO")},
                  names({"ID_CTE_PEDIDO"}),
                  {}};
    // No primary key, so tableDdl emits no PRIMARY KEY clause and repeated links are possible; the
    // posting's second check looks here by ID_CTE, through IX_CTE_VIAGEM_PEDIDO_CTE.
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CTE_VIAGEM_PEDIDO"),
                  {col("ID_CTE", T::Id), col("ID_CTE_VIAGEM", T::Id), col("ID_CTE_PEDIDO", T::Id),
                   col("VALOR_CTE_UTILIZADO", T::Money), col("QUANTIDADE_CARGA", T::Weight),
                   col("PESO_CHEGADA", T::Weight), col("DATA_PRESTACAO_SERVICO", T::Date)},
                  {},
                  {index("IX_CTE_VIAGEM_PEDIDO_CTE", {"ID_CTE"}),
                   index("IX_CTE_VIAGEM_PEDIDO_VIAGEM", {"ID_CTE_VIAGEM"}),
                   index("IX_CTE_VIAGEM_PEDIDO_PRESTACAO", {"DATA_PRESTACAO_SERVICO"})}};
    // IX_CTE_MOTORISTA_CTE adds the row's own key after ID_CTE, so one CT-e's rows come back in
    // key order.
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CTE_MOTORISTA"),
                  {key("ID_CTE_MOTORISTA"), col("ID_CTE", T::Id), col("CODIGO_MOTORISTA", T::Code)},
                  names({"ID_CTE_MOTORISTA"}),
                  {index("IX_CTE_MOTORISTA_CTE", {"ID_CTE", "ID_CTE_MOTORISTA"}),
                   index("IX_CTE_MOTORISTA_MOTORISTA", {"CODIGO_MOTORISTA"})}};
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CTE_VEICULO"),
                  {key("ID_CTE_VEICULO"), col("ID_CTE", T::Id), col("CODIGO_EQUIPAMENTO", T::Code)},
                  names({"ID_CTE_VEICULO"}),
                  {index("IX_CTE_VEICULO_CTE", {"ID_CTE"}),
                   index("IX_CTE_VEICULO_EQUIPAMENTO", {"CODIGO_EQUIPAMENTO"})}};
    // A two-column primary key; the posting's NOT EXISTS looks up ID_CTE, the key's first column,
    // and the extra index serves lookups by the second.
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CTE_TITULO_RECEBER"),
                  {key("ID_CTE"), key("SEQUENCIAL_TITULO_RECEBER")},
                  names({"ID_CTE", "SEQUENCIAL_TITULO_RECEBER"}),
                  {index("IX_CTE_TITULO_RECEBER_TITULO", {"SEQUENCIAL_TITULO_RECEBER"})}};
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("APURACAO_GRATIFICACAO"),
                  {key("ID_APURACAO_GRATIFICACAO"), col("CODIGO_EMPRESA", T::Code),
                   col("DATA_INICIAL", T::Date), col("DATA_FINAL", T::Date),
                   col("CODIGO_MOTORISTA", T::Code)},
                  names({"ID_APURACAO_GRATIFICACAO"}),
                  {index("IX_APURACAO_GRATIFICACAO_EMPRESA", {"CODIGO_EMPRESA", "DATA_INICIAL"})}};
    // The key column is ID_APURACAO_GRATIFICAMOTORISTA, shorter than the table name;
    // APURACAO_GRATIFICACAO_VIAGENS refers to it by that exact name.
    t << TableDef{
        QStringLiteral("KORVA_FIS"),
        QStringLiteral("APURACAO_GRATIFICACAOMOTORISTA"),
        {key("ID_APURACAO_GRATIFICAMOTORISTA"), col("ID_APURACAO_GRATIFICACAO", T::Id),
         col("CODIGO_MOTORISTA", T::Code), col("ID_CATEGORIA_META", T::Code),
         col("FATURAMENTO_BRUTO", T::Money), col("VALOR_GRATIFICACAO", T::Money)},
        names({"ID_APURACAO_GRATIFICAMOTORISTA"}),
        {index("IX_APURACAO_GRAT_MOT_APURACAO", {"ID_APURACAO_GRATIFICACAO", "CODIGO_MOTORISTA"}),
         index("IX_APURACAO_GRAT_MOT_MOTORISTA", {"CODIGO_MOTORISTA"})}};
    // No primary key, like CTE_VIAGEM_PEDIDO; its rows are found by either index.
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("APURACAO_GRATIFICACAO_VIAGENS"),
                  {col("ID_APURACAO_GRATIFICAMOTORISTA", T::Id), col("ID_CTE_VIAGEM", T::Id),
                   col("ID_CTE", T::Id), col("FATURAMENTO_BUTO", T::Money)},
                  {},
                  {index("IX_APURACAO_GRAT_VIAGENS_MOT", {"ID_APURACAO_GRATIFICAMOTORISTA"}),
                   index("IX_APURACAO_GRAT_VIAGENS_CTE", {"ID_CTE"})}};
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("CATEGORIA_META"),
                  {key("ID_CATEGORIA_META", T::Code), col("DESCRICAO", T::Text, 100)},
                  names({"ID_CATEGORIA_META"}),
                  {}};
    // The rows of KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO, each owned by the
    // database session that recorded it; the view of that name shows (and
    // deletes) the current session's rows only. See sessionViewDdl().
    t << TableDef{QStringLiteral("KORVA_FIS"),
                  QStringLiteral("INCONSISTENCIA_CONTABILIZACAO_SESSAO"),
                  {key("SESSAO", T::Text), col("CODIGO_EMPRESA", T::Code), col("DATA", T::Date),
                   col("CHAVE", T::Id), col("ESPECIE", T::Text, 60), col("DOCUMENTO", T::Text, 60),
                   col("DESCRICAO_ERRO", T::LongText)},
                  {},
                  {index("IX_INCONSISTENCIA_SESSAO", {"SESSAO"})}};
    // SESSAO, the owning session's key, gets 64 characters on PostgreSQL; without a primary key,
    // one session may hold several identical rows.
    t.last().columns[0].length = 64;

    // ------------------------------------------------------------ KORVA_FIN
    t << TableDef{QStringLiteral("KORVA_FIN"),
                  QStringLiteral("TITULO_RECEBER"),
                  {key("SEQUENCIAL_TITULO_RECEBER"), col("VALOR", T::Money)},
                  names({"SEQUENCIAL_TITULO_RECEBER"}),
                  {}};
    t << TableDef{
        QStringLiteral("KORVA_FIN"),
        QStringLiteral("CIDADE"),
        {key("ID_CIDADE", T::Code), col("DESCRICAO", T::Text, 100), col("UF", T::Text, 2)},
        names({"ID_CIDADE"}),
        {}};

    // ------------------------------------------------------------ KORVA_FRO
    t << TableDef{QStringLiteral("KORVA_FRO"),
                  QStringLiteral("EQUIPAMENTO"),
                  {key("CODIGO_EQUIPAMENTO", T::Code), col("NUMERO_PLACA", T::Text, 10),
                   col("TIPO_RODADO", T::Text, 2), col("ID_CATEGORIA_META", T::Code),
                   col("DESCRICAO", T::Text, 100)},
                  names({"CODIGO_EQUIPAMENTO"}),
                  {}};

    // ------------------------------------------------------------ KORVA_VEN
    t << TableDef{QStringLiteral("KORVA_VEN"),
                  QStringLiteral("ENTIDADE"),
                  {key("ID_ENTIDADE"), col("CODIGO_ENTIDADE", T::Code), col("NOME", T::Text, 100),
                   col("CPF_CNPJ", T::Text, 18), col("FANTASIA", T::Text, 100)},
                  names({"ID_ENTIDADE"}),
                  {index("IX_ENTIDADE_CODIGO", {"CODIGO_ENTIDADE"})}};
    // The only names given in lower case; PostgreSQL folds unquoted identifiers to lower case and
    // SQLite compares them without case, so either spelling reaches the same objects.
    t << TableDef{QStringLiteral("KORVA_VEN"),
                  QStringLiteral("parametro_equipamento"),
                  {col("codigo_equipamento", T::Code), col("codigo_motorista", T::Code)},
                  {},
                  {index("IX_PARAMETRO_EQUIPAMENTO", {"codigo_equipamento"})}};

    // ------------------------------------------------------------- KORVA_RH
    t << TableDef{QStringLiteral("KORVA_RH"),
                  QStringLiteral("FUNCIONARIO"),
                  {key("CODIGO_FUNCIONARIO", T::Code), col("NOME", T::Text, 100),
                   col("CNH", T::Text, 20), col("DATA_VALIDADE_CNH", T::Date),
                   col("SITUACAO", T::Text, 1), col("ID_ENTIDADE", T::Id)},
                  names({"CODIGO_FUNCIONARIO"}),
                  {}};
    return t;
}

// SQLite gets its loose storage classes, with dates and timestamps as TEXT and amounts as REAL;
// PostgreSQL gets exact numerics, Money numeric(15,2), Weight numeric(15,3) and Percent
// numeric(9,4), and timestamp(0), which keeps whole seconds.
QString typeName(const ColumnDef &c, Engine engine)
{
    const bool pg = engine == Engine::PostgreSQL;
    switch (c.type) {
    case T::Id:
        return pg ? QStringLiteral("bigint") : QStringLiteral("INTEGER");
    case T::Code:
        return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case T::Text:
        // A Text column without a length becomes varchar(4000) on PostgreSQL; SQLite's TEXT sets
        // no limit either way.
        return pg ? QStringLiteral("varchar(%1)").arg(c.length > 0 ? c.length : 4000)
                  : QStringLiteral("TEXT");
    case T::LongText:
        return QStringLiteral("TEXT");
    case T::Date:
        return pg ? QStringLiteral("date") : QStringLiteral("TEXT");
    case T::Timestamp:
        return pg ? QStringLiteral("timestamp(0)") : QStringLiteral("TEXT");
    case T::Money:
        return pg ? QStringLiteral("numeric(15,2)") : QStringLiteral("REAL");
    case T::Weight:
        return pg ? QStringLiteral("numeric(15,3)") : QStringLiteral("REAL");
    case T::Percent:
        return pg ? QStringLiteral("numeric(9,4)") : QStringLiteral("REAL");
    case T::Number:
        return pg ? QStringLiteral("numeric") : QStringLiteral("REAL");
    case T::Blob:
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    }
    // Reached only for a value outside the enumerators, which leaves the column without a type.
    return {};
}

// SQLite keeps dates as text: a check keeps anything but ISO text out, so
// comparisons and the module's date conversion always work.
QString sqliteCheck(const ColumnDef &c)
{
    // GLOB must match the whole value and checks only digit positions, so '0000-19-39' passes
    // while text in day/month/year order, or a date with a time after it, fails.
    static const QString d = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]");
    // A timestamp must be the date, one space and HH:MM:SS, with no fraction and no zone.
    static const QString tm = QStringLiteral(" [0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    if (c.type == T::Date)
        return QStringLiteral(" CHECK (%1 IS NULL OR %1 GLOB '%2')").arg(c.name, d);
    if (c.type == T::Timestamp)
        return QStringLiteral(" CHECK (%1 IS NULL OR %1 GLOB '%2%3')").arg(c.name, d, tm);
    return {};
}

// DDL writes schema names in lower case; on SQLite that is the name of the attached database, the
// same stem as sqliteFileName gives.
QString lowerSchema(const TableDef &t)
{
    return t.schema.toLower();
}

} // namespace

// Compares names without case and returns a pointer into this TableDef, or null when no column
// matches.
const ColumnDef *TableDef::column(const QString &columnName) const
{
    for (const ColumnDef &c : columns) {
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// Built on the first call and kept for the program's lifetime, so pointers from findTable and
// column stay valid.
const QList<TableDef> &productTables()
{
    static const QList<TableDef> tables = buildTables();
    return tables;
}

// Both names compare without case, so "korva_fis" and "cte" find KORVA_FIS.CTE; null when no table
// matches.
const TableDef *findTable(const QString &schema, const QString &name)
{
    for (const TableDef &t : productTables()) {
        if (t.schema.compare(schema, Qt::CaseInsensitive) == 0 &&
            t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QStringList schemaNames()
{
    return {QStringLiteral("KORVA"),     QStringLiteral("KORVA_FIS"), QStringLiteral("KORVA_VEN"),
            QStringLiteral("KORVA_FRO"), QStringLiteral("KORVA_FIN"), QStringLiteral("KORVA_RH")};
}

// "KORVA_FIS" gives "korva_fis.sqlite".
QString sqliteFileName(const QString &schema)
{
    return schema.toLower() + QStringLiteral(".sqlite");
}

// PostgreSQL gets one CREATE SCHEMA IF NOT EXISTS per name, lower-cased, in schemaNames order.
QStringList schemaDdl(Engine engine)
{
    QStringList out;
    if (engine != Engine::PostgreSQL)
        return out; // SQLite schemas are the attached files
    for (const QString &s : schemaNames())
        out << QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(s.toLower());
    return out;
}

// One CREATE TABLE per catalog entry: columns in catalog order, each with its type, NOT NULL for
// key() columns and the date check on SQLite, then the primary key when the table lists one.
QStringList tableDdl(Engine engine)
{
    QStringList out;
    for (const TableDef &t : productTables()) {
        QStringList parts;
        for (const ColumnDef &c : t.columns) {
            QString part = c.name + QLatin1Char(' ') + typeName(c, engine);
            if (c.notNull)
                part += QStringLiteral(" NOT NULL");
            if (engine == Engine::SQLite)
                part += sqliteCheck(c);
            parts << part;
        }
        // Tables with an empty key list, such as the link tables and the session table, get no
        // PRIMARY KEY clause.
        if (!t.primaryKey.isEmpty())
            parts
                << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
        // The schema is lower-cased while the table keeps its catalog case, as in "CREATE TABLE IF
        // NOT EXISTS korva_fis.CTE (...)".
        out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (\n    %3\n)")
                   .arg(lowerSchema(t), t.name, parts.join(QStringLiteral(",\n    ")));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Accounting inconsistencies per session
//
// The module lists KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO and then deletes
// every row of it. So that one user's round never touches another's rows,
// that name is a view over INCONSISTENCIA_CONTABILIZACAO_SESSAO restricted to
// the session key of the current connection; inserting through it stamps the
// key, deleting through it removes the session's rows only.
//   PostgreSQL: key = backend pid ':' backend start (unique for the server's
//   life; a reused pid gets a new key); the view is updatable by itself and
//   the key is the column's default.
//   SQLite: key = a random id of the connection, given by the function that
//   the connection's routines register; INSTEAD OF triggers do the writes.
QStringList sessionViewDdl(Engine engine)
{
    // Order matters here: the old table must go before the view takes its name, and the key
    // function must exist before it becomes the column default and the view's filter. The view has
    // no SESSAO column, so a row inserted through it gets the default, and a DELETE through it
    // reaches only rows whose key matches.
    if (engine == Engine::PostgreSQL) {
        return {// An older database kept the rows in a plain table of that name;
                // they live for one round only, so it simply makes way.
                QStringLiteral(R"SQL(
DO $do$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                WHERE n.nspname = 'korva_fis' AND c.relname = 'inconsistencia_contabilizacao'
                  AND c.relkind = 'r') THEN
        DROP TABLE korva_fis.inconsistencia_contabilizacao;
    END IF;
END
$do$)SQL"),
                QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva_fis.pkg_inconsistencia_contabil_sessao() RETURNS text
LANGUAGE sql STABLE AS $fn$
    SELECT a.pid::text || ':' || to_char(a.backend_start, 'YYYYMMDDHH24MISSUS')
      FROM pg_stat_activity a WHERE a.pid = pg_backend_pid()
$fn$)SQL"),
                QStringLiteral("ALTER TABLE korva_fis.INCONSISTENCIA_CONTABILIZACAO_SESSAO ALTER "
                               "COLUMN SESSAO SET DEFAULT "
                               "korva_fis.pkg_inconsistencia_contabil_sessao()"),
                QStringLiteral(R"SQL(
CREATE OR REPLACE VIEW korva_fis.INCONSISTENCIA_CONTABILIZACAO AS
SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO
  FROM korva_fis.INCONSISTENCIA_CONTABILIZACAO_SESSAO
 WHERE SESSAO = korva_fis.pkg_inconsistencia_contabil_sessao())SQL")};
    }
    // Every SQLite statement compares SESSAO with this per-connection function; as the views and
    // triggers are created only if absent, a rerun keeps their first form.
    const QString key = QStringLiteral("korva_fis_pkg_inconsistencia_contabil_sessao()");
    return {QStringLiteral(R"SQL(
CREATE VIEW IF NOT EXISTS korva_fis.INCONSISTENCIA_CONTABILIZACAO AS
SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO
  FROM INCONSISTENCIA_CONTABILIZACAO_SESSAO
 WHERE SESSAO = %1)SQL")
                .arg(key),
            QStringLiteral(R"SQL(
CREATE TRIGGER IF NOT EXISTS korva_fis.TR_INCONSISTENCIA_INCLUI
INSTEAD OF INSERT ON INCONSISTENCIA_CONTABILIZACAO
BEGIN
    INSERT INTO INCONSISTENCIA_CONTABILIZACAO_SESSAO
           (SESSAO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
    VALUES (%1, NEW.CODIGO_EMPRESA, NEW.DATA, NEW.CHAVE, NEW.ESPECIE, NEW.DOCUMENTO,
            NEW.DESCRICAO_ERRO);
END)SQL")
                .arg(key),
            QStringLiteral(R"SQL(
CREATE TRIGGER IF NOT EXISTS korva_fis.TR_INCONSISTENCIA_EXCLUI
INSTEAD OF DELETE ON INCONSISTENCIA_CONTABILIZACAO
BEGIN
    DELETE FROM INCONSISTENCIA_CONTABILIZACAO_SESSAO
     WHERE SESSAO = %1 AND CODIGO_EMPRESA IS OLD.CODIGO_EMPRESA AND DATA IS OLD.DATA
       AND CHAVE IS OLD.CHAVE AND ESPECIE IS OLD.ESPECIE AND DOCUMENTO IS OLD.DOCUMENTO
       AND DESCRICAO_ERRO IS OLD.DESCRICAO_ERRO;
END)SQL")
                .arg(key)};
}

// The host writes its hand-over rows into KORVA.KORVA_SESSION on the
// connection it lends the module, which reads and deletes them on the same
// connection; the rows (a password among them, possibly) must never reach
// another connection, and a read-only SQLite database must still take them.
//   SQLite: the rows live in the connection's own in-memory main database
//   (main.korva_session, made by openSqlite), where the dialect points the
//   name. The file keeps an empty table of that name as a doorway: a host
//   that writes into it with its own SQL is redirected to main.korva_session
//   by a temporary trigger of its connection (openSqlite).
//   PostgreSQL: the name is a view over the session's own rows, which live
//   where a read-only connection (a hot standby, a read-only role) can keep
//   them: writeHandOver puts them in the session setting korva.sessao (a
//   JSON array), and the dialect turns the module's DELETE into a query that
//   hands each row to korva_session_apaga(). A host that INSERTs with its
//   own SQL reaches the session's temporary table pg_temp.korva_session
//   through the view's trigger (a primary only: a standby has no temporary
//   tables). Both vanish with the session.
// A shared table of an older database makes way; its rows were pending for
// sessions that are gone.
QStringList handOverDdl(Engine engine)
{
    // SQLite needs only the doorway table in the attached korva database; the DELETE empties it
    // each time this list runs.
    if (engine == Engine::SQLite)
        return {QStringLiteral("CREATE TABLE IF NOT EXISTS korva.korva_session "
                               "(name TEXT, c_value TEXT, n_value REAL)"),
                QStringLiteral("DELETE FROM korva.korva_session")};
    // Runs in order: drop the old shared table, create the reader, the deleter and the trigger
    // function, then the view and its trigger, which is dropped first so the list can be rerun.
    // The reader yields the JSON rows of korva.sessao, an unset or empty setting reading as none,
    // then any temporary-table rows. The deleter removes every equal row from both, NULL matching
    // NULL, keeps the remaining JSON elements in order and stores '[]' when none are left. The
    // trigger function creates the temporary table on first use; an UPDATE deletes the old row and
    // inserts the new one.
    return {QStringLiteral(R"SQL(
DO $do$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                WHERE n.nspname = 'korva' AND c.relname = 'korva_session' AND c.relkind = 'r') THEN
        DROP TABLE korva.korva_session;
    END IF;
END
$do$)SQL"),
            QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.korva_session_linhas()
RETURNS TABLE (name varchar, c_value varchar, n_value numeric)
LANGUAGE plpgsql STABLE AS $fn$
BEGIN
    RETURN QUERY SELECT r.name, r.c_value, r.n_value
                   FROM jsonb_to_recordset(coalesce(nullif(current_setting('korva.sessao', true),
                                                           '')::jsonb, '[]'::jsonb))
                        AS r(name varchar, c_value varchar, n_value numeric);
    IF to_regclass('pg_temp.korva_session') IS NOT NULL THEN
        RETURN QUERY SELECT s.name, s.c_value, s.n_value FROM pg_temp.korva_session s;
    END IF;
END
$fn$)SQL"),
            QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.korva_session_apaga(p_name varchar, p_c_value varchar,
                                                     p_n_value numeric)
RETURNS void LANGUAGE plpgsql AS $fn$
DECLARE
    rows_left jsonb;
BEGIN
    IF nullif(current_setting('korva.sessao', true), '') IS NOT NULL THEN
        SELECT coalesce(jsonb_agg(e ORDER BY o), '[]'::jsonb) INTO rows_left
          FROM jsonb_array_elements(current_setting('korva.sessao')::jsonb)
               WITH ORDINALITY AS x(e, o)
         WHERE NOT (e->>'name' IS NOT DISTINCT FROM p_name
                    AND e->>'c_value' IS NOT DISTINCT FROM p_c_value
                    AND (e->>'n_value')::numeric IS NOT DISTINCT FROM p_n_value);
        PERFORM set_config('korva.sessao', rows_left::text, false);
    END IF;
    -- A temporary table may be written in a read-only transaction.
    IF to_regclass('pg_temp.korva_session') IS NOT NULL THEN
        DELETE FROM pg_temp.korva_session s
         WHERE s.name IS NOT DISTINCT FROM p_name
           AND s.c_value IS NOT DISTINCT FROM p_c_value
           AND s.n_value IS NOT DISTINCT FROM p_n_value;
    END IF;
END
$fn$)SQL"),
            QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.korva_session_grava() RETURNS trigger
LANGUAGE plpgsql AS $fn$
BEGIN
    IF to_regclass('pg_temp.korva_session') IS NULL THEN
        CREATE TEMPORARY TABLE korva_session
            (name varchar(100), c_value varchar(4000), n_value numeric);
    END IF;
    IF TG_OP <> 'INSERT' THEN
        DELETE FROM pg_temp.korva_session s
         WHERE s.name IS NOT DISTINCT FROM OLD.name
           AND s.c_value IS NOT DISTINCT FROM OLD.c_value
           AND s.n_value IS NOT DISTINCT FROM OLD.n_value;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    INSERT INTO pg_temp.korva_session (name, c_value, n_value)
    VALUES (NEW.name, NEW.c_value, NEW.n_value);
    RETURN NEW;
END
$fn$)SQL"),
            QStringLiteral("CREATE OR REPLACE VIEW korva.korva_session AS "
                           "SELECT name, c_value, n_value FROM korva.korva_session_linhas()"),
            QStringLiteral("DROP TRIGGER IF EXISTS tr_korva_session ON korva.korva_session"),
            QStringLiteral("CREATE TRIGGER tr_korva_session INSTEAD OF INSERT OR UPDATE OR DELETE "
                           "ON korva.korva_session FOR EACH ROW "
                           "EXECUTE FUNCTION korva.korva_session_grava()")};
}

// SQLite puts the schema on the index name and wants the table unqualified, in the index's own
// database; PostgreSQL puts the schema on the table and creates the index there. Thus
// "korva_fis.IX_CTE_VIAGEM ON CTE" against "IX_CTE_VIAGEM ON korva_fis.CTE"; on both engines an
// index name must be unique within its schema.
QStringList indexDdl(Engine engine)
{
    QStringList out;
    for (const TableDef &t : productTables()) {
        for (const IndexDef &i : t.indexes) {
            const QString cols = i.columns.join(QStringLiteral(", "));
            if (engine == Engine::SQLite)
                out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                           .arg(lowerSchema(t), i.name, t.name, cols);
            else
                out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2.%3 (%4)")
                           .arg(i.name, lowerSchema(t), t.name, cols);
        }
    }
    return out;
}

} // namespace korva::db
