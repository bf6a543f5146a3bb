/*
 * Builds the SQL texts and column type tables of the gross-billing bonus report. tripRows gives
 * the raw counted CT-e rows under the bound filters. numberedRows wraps them to number the rows
 * within each stored driver result and to move that result's amounts onto its first row.
 * analyticStatement and syntheticStatement each wrap numberedRows once more: the analytic one adds
 * a break key and freight sums per row, and the synthetic one aggregates per assessment, driver,
 * category and plate and adds neighbour columns. The two column type functions mirror the final
 * SELECT lists of these statements.
 */
#include "reports/bonus/BonusStatements.h"

#include "core/CompanyCondition.h"
#include "core/SqlOrder.h"
#include "reports/shared/CteJoins.h"

namespace korva::bonus {

namespace {

// The counted CT-e rows of the assessments lying wholly inside the period,
// grouped on every column so duplicates from the joins collapse. The CT-e
// and its trip are plain joins: a counted CT-e whose trip is missing drops
// out of the rows and of every total. The vehicle is the CT-e's link with a
// tractor unit (rolling type '03') first, then any other, ties broken by the
// link id; a CT-e without a vehicle drops out. ID_APURACAO_GRATIFICAMOTORISTA
// names the stored result the row was counted for. The assessment id is
// bigint: next to a bare 0 PostgreSQL would type its parameter as integer and
// refuse an id beyond 2^31 - 1.
QString tripRows()
{
    // Every table column the SELECT reads, listed once for the GROUP BY. There is no aggregate, so
    // the grouping only merges rows that agree on all of these, and that is how duplicates from
    // the joins collapse. The SELECT's expressions (COALESCE, SUBSTR, the concatenations,
    // DESCRICAO_EQUIPAMENTO) are accepted because each is built only from columns listed here. A
    // column added to the SELECT must be added here as well, or PostgreSQL refuses the statement.
    const QString columns = QStringLiteral(
        "AG.ID_APURACAO_GRATIFICACAO, AGM.ID_APURACAO_GRATIFICAMOTORISTA,\n"
        "       AG.DATA_INICIAL, AG.DATA_FINAL, AG.CODIGO_EMPRESA, EMP.RAZAO_SOCIAL,\n"
        "       ENT_TOM.CODIGO_ENTIDADE, ENT_TOM.NOME, AGM.CODIGO_MOTORISTA,\n"
        "       VIA.DATA_EMISSAO, VIA.DATA_RETORNO, CTE.DATA_EMISSAO, CTE.DATA_SAIDA,\n"
        "       VIA.ID_CTE_VIAGEM, CTE.NUMERO_DOCUMENTO, CTE.PRODUTO_PREDOMINANTE,\n"
        "       VIA.CODIGO_VEICULO, CTE.ID_CTE, CTE.EXPEDIDOR_RAZAO_SOCIAL,\n"
        "       CTE.REMETENTE_RAZAO_SOCIAL, CTE.RECEBEDOR_RAZAO_SOCIAL,\n"
        "       CTE.DESTINATARIO_RAZAO_SOCIAL, EQP.NUMERO_PLACA, EQP.CODIGO_EQUIPAMENTO,\n"
        "       AGM.FATURAMENTO_BRUTO, AGM.VALOR_GRATIFICACAO, AGV.FATURAMENTO_BUTO,\n"
        "       CID_INI.DESCRICAO, CID_INI.UF, CID_FIM.DESCRICAO, CID_FIM.UF,\n"
        "       CTE.DATA_PRESTACAO_SERVICO, EQP.ID_CATEGORIA_META, CM.DESCRICAO, FUN.NOME,\n"
        "       FUN.CNH, FUN.DATA_VALIDADE_CNH");
    // The pieces are joined in SQL order. payerEntityJoin sits between the plain joins and the
    // city joins and has to define the ENT_TOM alias the SELECT reads. chosenVehicleLink follows
    // the "=", so it has to yield a single value. The city joins are LEFT JOINs, so a missing city
    // still gives a row: with neither description nor UF, ORIGEM becomes "/". A zero driver or
    // assessment parameter switches its condition off, so 0 means every driver or every
    // assessment.
    return QStringLiteral(
               "SELECT AG.ID_APURACAO_GRATIFICACAO, AGM.ID_APURACAO_GRATIFICAMOTORISTA,\n"
               "       AG.DATA_INICIAL, AG.DATA_FINAL, AG.CODIGO_EMPRESA,\n"
               "       EMP.RAZAO_SOCIAL AS RAZAO_EMPRESA,\n"
               "       COALESCE(ENT_TOM.CODIGO_ENTIDADE, 0) AS CLIENTE_CODIGO,\n"
               "       ENT_TOM.NOME AS CLIENTE_NOME, AGM.CODIGO_MOTORISTA,\n"
               "       VIA.DATA_EMISSAO AS EMISSAO_VIAGEM, VIA.DATA_RETORNO AS CHEGADA_VIAGEM,\n"
               "       CTE.DATA_EMISSAO, CTE.DATA_SAIDA, VIA.ID_CTE_VIAGEM, CTE.NUMERO_DOCUMENTO,\n"
               "       CTE.PRODUTO_PREDOMINANTE AS PRODUTO, VIA.CODIGO_VEICULO, CTE.ID_CTE,\n"
               "       COALESCE(CTE.EXPEDIDOR_RAZAO_SOCIAL, CTE.REMETENTE_RAZAO_SOCIAL)"
               " AS EXPEDIDOR,\n"
               "       COALESCE(CTE.RECEBEDOR_RAZAO_SOCIAL, CTE.DESTINATARIO_RAZAO_SOCIAL)"
               " AS RECEBEDOR,\n"
               "       EQP.NUMERO_PLACA,\n"
               "       EQP.CODIGO_EQUIPAMENTO || ' - ' ||\n"
               "       COALESCE(KORVA_FRO.DESCRICAO_EQUIPAMENTO(EQP.CODIGO_EQUIPAMENTO), '')"
               " AS DESCRICAO_VEICULO,\n"
               "       AGM.FATURAMENTO_BRUTO, AGM.VALOR_GRATIFICACAO,\n"
               "       AGV.FATURAMENTO_BUTO AS VALOR_FRETE,\n"
               "       COALESCE(SUBSTR(CID_INI.DESCRICAO, 1, 20), '') || '/' ||"
               " COALESCE(CID_INI.UF, '') AS ORIGEM,\n"
               "       COALESCE(SUBSTR(CID_FIM.DESCRICAO, 1, 20), '') || '/' ||"
               " COALESCE(CID_FIM.UF, '') AS DESTINO,\n"
               "       CTE.DATA_PRESTACAO_SERVICO, EQP.ID_CATEGORIA_META,\n"
               "       CM.DESCRICAO AS DESC_CATEGORIA_META,\n"
               "       AGM.CODIGO_MOTORISTA || ' - ' || COALESCE(FUN.NOME, '')"
               " AS NOME_MOTORISTA,\n"
               "       FUN.NOME AS MOTORISTA, FUN.CNH, FUN.DATA_VALIDADE_CNH,\n"
               "       TRIM(USER) AS USUARIO\n"
               "  FROM KORVA_FIS.APURACAO_GRATIFICACAO AG\n"
               "  JOIN KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA AGM\n"
               "    ON AGM.ID_APURACAO_GRATIFICACAO = AG.ID_APURACAO_GRATIFICACAO\n"
               "  JOIN KORVA_FIS.APURACAO_GRATIFICACAO_VIAGENS AGV\n"
               "    ON AGV.ID_APURACAO_GRATIFICAMOTORISTA = AGM.ID_APURACAO_GRATIFICAMOTORISTA\n"
               "  JOIN KORVA_FIS.CTE CTE ON CTE.ID_CTE = AGV.ID_CTE\n"
               "  JOIN KORVA_FIS.CTE_VIAGEM VIA ON VIA.ID_CTE_VIAGEM = AGV.ID_CTE_VIAGEM\n"
               "  JOIN KORVA_FIS.CATEGORIA_META CM ON CM.ID_CATEGORIA_META = "
               "AGM.ID_CATEGORIA_META\n"
               "  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = AG.CODIGO_EMPRESA\n"
               "  JOIN KORVA_FIS.CTE_VEICULO VEI ON VEI.ID_CTE = CTE.ID_CTE\n"
               "  JOIN KORVA_FRO.EQUIPAMENTO EQP ON EQP.CODIGO_EQUIPAMENTO = "
               "VEI.CODIGO_EQUIPAMENTO\n") +
           payerEntityJoin() +
           QStringLiteral(
               "  LEFT JOIN KORVA_FIN.CIDADE CID_INI"
               " ON CID_INI.ID_CIDADE = CTE.ID_CIDADE_INICIO_PRESTACAO\n"
               "  LEFT JOIN KORVA_FIN.CIDADE CID_FIM"
               " ON CID_FIM.ID_CIDADE = CTE.ID_CIDADE_FIM_PRESTACAO\n"
               "  JOIN KORVA_RH.FUNCIONARIO FUN ON FUN.CODIGO_FUNCIONARIO = AGM.CODIGO_MOTORISTA\n"
               "  JOIN KORVA_VEN.ENTIDADE ENT_MOT ON ENT_MOT.ID_ENTIDADE = FUN.ID_ENTIDADE\n"
               " WHERE VEI.ID_CTE_VEICULO = ") +
           chosenVehicleLink(QStringLiteral("ID_CTE_VEICULO")) +
           QStringLiteral(
               "\n"
               "   AND (:CODIGO_MOTORISTA = 0 OR AGM.CODIGO_MOTORISTA = :CODIGO_MOTORISTA)\n"
               "   AND (:APURACAO_GRATIFICACAO = CAST(0 AS BIGINT)\n"
               "        OR AG.ID_APURACAO_GRATIFICACAO = :APURACAO_GRATIFICACAO)\n"
               "   AND ") +
           companyCondition(QStringLiteral("AG.CODIGO_EMPRESA"),
                            QStringLiteral(":CODIGO_EMPRESA")) +
           QStringLiteral("\n"
                          "   AND AG.DATA_INICIAL >= :DATA_INICIO\n"
                          "   AND AG.DATA_FINAL <= :DATA_FIM\n"
                          " GROUP BY ") +
           columns;
}

// The trip rows numbered within their stored driver result; the row with
// LINHA 1 carries the result's gross billing and bonus, the others 0. The
// order inside a result only decides which row that is; nulls sort last on
// both engines, so it is the same row (and line of the layout) on each.
QString numberedRows()
{
    // The inner level numbers the rows and the outer level reads LINHA. Worked case: a stored
    // driver result with three counted CT-e rows, gross billing 1000 and bonus 50, gets LINHA 1,
    // 2, 3, VLR_GRATIFICACAO 50, 0, 0 and FATURAMENTO_BRUTO_L1 1000, 0, 0. A sum over its rows
    // therefore gives 50 and 1000, not 150 and 3000. A null stored amount becomes 0 on the first
    // row. VALOR_GRATIFICACAO and FATURAMENTO_BRUTO still repeat on every row.
    return QStringLiteral(
               "SELECT N.*,\n"
               "       CASE WHEN N.LINHA = 1 THEN COALESCE(N.VALOR_GRATIFICACAO, 0) ELSE 0 END"
               " AS VLR_GRATIFICACAO,\n"
               "       CASE WHEN N.LINHA = 1 THEN COALESCE(N.FATURAMENTO_BRUTO, 0) ELSE 0 END"
               " AS FATURAMENTO_BRUTO_L1\n"
               "  FROM (\n"
               "SELECT R.*,\n"
               "       ROW_NUMBER() OVER (PARTITION BY R.ID_APURACAO_GRATIFICAMOTORISTA\n"
               "                          ORDER BY ") +
           nullsLast({QStringLiteral("R.ID_CATEGORIA_META"), QStringLiteral("R.NUMERO_PLACA"),
                      QStringLiteral("R.ID_CTE"), QStringLiteral("R.ID_CTE_VIAGEM")}) +
           QStringLiteral(") AS LINHA\n"
                          "  FROM (\n") +
           tripRows() + QStringLiteral("\n) R\n) N");
}

} // namespace

// Adds to each numbered row the break key QUEBRA and two freight sums. QUEBRA is the assessment id
// followed by the driver code as text: 12 and 345 give "12345". FATURAMENTO_BRUTO_GERAL sums
// VALOR_FRETE over every row the filters select; both sums are rounded to two decimals. The ORDER
// BY starts with the assessment and QUEBRA, so each layout group arrives as one unbroken run of
// rows, and the later keys only order the rows inside a driver's group.
// ID_APURACAO_GRATIFICAMOTORISTA and FATURAMENTO_BRUTO_L1 are not passed on.
QString analyticStatement()
{
    // FATURAMENTO_MOTORISTA adds the counted freight of the driver's rows in
    // the company within one assessment: the driver's group of the layout.
    return QStringLiteral(
               "SELECT T.ID_APURACAO_GRATIFICACAO,\n"
               "       CAST(T.ID_APURACAO_GRATIFICACAO AS VARCHAR(20)) ||"
               " CAST(T.CODIGO_MOTORISTA AS VARCHAR(20)) AS QUEBRA,\n"
               "       T.DATA_INICIAL, T.DATA_FINAL, T.CODIGO_EMPRESA, T.RAZAO_EMPRESA,\n"
               "       T.CLIENTE_CODIGO, T.CLIENTE_NOME, T.CODIGO_MOTORISTA, T.EMISSAO_VIAGEM,\n"
               "       T.CHEGADA_VIAGEM, T.DATA_EMISSAO, T.DATA_SAIDA, T.ID_CTE_VIAGEM,\n"
               "       T.NUMERO_DOCUMENTO, T.PRODUTO, T.CODIGO_VEICULO, T.ID_CTE, T.EXPEDIDOR,\n"
               "       T.RECEBEDOR, T.NUMERO_PLACA, T.DESCRICAO_VEICULO, T.FATURAMENTO_BRUTO,\n"
               "       T.VALOR_GRATIFICACAO, T.VALOR_FRETE, T.ORIGEM, T.DESTINO,\n"
               "       T.DATA_PRESTACAO_SERVICO, T.ID_CATEGORIA_META, T.DESC_CATEGORIA_META,\n"
               "       T.NOME_MOTORISTA, T.MOTORISTA, T.CNH, T.DATA_VALIDADE_CNH, T.USUARIO,\n"
               "       T.LINHA, T.VLR_GRATIFICACAO,\n"
               "       ROUND(SUM(T.VALOR_FRETE) OVER (), 2) AS FATURAMENTO_BRUTO_GERAL,\n"
               "       ROUND(SUM(T.VALOR_FRETE) OVER (PARTITION BY T.ID_APURACAO_GRATIFICACAO,"
               " T.CODIGO_MOTORISTA, T.CODIGO_EMPRESA), 2) AS FATURAMENTO_MOTORISTA\n"
               "  FROM (\n") +
           numberedRows() +
           QStringLiteral("\n) T\n"
                          " ORDER BY ") +
           nullsLast({QStringLiteral("T.ID_APURACAO_GRATIFICACAO"), QStringLiteral("QUEBRA"),
                      QStringLiteral("T.MOTORISTA"), QStringLiteral("T.CODIGO_MOTORISTA"),
                      QStringLiteral("T.ID_CATEGORIA_META"),
                      QStringLiteral("T.DATA_PRESTACAO_SERVICO"), QStringLiteral("T.ID_CTE_VIAGEM"),
                      QStringLiteral("T.EMISSAO_VIAGEM"), QStringLiteral("T.CHEGADA_VIAGEM"),
                      QStringLiteral("T.NUMERO_DOCUMENTO"), QStringLiteral("T.ID_CTE")});
}

// Returns one row per assessment, driver, vehicle goal category and plate. Each row holds its CT-e
// count, its freight total and the stored amounts, plus the driver code and assessment id of the
// rows before and after it. LAG and LEAD use the same order as the final ORDER BY, so those
// columns describe the printed rows above and below. ANTERIOR_* is null on the first row and
// PROXIMO_* on the last.
QString syntheticStatement()
{
    // The driver code, the plate and the result's category break ties of the
    // order (a driver's results of two categories may share a plate), and
    // nulls sort last, so rows and neighbour columns are the same on every
    // engine.
    const QString order =
        nullsLast({QStringLiteral("G.ID_APURACAO_GRATIFICACAO"), QStringLiteral("G.MOTORISTA"),
                   QStringLiteral("G.ID_CATEGORIA_META"), QStringLiteral("G.CODIGO_MOTORISTA"),
                   QStringLiteral("G.NUMERO_PLACA"), QStringLiteral("G.DESC_CATEGORIA_META")});
    // The inner level adds up the numbered rows per group. QTD_VIAGEM counts rows, one per counted
    // CT-e, not distinct trips. FATURAMENTO_BRUTO and VLR_GRATIFICACAO sum only the LINHA 1
    // amounts, so a stored result whose rows span two plates shows its amounts on the plate of its
    // first row and 0 on the other. arg fills every %1 of the first literal alone, before
    // numberedRows is appended, so the inner statement's text is never scanned for placeholders.
    return QStringLiteral(
               "SELECT G.USUARIO, G.NUMERO_PLACA, G.NOME_MOTORISTA, G.ID_CATEGORIA_META,\n"
               "       G.CODIGO_MOTORISTA, G.MOTORISTA,\n"
               "       LAG(G.CODIGO_MOTORISTA) OVER (ORDER BY %1) AS ANTERIOR_CODIGO_MOTORISTA,\n"
               "       LEAD(G.CODIGO_MOTORISTA) OVER (ORDER BY %1) AS PROXIMO_CODIGO_MOTORISTA,\n"
               "       G.DESC_CATEGORIA_META, G.QTD_VIAGEM, G.TOTAL_FRETE, G.FATURAMENTO_BRUTO,\n"
               "       G.VLR_GRATIFICACAO,\n"
               "       LAG(G.ID_APURACAO_GRATIFICACAO) OVER (ORDER BY %1) AS ANTERIOR_APURACAO,\n"
               "       G.ID_APURACAO_GRATIFICACAO,\n"
               "       LEAD(G.ID_APURACAO_GRATIFICACAO) OVER (ORDER BY %1) AS PROXIMO_APURACAO,\n"
               "       G.DATA_INICIAL, G.DATA_FINAL\n"
               "  FROM (\n"
               "SELECT S.CODIGO_MOTORISTA, S.ID_CATEGORIA_META, S.DESC_CATEGORIA_META,\n"
               "       S.NUMERO_PLACA, S.USUARIO, S.MOTORISTA, S.NOME_MOTORISTA,\n"
               "       S.ID_APURACAO_GRATIFICACAO, S.DATA_INICIAL, S.DATA_FINAL,\n"
               "       COUNT(S.ID_CTE_VIAGEM) AS QTD_VIAGEM,\n"
               "       ROUND(SUM(S.VALOR_FRETE), 2) AS TOTAL_FRETE,\n"
               "       ROUND(SUM(S.FATURAMENTO_BRUTO_L1), 2) AS FATURAMENTO_BRUTO,\n"
               "       ROUND(SUM(S.VLR_GRATIFICACAO), 2) AS VLR_GRATIFICACAO\n"
               "  FROM (\n")
               .arg(order) +
           numberedRows() +
           QStringLiteral("\n) S\n"
                          " GROUP BY S.CODIGO_MOTORISTA, S.ID_CATEGORIA_META,"
                          " S.DESC_CATEGORIA_META, S.NUMERO_PLACA,\n"
                          "          S.USUARIO, S.MOTORISTA, S.NOME_MOTORISTA,"
                          " S.ID_APURACAO_GRATIFICACAO,\n"
                          "          S.DATA_INICIAL, S.DATA_FINAL\n"
                          ") G\n"
                          " ORDER BY ") +
           order;
}

// Declares all 39 output columns of analyticStatement, each once, grouped by type. LINHA is
// LargeInt because ROW_NUMBER returns bigint in PostgreSQL. Keep this list in step with the
// statement's outer SELECT. The two intermediate columns that the statement drops have no entry
// here.
ColumnTypes analyticColumnTypes()
{
    ColumnTypes t;
    declareColumns(t, FieldType::Integer,
                   {"CODIGO_EMPRESA", "CLIENTE_CODIGO", "CODIGO_MOTORISTA", "NUMERO_DOCUMENTO",
                    "CODIGO_VEICULO", "ID_CATEGORIA_META"});
    declareColumns(t, FieldType::LargeInt,
                   {"ID_APURACAO_GRATIFICACAO", "ID_CTE_VIAGEM", "ID_CTE", "LINHA"});
    declareColumns(t, FieldType::String,
                   {"QUEBRA", "RAZAO_EMPRESA", "CLIENTE_NOME", "PRODUTO", "EXPEDIDOR", "RECEBEDOR",
                    "NUMERO_PLACA", "DESCRICAO_VEICULO", "ORIGEM", "DESTINO", "DESC_CATEGORIA_META",
                    "NOME_MOTORISTA", "MOTORISTA", "CNH", "USUARIO"});
    declareColumns(t, FieldType::Date,
                   {"DATA_INICIAL", "DATA_FINAL", "EMISSAO_VIAGEM", "CHEGADA_VIAGEM",
                    "DATA_EMISSAO", "DATA_SAIDA", "DATA_PRESTACAO_SERVICO", "DATA_VALIDADE_CNH"});
    declareColumns(t, FieldType::Float,
                   {"FATURAMENTO_BRUTO", "VALOR_GRATIFICACAO", "VALOR_FRETE", "VLR_GRATIFICACAO",
                    "FATURAMENTO_BRUTO_GERAL", "FATURAMENTO_MOTORISTA"});
    return t;
}

// Declares all 18 output columns of syntheticStatement. QTD_VIAGEM is LargeInt because COUNT
// returns bigint in PostgreSQL. Each LAG or LEAD column takes the type of the column it reads, so
// ANTERIOR_CODIGO_MOTORISTA is typed like CODIGO_MOTORISTA and ANTERIOR_APURACAO like
// ID_APURACAO_GRATIFICACAO.
ColumnTypes syntheticColumnTypes()
{
    ColumnTypes t;
    declareColumns(t, FieldType::Integer,
                   {"ID_CATEGORIA_META", "CODIGO_MOTORISTA", "ANTERIOR_CODIGO_MOTORISTA",
                    "PROXIMO_CODIGO_MOTORISTA"});
    declareColumns(
        t, FieldType::LargeInt,
        {"QTD_VIAGEM", "ANTERIOR_APURACAO", "ID_APURACAO_GRATIFICACAO", "PROXIMO_APURACAO"});
    declareColumns(
        t, FieldType::String,
        {"USUARIO", "NUMERO_PLACA", "NOME_MOTORISTA", "MOTORISTA", "DESC_CATEGORIA_META"});
    declareColumns(t, FieldType::Date, {"DATA_INICIAL", "DATA_FINAL"});
    declareColumns(t, FieldType::Float, {"TOTAL_FRETE", "FATURAMENTO_BRUTO", "VLR_GRATIFICACAO"});
    return t;
}

} // namespace korva::bonus
