#pragma once

#include "reports/changes/CommissionMonth.h"

#include <QList>
#include <QString>

#include <optional>

namespace korva {

// What changed between a month as paid and the month as the database has it
// now. CT-e rows are matched by the CT-e, its trip and its driver, so a CT-e
// moved to another driver is removed from one driver and added to the other.
struct MonthChanges
{
    enum Kind { Added, Removed, Changed };

    struct Driver
    {
        DriverTotals paid; // 0 figures when the driver was not in the paid month
        DriverTotals current;
        qint64 code() const { return paid.driver != 0 ? paid.driver : current.driver; }
        const QString &name() const { return current.name.isEmpty() ? paid.name : current.name; }
    };
    struct Cte
    {
        qint64 cte = 0;
        qint64 trip = 0;
        qint64 driver = 0;
        Kind kind = Changed;
        int figure = 0; // index into commission::figureColumns
        std::optional<qint64> paid;
        std::optional<qint64> current;
    };

    QList<Driver> drivers;   // whose totals changed, by name
    QList<Driver> linesOnly; // with CT-e lines in `ctes` but the same totals, by name
    QList<Cte> ctes;         // by driver name, CT-e, trip, kind
    // Both lists of drivers, by name: every driver the printed report shows.
    QList<Driver> shownDrivers() const;
    qint64 commissionDifference() const;
    bool isEmpty() const { return drivers.isEmpty() && ctes.isEmpty(); }
};

MonthChanges compareMonths(const CommissionMonth &paid, const CommissionMonth &current);

// A driver's money figures (cents) as the changes workbook and the printed
// report show them beside his code and name, in their order and under
// their column titles.
struct DriverFigure
{
    const char *title;
    qint64 (*cents)(const MonthChanges::Driver &);
};
const QList<DriverFigure> &driverFigures();

// The word the changes workbook writes for a kind: "incluído", "excluído",
// "alterado" (the file's own words, in every language).
QString changeKindWord(MonthChanges::Kind kind);
// The same word in the user's language (the printed report).
QString changeKindText(MonthChanges::Kind kind);

} // namespace korva
