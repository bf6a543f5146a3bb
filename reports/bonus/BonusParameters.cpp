/*
 * Binds a set of bonus values to a bonus report query under its five parameter names.
 */
#include "reports/bonus/BonusParameters.h"

#include "core/Query.h"

namespace korva {

void bindBonusParameters(Query &query, const BonusParameters &p)
{
    // The query is closed first, so the new values apply when it is next opened.
    query.close();
    query.setParam(QStringLiteral("CODIGO_EMPRESA"), p.company);
    query.setParam(QStringLiteral("DATA_INICIO"), p.start);
    query.setParam(QStringLiteral("DATA_FIM"), p.end);
    query.setParam(QStringLiteral("CODIGO_MOTORISTA"), p.driver);
    query.setParam(QStringLiteral("APURACAO_GRATIFICACAO"), p.assessment);
}

} // namespace korva
