#include "reports/netbilling/NetBillingStatements.h"

#include "core/CompanyCondition.h"
#include "reports/shared/CteJoins.h"

#include <QStringList>

namespace korva::netbilling {

namespace {

// Trips: only the trip of each row, for reading the trips' bonus lines ahead.
enum class Flavour { Analytic, Synthetic, Trips };

// The period test has one arm per pair of "Documento Base" (FILTRO_DATA_CTE)
// and "Filtro Data" (FILTRO_DATA_EMISSAO). Each arm compares one plain date
// column, so every engine can read it through that column's index, and its
// two parameter tests are constant for a run: the arms not chosen cost
// nothing. A value outside the table selects no arm, hence no row.
struct PeriodArm
{
    int documentBase;
    int dateFilter;
    const char *dateColumn;
    const char *serviceDate; // DATA_PRESTACAO_SERVICO shown by the arm
};

constexpr PeriodArm periodArms[] = {
    {0, 0, "CTE.DATA_EMISSAO", "CTE.DATA_PRESTACAO_SERVICO"},
    {0, 1, "CTE.DATA_SAIDA", "CTE.DATA_PRESTACAO_SERVICO"},
    {0, 2, "CTE.DATA_PRESTACAO_SERVICO", "CTE.DATA_PRESTACAO_SERVICO"},
    {0, 3, "VIA.DATA_RETORNO", "CTE.DATA_PRESTACAO_SERVICO"},
    {1, 0, "VIA.DATA_EMISSAO", "VIP.DATA_PRESTACAO_SERVICO"},
    {1, 1, "VIA.DATA_SAIDA", "VIP.DATA_PRESTACAO_SERVICO"},
    {1, 2, "VIP.DATA_PRESTACAO_SERVICO", "VIP.DATA_PRESTACAO_SERVICO"},
    {1, 3, "VIA.DATA_RETORNO", "VIP.DATA_PRESTACAO_SERVICO"},
};

// Columns of the CT-e row set, in order, as the arms produce them (before
// the driver's name is joined). The flavour decides the optional ones.
QStringList rowSetColumns(Flavour flavour)
{
    QStringList c{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_EMPRESA"),
                  QStringLiteral("CLIENTE_CODIGO"), QStringLiteral("CLIENTE_NOME"),
                  QStringLiteral("CODIGO_MOTORISTA")};
    if (flavour == Flavour::Analytic)
        c << QStringLiteral("EMISSAO_VIAGEM") << QStringLiteral("CHEGADA_VIAGEM");
    c << QStringLiteral("DATA_EMISSAO") << QStringLiteral("DATA_SAIDA")
      << QStringLiteral("NUMERO_DOCUMENTO") << QStringLiteral("ID_CTE") << QStringLiteral("PRODUTO")
      << QStringLiteral("ID_CTE_VIAGEM") << QStringLiteral("CODIGO_VEICULO");
    if (flavour == Flavour::Analytic)
        c << QStringLiteral("EXPEDIDOR") << QStringLiteral("RECEBEDOR");
    c << QStringLiteral("NUMERO_PLACA") << QStringLiteral("DESCRICAO_VEICULO")
      << QStringLiteral("VALOR_FRETE") << QStringLiteral("COMISSAO_MOTORISTA")
      << QStringLiteral("VALOR_COMISSAO_MOTORISTA")
      << QStringLiteral("BS_CALCULO_COMISSAO_MOTORISTA")
      << QStringLiteral("VALOR_DEDUCAO_MOTORISTA") << QStringLiteral("PESO_BRUTO")
      << QStringLiteral("PESO_LIQUIDO") << QStringLiteral("ORIGEM") << QStringLiteral("DESTINO")
      << QStringLiteral("DATA_PRESTACAO_SERVICO");
    if (flavour == Flavour::Synthetic)
        c << QStringLiteral("PERCENTUAL_GRATIFICACAO_MEDIA")
          << QStringLiteral("FATURAMENTO_LIQUIDO") << QStringLiteral("GRATIFICACAO_MEDIA");
    return c;
}

QString prefixed(const QString &alias, const QStringList &columns)
{
    QStringList out;
    out.reserve(columns.size());
    for (const QString &c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// Where an arm's rows come from and which of them count, the same for every
// flavour (so the trips read ahead are those the report's rows can reach).
//  * The trip link and the trip are inner joins: the trip must pay commission
//    and be finished, so a CT-e without them never counts.
//  * The payer and the vehicle link are the shared choices of CteJoins.h;
//    a CT-e without a vehicle link drops out. The equipment is joined by the
//    chosen link's code alone: joining the CT-e's links first makes
//    PostgreSQL hash the whole link table, so the month's cost grew with it.
QString rowSetArmSource(const PeriodArm &arm)
{
    QString s = QStringLiteral(
        "\n"
        "  FROM KORVA_FIS.CTE CTE\n"
        "  JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO VIP ON VIP.ID_CTE = CTE.ID_CTE\n"
        "  JOIN KORVA_FIS.CTE_VIAGEM VIA ON VIA.ID_CTE_VIAGEM = VIP.ID_CTE_VIAGEM\n"
        "  LEFT JOIN KORVA_FIS.CTE_PEDIDO PED ON PED.ID_CTE_PEDIDO = VIP.ID_CTE_PEDIDO\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = CTE.CODIGO_EMPRESA\n");
    s += payerEntityJoin();
    s += QStringLiteral("  JOIN KORVA_FRO.EQUIPAMENTO EQP ON EQP.CODIGO_EQUIPAMENTO = ") +
         chosenVehicleLink(QStringLiteral("CODIGO_EQUIPAMENTO")) +
         QStringLiteral("\n"
                        "  LEFT JOIN KORVA_FIN.CIDADE CID_INI ON CID_INI.ID_CIDADE = "
                        "CTE.ID_CIDADE_INICIO_PRESTACAO\n"
                        "  LEFT JOIN KORVA_FIN.CIDADE CID_FIM ON CID_FIM.ID_CIDADE = "
                        "CTE.ID_CIDADE_FIM_PRESTACAO\n");
    s += QStringLiteral(" WHERE :FILTRO_DATA_CTE = %1 AND :FILTRO_DATA_EMISSAO = %2\n"
                        "   AND %3 BETWEEN :DATA_INICIO AND :DATA_FIM\n")
             .arg(arm.documentBase)
             .arg(arm.dateFilter)
             .arg(QLatin1String(arm.dateColumn));
    // Trip and CT-e ids are bigint: next to a bare 0 PostgreSQL would type
    // their parameters as integer and refuse an id beyond 2^31 - 1.
    s += QStringLiteral("   AND (:CODIGO_VEICULO = 0 OR EQP.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO)\n"
                        "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE SUB\n"
                        "                    WHERE SUB.ID_CTE_SUBSTITUIDO = CTE.ID_CTE\n"
                        "                      AND SUB.ID_CTE_VIAGEM = CTE.ID_CTE_VIAGEM)\n"
                        "   AND VIA.COMISSAO_MOTORISTA > 0\n"
                        "   AND CTE.SITUACAO <> 'C'\n"
                        "   AND VIA.SITUACAO = 'F'\n"
                        "   AND ");
    s += companyCondition(QStringLiteral("CTE.CODIGO_EMPRESA"), QStringLiteral(":CODIGO_EMPRESA"));
    s +=
        QStringLiteral("\n"
                       "   AND (:ID_CTE_VIAGEM = CAST(0 AS BIGINT)\n"
                       "        OR COALESCE(VIA.ID_CTE_VIAGEM, 0) = :ID_CTE_VIAGEM)\n"
                       "   AND (:ID_CTE = CAST(0 AS BIGINT) OR COALESCE(CTE.ID_CTE, 0) = :ID_CTE)");
    return s;
}

// One arm of the row set: the CT-es whose chosen date lies in the period.
// The driver is the CT-e's first driver link; FUNCIONARIO is joined later.
QString rowSetArm(const PeriodArm &arm, Flavour flavour)
{
    if (flavour == Flavour::Trips)
        return QStringLiteral("SELECT VIA.ID_CTE_VIAGEM") + rowSetArmSource(arm);
    QString s = QStringLiteral("SELECT EMP.CODIGO_EMPRESA, EMP.RAZAO_SOCIAL AS RAZAO_EMPRESA,\n"
                               "       COALESCE(ENT_TOM.CODIGO_ENTIDADE, 0) AS CLIENTE_CODIGO, "
                               "ENT_TOM.NOME AS CLIENTE_NOME,\n"
                               "       (SELECT M.CODIGO_MOTORISTA FROM KORVA_FIS.CTE_MOTORISTA M\n"
                               "         WHERE M.ID_CTE = CTE.ID_CTE ORDER BY M.ID_CTE_MOTORISTA "
                               "NULLS LAST LIMIT 1) AS CODIGO_MOTORISTA,\n");
    if (flavour == Flavour::Analytic)
        s += QStringLiteral("       TO_CHAR(VIA.DATA_EMISSAO, 'DD/MM/YYYY') AS EMISSAO_VIAGEM,\n"
                            "       TO_CHAR(VIA.DATA_RETORNO, 'DD/MM/YYYY') AS CHEGADA_VIAGEM,\n");
    s += QStringLiteral(
        "       CTE.DATA_EMISSAO, CTE.DATA_SAIDA, CTE.NUMERO_DOCUMENTO, CTE.ID_CTE,\n"
        "       CTE.PRODUTO_PREDOMINANTE AS PRODUTO, VIA.ID_CTE_VIAGEM, VIA.CODIGO_VEICULO,\n");
    if (flavour == Flavour::Analytic)
        s += QStringLiteral("       COALESCE(CTE.EXPEDIDOR_RAZAO_SOCIAL, "
                            "CTE.REMETENTE_RAZAO_SOCIAL) AS EXPEDIDOR,\n"
                            "       COALESCE(CTE.RECEBEDOR_RAZAO_SOCIAL, "
                            "CTE.DESTINATARIO_RAZAO_SOCIAL) AS RECEBEDOR,\n");
    s += QStringLiteral(
        "       EQP.NUMERO_PLACA,\n"
        "       EQP.CODIGO_EQUIPAMENTO || ' - ' ||\n"
        "       COALESCE(KORVA_FRO.DESCRICAO_EQUIPAMENTO(EQP.CODIGO_EQUIPAMENTO), '') AS "
        "DESCRICAO_VEICULO,\n"
        "       COALESCE(VIP.VALOR_CTE_UTILIZADO,\n"
        "                (SELECT ROUND(SUM(TR.VALOR), 2)\n"
        "                   FROM KORVA_FIS.CTE_TITULO_RECEBER CTR\n"
        "                   JOIN KORVA_FIN.TITULO_RECEBER TR\n"
        "                     ON TR.SEQUENCIAL_TITULO_RECEBER = CTR.SEQUENCIAL_TITULO_RECEBER\n"
        "                  WHERE CTR.ID_CTE = CTE.ID_CTE)) AS VALOR_FRETE,\n"
        "       COALESCE(CTE.PERCENTUAL_COMISSAO_MOTORISTA, 0) AS COMISSAO_MOTORISTA,\n"
        "       COALESCE(CTE.VALOR_COMISSAO_MOTORISTA, 0) AS VALOR_COMISSAO_MOTORISTA,\n"
        "       COALESCE(CTE.BS_CALCULO_COMISSAO_MOTORISTA, 0) AS BS_CALCULO_COMISSAO_MOTORISTA,\n"
        "       COALESCE(CTE.VALOR_DEDUCAO_MOTORISTA, 0) AS VALOR_DEDUCAO_MOTORISTA,\n"
        "       COALESCE(VIP.QUANTIDADE_CARGA, 0) AS PESO_BRUTO,\n"
        "       COALESCE(VIP.PESO_CHEGADA, VIP.QUANTIDADE_CARGA) AS PESO_LIQUIDO,\n"
        "       COALESCE(SUBSTR(CID_INI.DESCRICAO, 1, 20), '') || '/' || COALESCE(CID_INI.UF, '') "
        "AS ORIGEM,\n"
        "       COALESCE(SUBSTR(CID_FIM.DESCRICAO, 1, 20), '') || '/' || COALESCE(CID_FIM.UF, '') "
        "AS DESTINO,\n");
    s += QStringLiteral("       %1 AS DATA_PRESTACAO_SERVICO").arg(QLatin1String(arm.serviceDate));
    // The average bonus counts as the analytic layout prints it: a trip
    // whose average bonus is not above 0 has no bonus line there, so it adds
    // nothing here either (a negative figure is never deducted).
    if (flavour == Flavour::Synthetic)
        s += QStringLiteral(
            ",\n"
            "       COALESCE(VIA.PERCENTUAL_GRATIFICACAO_MEDIA, 0) AS "
            "PERCENTUAL_GRATIFICACAO_MEDIA,\n"
            "       COALESCE(VIA.VALOR_FATURAMENTO_LIQUIDO, 0) AS FATURAMENTO_LIQUIDO,\n"
            "       CASE WHEN VIA.VALOR_GRATIFICACAO_MEDIA > 0 THEN VIA.VALOR_GRATIFICACAO_MEDIA\n"
            "            ELSE 0 END AS GRATIFICACAO_MEDIA");
    return s + rowSetArmSource(arm);
}

// The CT-e row set: the arms, the driver joined (a CT-e without a known
// driver drops out), duplicates from the joins collapsed by grouping on every
// column, then the customer and driver filters (and, for the analytic query,
// the CT-e filter once more).
QString rowSet(Flavour flavour)
{
    QStringList arms;
    for (const PeriodArm &arm : periodArms)
        arms << rowSetArm(arm, flavour);
    const QStringList columns = rowSetColumns(flavour);

    QString s =
        QStringLiteral(
            "SELECT X.* FROM (\n"
            "SELECT %1,\n"
            "       R.CODIGO_MOTORISTA || ' - ' || COALESCE(FUN.NOME, '') AS NOME_MOTORISTA,\n"
            "       FUN.CNH, FUN.DATA_VALIDADE_CNH\n"
            "  FROM (\n")
            .arg(prefixed(QStringLiteral("R"), columns));
    s += arms.join(QStringLiteral("\n UNION ALL\n"));
    s += QStringLiteral(
             "\n       ) R\n"
             "  JOIN KORVA_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
             " GROUP BY %1, FUN.NOME, FUN.CNH, FUN.DATA_VALIDADE_CNH\n"
             ") X\n"
             " WHERE (:CODIGO_CLIENTE = 0 OR X.CLIENTE_CODIGO = :CODIGO_CLIENTE)\n"
             "   AND (:CODIGO_MOTORISTA = 0 OR X.CODIGO_MOTORISTA = :CODIGO_MOTORISTA)")
             .arg(prefixed(QStringLiteral("R"), columns));
    if (flavour == Flavour::Analytic)
        s += QStringLiteral("\n   AND (:ID_CTE = CAST(0 AS BIGINT) OR X.ID_CTE = :ID_CTE)");
    return s;
}

// The header's description columns of a row of the row set under `alias`.
// `all` is how the CT-e and trip descriptions read without a filter. Texts
// joined to a missing value keep the rest, as the product's SQL does.
QString descriptionColumns(const QString &alias, const QString &all)
{
    QString s =
        QStringLiteral(
            "       TO_CHAR(TO_DATE(:DATA_INICIO, 'YYYY-MM-DD'), 'DD/MM/YYYY') || ' à ' ||\n"
            "       TO_CHAR(TO_DATE(:DATA_FIM, 'YYYY-MM-DD'), 'DD/MM/YYYY') ||\n"
            "       CASE WHEN :FILTRO_DATA_EMISSAO = 0 THEN ' - Por Emissão'\n"
            "            WHEN :FILTRO_DATA_EMISSAO = 1 THEN ' - Por Saída'\n"
            "            WHEN :FILTRO_DATA_EMISSAO = 2 THEN ' - Por Prestação Serviço'\n"
            "            ELSE ' - Por Retorno' END AS DESC_PERIODO,\n"
            "       CASE WHEN :CODIGO_EMPRESA = 0 THEN '0 - Todas'\n"
            "            ELSE TRIM(TO_CHAR(X.CODIGO_EMPRESA, '09')) || ' - ' || "
            "COALESCE(X.RAZAO_EMPRESA, '')\n"
            "       END AS DESC_EMPRESA,\n"
            "       CASE WHEN :CODIGO_CLIENTE = 0 THEN '0 - Todos'\n"
            "            ELSE X.CLIENTE_CODIGO || ' - ' || COALESCE(X.CLIENTE_NOME, '') END AS "
            "DESC_CLIENTE,\n"
            "       CASE WHEN :CODIGO_MOTORISTA = 0 THEN '0 - Todos'\n"
            "            ELSE X.CODIGO_MOTORISTA || ' - ' || X.NOME_MOTORISTA END AS "
            "DESC_MOTORISTA,\n"
            "       CASE WHEN :CODIGO_VEICULO = 0 THEN '0 - Todos'\n"
            "            ELSE X.DESCRICAO_VEICULO END AS DESC_VEICULO,\n"
            "       CASE WHEN :ID_CTE = CAST(0 AS BIGINT) THEN '%1'\n"
            "            ELSE CAST(X.ID_CTE AS VARCHAR(20)) END AS DESC_CTE,\n"
            "       CASE WHEN :ID_CTE_VIAGEM = CAST(0 AS BIGINT) THEN '%1'\n"
            "            ELSE X.ID_CTE_VIAGEM || ' - ' || X.NOME_MOTORISTA END AS "
            "DESC_CTE_VIAGEM,\n"
            "       TRIM(USER) AS USUARIO")
            .arg(all);
    return s.replace(QStringLiteral("X."), alias + QLatin1Char('.'));
}

} // namespace

QString analyticStatement()
{
    // The driver's totals are rounded sums; the effective percentage divides
    // the rounded sums. The order ends with keys that tell apart the rows of
    // one CT-e, and puts nulls last (SQLite would put them first), so both
    // engines list them alike.
    return QStringLiteral("SELECT T.*,\n"
                          "       CASE WHEN T.TOTAL_BS_COMIS_MOTORISTA > 0\n"
                          "            THEN ROUND(T.TOTAL_COMISSAO_MOTORISTA / "
                          "T.TOTAL_BS_COMIS_MOTORISTA * 100, 2)\n"
                          "            ELSE 0 END AS PERCENTUAL_COMISSAO_MOTORISTA,\n"
                          "%2\n"
                          "  FROM (\n"
                          "SELECT X.*,\n"
                          "       ROUND(SUM(X.VALOR_COMISSAO_MOTORISTA) OVER (PARTITION BY "
                          "X.NOME_MOTORISTA), 2)"
                          " AS TOTAL_COMISSAO_MOTORISTA,\n"
                          "       ROUND(SUM(X.BS_CALCULO_COMISSAO_MOTORISTA) OVER (PARTITION BY "
                          "X.NOME_MOTORISTA), 2)"
                          " AS TOTAL_BS_COMIS_MOTORISTA,\n"
                          "       ROUND(SUM(X.VALOR_DEDUCAO_MOTORISTA) OVER (PARTITION BY "
                          "X.NOME_MOTORISTA), 2)"
                          " AS TOTAL_DEDUCAO_MOTORISTA\n"
                          "  FROM (\n%1\n) X\n"
                          ") T\n"
                          " ORDER BY T.NOME_MOTORISTA NULLS LAST,"
                          " T.CODIGO_MOTORISTA NULLS LAST,\n"
                          "          T.ID_CTE_VIAGEM NULLS LAST,"
                          " T.DATA_PRESTACAO_SERVICO NULLS LAST,\n"
                          "          T.NUMERO_DOCUMENTO NULLS LAST, T.ID_CTE NULLS LAST,\n"
                          "          T.VALOR_FRETE NULLS LAST, T.PESO_BRUTO NULLS LAST,"
                          " T.PESO_LIQUIDO NULLS LAST")
        .arg(rowSet(Flavour::Analytic),
             descriptionColumns(QStringLiteral("T"), QStringLiteral("0 - TODOS")));
}

QString syntheticStatement()
{
    // Step 1 gives one row per trip of a driver, so a trip's net billing and
    // average bonus count once however many CT-es it has, and two trips
    // with equal figures count twice (grouping by the figures alone would
    // fold them into one and lose a trip's bonus); step 2 gives one row per
    // company and driver. Money sums are rounded to the cent, which drops
    // the binary noise of adding decimal amounts as floating-point numbers.
    const QString keys =
        QStringLiteral("CODIGO_EMPRESA, CODIGO_MOTORISTA, DESC_PERIODO, DESC_EMPRESA, "
                       "DESC_CLIENTE, DESC_MOTORISTA,"
                       " DESC_VEICULO, DESC_CTE, DESC_CTE_VIAGEM, USUARIO, NOME_MOTORISTA");
    auto on = [&keys](const char *alias) {
        return prefixed(QString::fromLatin1(alias), keys.split(QStringLiteral(", ")));
    };
    return QStringLiteral(
               "SELECT S.CODIGO_EMPRESA, S.CODIGO_MOTORISTA, S.NOME_MOTORISTA, S.USUARIO,\n"
               "       S.DESC_PERIODO, S.DESC_EMPRESA, S.DESC_CLIENTE, S.DESC_MOTORISTA, "
               "S.DESC_CTE,\n"
               "       S.DESC_CTE_VIAGEM, S.DESC_VEICULO,\n"
               "       CAST(SUM(S.QTD_VIAGEM) AS INTEGER) AS QTD_VIAGEM,\n"
               "       ROUND(SUM(S.TOTAL_FRETE), 2) AS TOTAL_FRETE,\n"
               "       ROUND(SUM(S.TOTAL_COMISSAO), 2) AS TOTAL_COMISSAO,\n"
               "       ROUND(SUM(S.BASE_COMISSAO_MOTORISTA), 2) AS BASE_COMISSAO_MOTORISTA,\n"
               "       ROUND(SUM(S.TOTAL_DEDUCAO_MOTORISTA), 2) AS TOTAL_DEDUCAO_MOTORISTA,\n"
               "       ROUND(SUM(S.FATURAMENTO_LIQUIDO), 2) AS FATURAMENTO_LIQUIDO,\n"
               "       ROUND(SUM(S.GRATIFICACAO_MEDIA), 2) AS GRATIFICACAO_MEDIA\n"
               "  FROM (\n"
               "SELECT %2, D.FATURAMENTO_LIQUIDO, D.GRATIFICACAO_MEDIA,\n"
               "       COUNT(D.ID_CTE_VIAGEM) AS QTD_VIAGEM,\n"
               "       SUM(D.VALOR_FRETE) AS TOTAL_FRETE,\n"
               "       SUM(D.VALOR_COMISSAO_MOTORISTA) AS TOTAL_COMISSAO,\n"
               "       SUM(D.BS_CALCULO_COMISSAO_MOTORISTA) AS BASE_COMISSAO_MOTORISTA,\n"
               "       SUM(D.VALOR_DEDUCAO_MOTORISTA) AS TOTAL_DEDUCAO_MOTORISTA\n"
               "  FROM (\n"
               "SELECT X.*,\n%1\n"
               "  FROM (\n%4\n) X\n"
               ") D\n"
               " GROUP BY %2, D.ID_CTE_VIAGEM, D.FATURAMENTO_LIQUIDO, D.GRATIFICACAO_MEDIA\n"
               ") S\n"
               " GROUP BY %3\n"
               " ORDER BY S.NOME_MOTORISTA NULLS LAST, S.CODIGO_EMPRESA NULLS LAST")
        .arg(descriptionColumns(QStringLiteral("X"), QStringLiteral("0 - Todos")), on("D"), on("S"),
             rowSet(Flavour::Synthetic));
}

namespace {

// The CT-e row set's columns with the driver's (the synthetic statement
// keeps some of them and sums others).
ColumnTypes rowSetColumnTypes()
{
    ColumnTypes t;
    declareColumns(t, FieldType::Integer,
                   {"CODIGO_EMPRESA", "CLIENTE_CODIGO", "CODIGO_MOTORISTA", "NUMERO_DOCUMENTO",
                    "CODIGO_VEICULO"});
    declareColumns(t, FieldType::LargeInt, {"ID_CTE", "ID_CTE_VIAGEM"});
    declareColumns(t, FieldType::String,
                   {"RAZAO_EMPRESA", "CLIENTE_NOME", "EMISSAO_VIAGEM", "CHEGADA_VIAGEM", "PRODUTO",
                    "EXPEDIDOR", "RECEBEDOR", "NUMERO_PLACA", "DESCRICAO_VEICULO", "ORIGEM",
                    "DESTINO", "NOME_MOTORISTA", "CNH"});
    declareColumns(t, FieldType::Date,
                   {"DATA_EMISSAO", "DATA_SAIDA", "DATA_PRESTACAO_SERVICO", "DATA_VALIDADE_CNH"});
    declareColumns(t, FieldType::Float,
                   {"VALOR_FRETE", "COMISSAO_MOTORISTA", "VALOR_COMISSAO_MOTORISTA",
                    "BS_CALCULO_COMISSAO_MOTORISTA", "VALOR_DEDUCAO_MOTORISTA", "PESO_BRUTO",
                    "PESO_LIQUIDO"});
    return t;
}

void declareDescriptions(ColumnTypes &t)
{
    declareColumns(t, FieldType::String,
                   {"DESC_PERIODO", "DESC_EMPRESA", "DESC_CLIENTE", "DESC_MOTORISTA",
                    "DESC_VEICULO", "DESC_CTE", "DESC_CTE_VIAGEM", "USUARIO"});
}

} // namespace

ColumnTypes analyticColumnTypes()
{
    ColumnTypes t = rowSetColumnTypes();
    declareColumns(t, FieldType::Float,
                   {"TOTAL_COMISSAO_MOTORISTA", "TOTAL_BS_COMIS_MOTORISTA",
                    "TOTAL_DEDUCAO_MOTORISTA", "PERCENTUAL_COMISSAO_MOTORISTA"});
    declareDescriptions(t);
    return t;
}

ColumnTypes syntheticColumnTypes()
{
    ColumnTypes t;
    declareColumns(t, FieldType::Integer, {"CODIGO_EMPRESA", "CODIGO_MOTORISTA", "QTD_VIAGEM"});
    declareColumns(t, FieldType::String, {"NOME_MOTORISTA"});
    declareColumns(t, FieldType::Float,
                   {"TOTAL_FRETE", "TOTAL_COMISSAO", "BASE_COMISSAO_MOTORISTA",
                    "TOTAL_DEDUCAO_MOTORISTA", "FATURAMENTO_LIQUIDO", "GRATIFICACAO_MEDIA"});
    declareDescriptions(t);
    return t;
}

PostgresSettingsScope::Settings rowSetPostgresSettings()
{
    return {{QStringLiteral("enable_hashjoin"), QStringLiteral("off")},
            {QStringLiteral("enable_mergejoin"), QStringLiteral("off")}};
}

QString tripBonusStatement()
{
    return QStringLiteral(
        "SELECT VIA.PERCENTUAL_CONSUMO, VIA.PERCENTUAL_GRATIFICACAO_MEDIA,\n"
        "       VIA.VALOR_FATURAMENTO_LIQUIDO AS FATURAMENTO_LIQUIDO,\n"
        "       COALESCE(VIA.VALOR_GRATIFICACAO_MEDIA, 0) AS GRATIFICACAO, VIA.ID_CTE_VIAGEM\n"
        "  FROM KORVA_FIS.CTE_VIAGEM VIA\n"
        " WHERE VIA.ID_CTE_VIAGEM = :ID_CTE_VIAGEM\n"
        "   AND VIA.VALOR_GRATIFICACAO_MEDIA > 0");
}

QString periodBonusStatement()
{
    QStringList arms;
    for (const PeriodArm &arm : periodArms)
        arms << rowSetArm(arm, Flavour::Trips);
    return QStringLiteral("SELECT VIA.PERCENTUAL_CONSUMO, VIA.PERCENTUAL_GRATIFICACAO_MEDIA,\n"
                          "       VIA.VALOR_FATURAMENTO_LIQUIDO AS FATURAMENTO_LIQUIDO,\n"
                          "       COALESCE(VIA.VALOR_GRATIFICACAO_MEDIA, 0) AS GRATIFICACAO, "
                          "VIA.ID_CTE_VIAGEM\n"
                          "  FROM KORVA_FIS.CTE_VIAGEM VIA\n"
                          " WHERE VIA.VALOR_GRATIFICACAO_MEDIA > 0\n"
                          "   AND VIA.ID_CTE_VIAGEM IN (SELECT T.ID_CTE_VIAGEM FROM (\n%1\n) T)")
        .arg(arms.join(QStringLiteral("\n UNION ALL\n")));
}

} // namespace korva::netbilling
