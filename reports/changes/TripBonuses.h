#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>

#include <utility>

namespace korva {

// Each driver's "Gratificação:" as the analytic report prints it: the sum of
// the bonus lines of the driver's trips (a trip's average bonus, when above
// 0), in cents. The trips are looked up together: one statement for a
// month's trips.
class TripBonuses
{
public:
    explicit TripBonuses(QSqlDatabase connection) : m_db(std::move(connection)) {}

    // driverTrips: each (driver, trip) once, as the report groups them.
    QMap<qint64, qint64> driverTotals(const QList<std::pair<qint64, qint64>> &driverTrips);

private:
    void lookUp(const QList<qint64> &trips);

    QSqlDatabase m_db;
    QMap<qint64, qint64> m_trips; // trip -> cents, looked up once
};

} // namespace korva
