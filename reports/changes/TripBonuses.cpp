#include "reports/changes/TripBonuses.h"

#include "core/Query.h"
#include "reports/netbilling/NetBillingStatements.h"

#include <cmath>

namespace korva {

QMap<qint64, qint64> TripBonuses::driverTotals(const QList<std::pair<qint64, qint64>> &driverTrips)
{
    QMap<qint64, qint64> totals;
    for (const auto &[driver, trip] : driverTrips) {
        const qint64 bonus = tripBonus(trip);
        if (bonus != 0)
            totals[driver] += bonus;
    }
    return totals;
}

qint64 TripBonuses::tripBonus(qint64 trip)
{
    const auto known = m_trips.constFind(trip);
    if (known != m_trips.cend())
        return *known;
    Query q(m_db);
    q.setSql(netbilling::tripBonusStatement());
    q.setParam(QStringLiteral("ID_CTE_VIAGEM"), trip);
    q.open();
    qint64 cents = 0;
    if (!q.eof())
        cents = std::llround(q.fieldByName(QStringLiteral("GRATIFICACAO")).asDouble() * 100.0);
    q.close();
    m_trips.insert(trip, cents);
    return cents;
}

} // namespace korva
