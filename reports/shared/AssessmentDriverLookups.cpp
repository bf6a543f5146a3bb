/*
 * Builds and runs the SQL behind the assessment and driver rows: a search statement for the
 * assessment dialog, and bound look-ups that answer with a label or nothing. The assessment search
 * and the period look-up share the same period, company and driver-result conditions, so a code
 * passes the check only when the search would offer it for the same inputs.
 */
#include "reports/shared/AssessmentDriverLookups.h"

#include "core/CodeColumns.h"
#include "core/CompanyCondition.h"
#include "core/Query.h"
#include "reports/shared/LookupSql.h"

#include <QCoreApplication>

namespace korva::lookups {

namespace {

// The labels' words, under the namespace's name as their context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(korva::lookups)
};

// Correlated on the alias AG, so it only fits statements that alias
// KORVA_FIS.APURACAO_GRATIFICACAO as AG.
const QString kHasDriverResult =
    QStringLiteral("EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA AGM"
                   " WHERE AGM.ID_APURACAO_GRATIFICACAO = AG.ID_APURACAO_GRATIFICACAO)");

} // namespace

QString assessmentSearch(const QDate &from, const QDate &to, qint64 company)
{
    return QStringLiteral(
               "SELECT AG.ID_APURACAO_GRATIFICACAO AS \"ID\",\n"
               "       SUBSTR(TO_CHAR(AG.DATA_INICIAL, 'DD/MM/YYYY'), 1, 15) AS \"Data Inicial\",\n"
               "       SUBSTR(TO_CHAR(AG.DATA_FINAL, 'DD/MM/YYYY'), 1, 15) AS \"Data Final\",\n"
               "       AG.CODIGO_MOTORISTA AS \"Motorista\",\n"
               "       CASE WHEN COALESCE(AG.CODIGO_MOTORISTA, 0) = 0 THEN '<Todos>'"
               " ELSE F.NOME END AS \"Nome\"\n"
               "  FROM KORVA_FIS.APURACAO_GRATIFICACAO AG\n"
               "  LEFT JOIN KORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = AG.CODIGO_MOTORISTA\n"
               " WHERE AG.DATA_INICIAL >= ") +
           dateLiteral(from) + QStringLiteral("\n   AND AG.DATA_FINAL <= ") + dateLiteral(to) +
           QStringLiteral("\n   AND ") + kHasDriverResult + QStringLiteral("\n   AND ") +
           companyCondition(QStringLiteral("AG.CODIGO_EMPRESA"), QString::number(company)) +
           QStringLiteral("\n ORDER BY AG.DATA_INICIAL DESC");
}

std::optional<QString> assessmentPeriod(qint64 assessment, const QDate &from, const QDate &to,
                                        qint64 company)
{
    Query q;
    q.setSql(
        QStringLiteral("SELECT AG.ID_APURACAO_GRATIFICACAO,\n"
                       "       TO_CHAR(AG.DATA_INICIAL, 'DD/MM/YYYY') AS INICIO,\n"
                       "       TO_CHAR(AG.DATA_FINAL, 'DD/MM/YYYY') AS FIM\n"
                       "  FROM KORVA_FIS.APURACAO_GRATIFICACAO AG\n"
                       "  LEFT JOIN KORVA_RH.FUNCIONARIO F"
                       " ON F.CODIGO_FUNCIONARIO = AG.CODIGO_MOTORISTA\n"
                       " WHERE AG.DATA_INICIAL >= :data_inicial\n"
                       "   AND AG.DATA_FINAL <= :data_final\n"
                       "   AND ") +
        kHasDriverResult + QStringLiteral("\n   AND ") +
        companyCondition(QStringLiteral("AG.CODIGO_EMPRESA"), QStringLiteral(":codigo_empresa")) +
        QStringLiteral("\n   AND AG.ID_APURACAO_GRATIFICACAO = :apuracao_gratificacao"));
    // A null date binds as a typed null, and a comparison with it matches nothing, so the look-up
    // then returns nothing.
    q.setParam(QStringLiteral("data_inicial"), dateParameter(from));
    q.setParam(QStringLiteral("data_final"), dateParameter(to));
    q.setParam(QStringLiteral("codigo_empresa"), company);
    q.setParam(QStringLiteral("apuracao_gratificacao"), assessment);
    q.open();
    // No row: the code lies outside the period, belongs to another company, has no driver results
    // or does not exist.
    if (q.eof())
        return std::nullopt;
    // The label's word in the window's language.
    return Texts::tr("%1 à %2").arg(q.fieldByName(QStringLiteral("INICIO")).asString(),
                                    q.fieldByName(QStringLiteral("FIM")).asString());
}

std::optional<QString> driverName(qint64 code, qint64 assessment)
{
    // Answered as not found without touching the database.
    if (!fitsCodeColumn(code))
        return std::nullopt;
    Query q;
    QString sql = QStringLiteral("/*PRG#*/\n"
                                 "SELECT F.CODIGO_FUNCIONARIO, F.NOME\n"
                                 "  FROM KORVA_RH.FUNCIONARIO F\n"
                                 " WHERE F.CODIGO_FUNCIONARIO = :codigo_funcionario");
    // The extra condition and its parameter are added under the same test, so the statement never
    // names a parameter that is left unbound.
    if (assessment > 0)
        sql += QStringLiteral(
            "\n   AND EXISTS (SELECT 1 FROM KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA AGM\n"
            "                WHERE AGM.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO\n"
            "                  AND AGM.ID_APURACAO_GRATIFICACAO = :apuracao_gratificacao)");
    q.setSql(sql);
    q.setParam(QStringLiteral("codigo_funcionario"), code);
    if (assessment > 0)
        q.setParam(QStringLiteral("apuracao_gratificacao"), assessment);
    // firstRowText opens the query and reads NOME from its first row.
    return firstRowText(q, QStringLiteral("NOME"));
}

} // namespace korva::lookups
