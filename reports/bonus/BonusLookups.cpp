/*
 * Builds the search statement for the bonus form's driver lookup as SQL text. The company
 * condition, the period bounds and an optional assessment are written into the text.
 */
#include "reports/bonus/BonusLookups.h"

#include "core/CompanyCondition.h"
#include "reports/shared/LookupSql.h"

namespace korva::bonus {

using lookups::dateLiteral;

QString driverSearch(const QDate &from, const QDate &to, qint64 company, qint64 assessment)
{
    // EXISTS keeps one row per driver even when a driver has several assessment results; an
    // assessment counts only if its whole period lies between from and to.
    QString sql =
        QStringLiteral("SELECT F.CODIGO_FUNCIONARIO AS \"Código\", F.NOME AS \"Motorista\",\n"
                       "       CASE WHEN F.SITUACAO = 'D' THEN 'INATIVO' ELSE 'ATIVO' END"
                       " AS \"Situação\"\n"
                       "  FROM KORVA_RH.FUNCIONARIO F\n"
                       " WHERE EXISTS (SELECT 1\n"
                       "                 FROM KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA AGM\n"
                       "                 JOIN KORVA_FIS.APURACAO_GRATIFICACAO AG\n"
                       "                   ON AG.ID_APURACAO_GRATIFICACAO ="
                       " AGM.ID_APURACAO_GRATIFICACAO\n"
                       "                WHERE AGM.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO\n"
                       "                  AND ") +
        companyCondition(QStringLiteral("AG.CODIGO_EMPRESA"), QString::number(company)) +
        QStringLiteral("\n                  AND AG.DATA_INICIAL >= ") + dateLiteral(from) +
        QStringLiteral("\n                  AND AG.DATA_FINAL <= ") + dateLiteral(to);
    if (assessment > 0)
        sql += QStringLiteral("\n                  AND AG.ID_APURACAO_GRATIFICACAO = ") +
               QString::number(assessment);
    // Closes the EXISTS subquery opened above.
    return sql + QStringLiteral(")\n ORDER BY F.NOME");
}

} // namespace korva::bonus
