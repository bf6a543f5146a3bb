#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>

#include <utility>

namespace korva {

// Each driver's "Gratificação:" as the analytic report prints it: the sum of
// the bonus lines of the driver's trips (a trip's average bonus, when above
// 0), in cents. One lookup per trip, on the report's own statement.
class TripBonuses
{
public:
    explicit TripBonuses(QSqlDatabase connection) : m_db(std::move(connection)) {}

    // driverTrips: each (driver, trip) once, as the report groups them.
    QMap<qint64, qint64> driverTotals(const QList<std::pair<qint64, qint64>> &driverTrips);

private:
    qint64 tripBonus(qint64 trip);

    QSqlDatabase m_db;
    QMap<qint64, qint64> m_trips; // trip -> cents, looked up once
};

} // namespace korva
