/*
 * Builds the SQL text of the filter search grids and runs the look-ups that check a typed code
 * when the user leaves its box. Search builders write only dates and numbers into the text,
 * through dateLiteral, number and companyCondition. Look-ups go through BuscaValorCampo, a Query
 * with bound parameters, or firstRowText. Each look-up returns nullopt to refuse the code, or else
 * the label's text. kVehicleJoins and payerEntityJoin are shared so that a search and its look-up
 * read the same joined rows.
 */
#include "reports/netbilling/NetBillingLookups.h"

#include "core/CodeColumns.h"
#include "core/CompanyCondition.h"
#include "core/Query.h"
#include "reports/shared/CteJoins.h"
#include "reports/shared/LookupSql.h"
#include "session/CompanyContext.h"

#include <QCoreApplication>

namespace korva::netbilling {

using lookups::dateLiteral;
using lookups::firstRowText;

namespace {

// The labels' words, under the namespace's name as their context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(korva::netbilling)
};

QString number(qint64 value)
{
    return QString::number(value);
}

// Vehicles, outer-joined to their default drivers (which multiply the rows).
const QString kVehicleJoins = QStringLiteral(
    "  FROM KORVA_FRO.EQUIPAMENTO EQ\n"
    "  LEFT JOIN KORVA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = "
    "EQ.CODIGO_EQUIPAMENTO\n"
    "  LEFT JOIN KORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA\n");

// A single-value look-up's answer: its text, or nothing for a null.
std::optional<QString> textOf(const QVariant &value)
{
    // Only a database null refuses a code; a row whose value is an empty string still counts as
    // found and gives an empty label.
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

QString customerSearch()
{
    return QStringLiteral("/*PRG# 9135*/\n"
                          "SELECT E.CODIGO_ENTIDADE AS \"Código\", E.NOME AS \"Razão Social\",\n"
                          "       E.CPF_CNPJ AS \"CNPJ\", E.FANTASIA AS \"Nome Fantasia\"\n"
                          "  FROM KORVA_VEN.ENTIDADE E\n"
                          " ORDER BY E.NOME");
}

QString tripSearch()
{
    // ROW_NUMBER keeps each trip's driver with the lowest ID_CTE_VIAGEM_MOTORISTA, so a trip with
    // two drivers still shows as one row. The inner join to ENTIDADE leaves out drivers without an
    // entity row. Cancelled trips ('C') are excluded here, as they are in tripDates.
    return QStringLiteral(
        "/*PRG #9143*/\n"
        "SELECT V.ID_CTE_VIAGEM AS \"Código\", V.DATA_EMISSAO AS \"Data Emissão\",\n"
        "       V.DATA_ENTREGA AS \"Data Entrega\", EMI.NOME AS \"Emitente\",\n"
        "       EQ.NUMERO_PLACA AS \"Veículo\", MOT.NOME AS \"Motorista\",\n"
        "       CASE MOT.SITUACAO WHEN 'A' THEN 'ATIVO' WHEN 'D' THEN 'INATIVO' ELSE '' END\n"
        "         AS \"Situação Motorista\",\n"
        "       SUB.NOME AS \"Subcontratado\",\n"
        "       (SELECT COUNT(*) FROM KORVA_FIS.CTE C WHERE C.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM)\n"
        "         AS \"Qtde CT-e\"\n"
        "  FROM KORVA_FIS.CTE_VIAGEM V\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE EMI ON EMI.ID_ENTIDADE = V.ID_EMITENTE\n"
        "  LEFT JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE SUB ON SUB.ID_ENTIDADE = V.ID_SUBCONTRATADO\n"
        "  LEFT JOIN (SELECT VM.ID_CTE_VIAGEM, F.NOME, F.SITUACAO,\n"
        "                    ROW_NUMBER() OVER (PARTITION BY VM.ID_CTE_VIAGEM\n"
        "                                       ORDER BY VM.ID_CTE_VIAGEM_MOTORISTA) AS ORDEM\n"
        "               FROM KORVA_FIS.CTE_VIAGEM_MOTORISTA VM\n"
        "               JOIN KORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = VM.CODIGO_MOTORISTA\n"
        "               JOIN KORVA_VEN.ENTIDADE FE ON FE.ID_ENTIDADE = F.ID_ENTIDADE) MOT\n"
        "    ON MOT.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM AND MOT.ORDEM = 1\n"
        " WHERE V.SITUACAO <> 'C'\n"
        " ORDER BY V.ID_CTE_VIAGEM DESC");
}

QString cteSearch(const QDate &from, const QDate &to, qint64 company)
{
    // BETWEEN includes both ends, and dateLiteral writes the dates into the text rather than
    // binding them.
    QString sql =
        QStringLiteral("SELECT C.NUMERO_DOCUMENTO AS \"Número\", C.SERIE AS \"Série\",\n"
                       "       C.ID_CTE AS \"Chave\", C.CHAVE_ACESSO AS \"Chave Acesso\",\n"
                       "       ") +
        QStringLiteral("ENT_TOM.NOME AS \"Tomador\"\n  FROM KORVA_FIS.CTE C\n") +
        payerEntityJoin(QStringLiteral("C")) + QStringLiteral(" WHERE C.DATA_EMISSAO BETWEEN ") +
        dateLiteral(from) + QStringLiteral(" AND ") + dateLiteral(to) + QLatin1Char('\n');
    // For company 0, companyCondition widens this to every company the connected user may see.
    sql += QStringLiteral("   AND ") +
           companyCondition(QStringLiteral("C.CODIGO_EMPRESA"), number(company)) +
           QLatin1Char('\n');
    return sql + QStringLiteral(" ORDER BY C.ID_CTE DESC");
}

QString driverSearch(qint64 assessment)
{
    QString sql = QStringLiteral(
        "/*PRG#*/\n"
        "SELECT F.CODIGO_FUNCIONARIO AS \"Código\", F.NOME AS \"Motorista\",\n"
        "       CASE WHEN F.SITUACAO = 'D' THEN 'INATIVO' ELSE 'ATIVO' END AS \"Situação\"\n"
        "  FROM KORVA_RH.FUNCIONARIO F\n");
    // EXISTS keeps one row per employee even when they have several results in the assessment; 0
    // or a negative code lists every employee.
    if (assessment > 0)
        sql += QStringLiteral(
                   " WHERE EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA AGM\n"
                   "                WHERE AGM.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO\n"
                   "                  AND AGM.ID_APURACAO_GRATIFICACAO = ") +
               number(assessment) + QStringLiteral(")\n");
    return sql + QStringLiteral(" ORDER BY F.NOME");
}

QString vehicleSearch()
{
    // The default-driver joins repeat a vehicle once per default driver, but no driver column is
    // selected. A vehicle with two default drivers gives two identical rows, and DISTINCT folds
    // them into one.
    return QStringLiteral("SELECT DISTINCT EQ.CODIGO_EQUIPAMENTO AS \"Código\",\n"
                          "       SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(EQ.CODIGO_EQUIPAMENTO),"
                          " 1, 30) AS \"Descrição\",\n"
                          // The plate as the report prints it, so the one
                          // the clerk reads there finds the vehicle.
                          "       EQ.NUMERO_PLACA AS \"Placa\"\n") +
           kVehicleJoins + QStringLiteral(" ORDER BY EQ.CODIGO_EQUIPAMENTO");
}

std::optional<QString> customerName(qint64 code)
{
    // A code beyond the 32-bit column is refused without running a statement.
    if (!fitsCodeColumn(code))
        return std::nullopt;
    return textOf(BuscaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                  QStringLiteral("CODIGO_ENTIDADE"), QString(), QVariant(code)));
}

std::optional<QString> tripDates(qint64 trip)
{
    // The two dates as text, the label's words in the window's language. A
    // missing date reads as empty text, as the product's own database
    // concatenates it; a bare || would turn the whole value into NULL and
    // refuse a trip that has no delivery date yet.
    const std::optional<QString> dates = textOf(BuscaValorCampo(
        QStringLiteral("KORVA_FIS.CTE_VIAGEM"),
        QStringLiteral("COALESCE(TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), '') ||'|'|| "
                       "COALESCE(TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY'), '')"),
        QStringLiteral("ID_CTE_VIAGEM"), QStringLiteral("SITUACAO <> 'C'"), QVariant(trip)));
    if (!dates)
        return std::nullopt;
    // A trip without a delivery date yields text ending in "|", which splits into the issue date
    // and an empty part. value() also gives empty text for a missing part, so the label always
    // takes two arguments.
    const QStringList parts = dates->split(QLatin1Char('|'));
    return Texts::tr("Emissão: %1 - Entrega: %2").arg(parts.value(0), parts.value(1));
}

std::optional<QString> cteLabel(qint64 cte, qint64 company)
{
    Query q;
    QString sql =
        QStringLiteral(
            "SELECT C.NUMERO_DOCUMENTO, C.SERIE, C.CHAVE_ACESSO, ENT_TOM.NOME AS TOMADOR,"
            " C.ID_CTE\n  FROM KORVA_FIS.CTE C\n") +
        payerEntityJoin(QStringLiteral("C")) +
        QStringLiteral(" WHERE C.ID_CTE = :ID_CTE\n   AND ") +
        companyCondition(QStringLiteral("C.CODIGO_EMPRESA"), QStringLiteral(":CODIGO_EMPRESA"));
    q.setSql(sql);
    q.setParam(QStringLiteral("ID_CTE"), cte);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), company);
    q.open();
    // No row means the CT-e does not exist or belongs to no company the condition allows, and the
    // code is refused.
    if (q.eof())
        return std::nullopt;
    // One pass of arg(): a name holding "%1" stays as it is.
    return Texts::tr("Série: %1 -  Chave: %2 -  Tomador: %3")
        .arg(q.fieldByName(QStringLiteral("SERIE")).asString(),
             q.fieldByName(QStringLiteral("ID_CTE")).asString(),
             q.fieldByName(QStringLiteral("TOMADOR")).asString());
}

std::optional<QString> vehicleDescription(qint64 code)
{
    if (!fitsCodeColumn(code))
        return std::nullopt;
    Query q;
    // The same joins and the same 30-character SUBSTR as vehicleSearch, so the label matches the
    // grid's description; DISTINCT folds the rows repeated by default drivers.
    q.setSql(QStringLiteral("SELECT DISTINCT\n"
                            "       SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(EQ.CODIGO_EQUIPAMENTO),"
                            " 1, 30) AS DESCRICAO,\n"
                            "       EQ.NUMERO_PLACA AS PLACA\n") +
             kVehicleJoins + QStringLiteral(" WHERE EQ.CODIGO_EQUIPAMENTO = :codigo_equipamento"));
    q.setParam(QStringLiteral("codigo_equipamento"), code);
    return firstRowText(q, QStringLiteral("DESCRICAO"));
}

} // namespace korva::netbilling
