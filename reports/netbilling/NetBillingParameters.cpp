/*
 * Copies each field of NetBillingParameters into the query parameter named beside it in the
 * header, closing the query first so that the next open runs with these values.
 */
#include "reports/netbilling/NetBillingParameters.h"

#include "core/Query.h"

namespace korva {

void bindNetBillingParameters(Query &query, const NetBillingParameters &p)
{
    query.close();
    query.setParam(QStringLiteral("CODIGO_EMPRESA"), p.company);
    query.setParam(QStringLiteral("DATA_INICIO"), p.start);
    query.setParam(QStringLiteral("DATA_FIM"), p.end);
    query.setParam(QStringLiteral("CODIGO_CLIENTE"), p.customer);
    query.setParam(QStringLiteral("CODIGO_MOTORISTA"), p.driver);
    query.setParam(QStringLiteral("CODIGO_VEICULO"), p.vehicle);
    query.setParam(QStringLiteral("ID_CTE"), p.cte);
    query.setParam(QStringLiteral("ID_CTE_VIAGEM"), p.trip);
    // The names cross: FILTRO_DATA_EMISSAO carries the "Filtro Data" index and FILTRO_DATA_CTE the
    // "Documento Base" index.
    query.setParam(QStringLiteral("FILTRO_DATA_EMISSAO"), p.dateFilter);
    query.setParam(QStringLiteral("FILTRO_DATA_CTE"), p.documentBase);
}

} // namespace korva
