#include "reports/changes/TripBonuses.h"

#include "core/Query.h"
#include "reports/netbilling/NetBillingStatements.h"

#include <QSet>

#include <cmath>

namespace korva {

namespace {
// Trips a statement asks for at once: a company-month in one round trip,
// and a statement text well within SQLite's length limit for a year.
constexpr qsizetype kTripsPerStatement = 5000;
} // namespace

QMap<qint64, qint64> TripBonuses::driverTotals(const QList<std::pair<qint64, qint64>> &driverTrips)
{
    QList<qint64> unknown;
    QSet<qint64> asked;
    for (const auto &pair : driverTrips) {
        if (!m_trips.contains(pair.second) && !asked.contains(pair.second)) {
            asked.insert(pair.second);
            unknown << pair.second;
        }
    }
    for (qsizetype from = 0; from < unknown.size(); from += kTripsPerStatement)
        lookUp(unknown.mid(from, kTripsPerStatement));

    QMap<qint64, qint64> totals;
    for (const auto &[driver, trip] : driverTrips) {
        const qint64 bonus = m_trips.value(trip);
        if (bonus != 0)
            totals[driver] += bonus;
    }
    return totals;
}

void TripBonuses::lookUp(const QList<qint64> &trips)
{
    for (const qint64 trip : trips)
        m_trips.insert(trip, 0); // a trip without a bonus line counts 0
    Query q(m_db);
    q.setSql(netbilling::tripBonusesStatement(trips));
    q.open();
    const Field trip = q.fieldByName(QStringLiteral("ID_CTE_VIAGEM"));
    const Field bonus = q.fieldByName(QStringLiteral("GRATIFICACAO"));
    for (; !q.eof(); q.next())
        m_trips.insert(trip.asInteger(), std::llround(bonus.asDouble() * 100.0));
}

} // namespace korva
