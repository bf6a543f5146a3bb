/*
 * Writes SQL fragments that the driver billing statements splice in, so each picks the same payer
 * entity and the same vehicle link of a CT-e.
 */
#include "reports/shared/CteJoins.h"

namespace korva {

QString payerEntityJoin(const QString &cte)
{
    // Roles 0 to 3 take the REMETENTE, EXPEDIDOR, RECEBEDOR and DESTINATARIO entity; any other
    // role, null included, takes TOMADOR_ID_ENTIDADE. As a left join, an unmatched CT-e keeps its
    // row with null ENT_TOM columns.
    return QStringLiteral("  LEFT JOIN KORVA_VEN.ENTIDADE ENT_TOM\n"
                          "    ON ENT_TOM.ID_ENTIDADE = CASE %1.TOMADOR_PAPEL\n"
                          "                               WHEN 0 THEN %1.REMETENTE_ID_ENTIDADE\n"
                          "                               WHEN 1 THEN %1.EXPEDIDOR_ID_ENTIDADE\n"
                          "                               WHEN 2 THEN %1.RECEBEDOR_ID_ENTIDADE\n"
                          "                               WHEN 3 THEN %1.DESTINATARIO_ID_ENTIDADE\n"
                          "                               ELSE %1.TOMADOR_ID_ENTIDADE END\n")
        .arg(cte);
}

QString chosenVehicleLink(const QString &column)
{
    // The column name is spliced in as given. Example: links 5 on a '01' unit and 7 on a '03' unit
    // sort 7 first; a CT-e with no link gives null.
    return QStringLiteral("(SELECT V1.") + column +
           QStringLiteral("\n"
                          "      FROM KORVA_FIS.CTE_VEICULO V1\n"
                          "      JOIN KORVA_FRO.EQUIPAMENTO E1\n"
                          "        ON E1.CODIGO_EQUIPAMENTO = V1.CODIGO_EQUIPAMENTO\n"
                          "     WHERE V1.ID_CTE = CTE.ID_CTE\n"
                          "     ORDER BY CASE WHEN E1.TIPO_RODADO = '03' THEN 0 ELSE 1 END"
                          " NULLS LAST,\n"
                          "              V1.ID_CTE_VEICULO NULLS LAST\n"
                          "     LIMIT 1)");
}

} // namespace korva
