#include "reports/changes/WorkbookStamp.h"

#include "reports/changes/CommissionMonth.h"
#include "reports/changes/MonthStamp.h"
#include "reports/changes/TripBonuses.h"
#include "spreadsheet/SheetRows.h"

#include <memory>

namespace korva::monthstamp {

namespace {

// The rows of the workbook as they are written, read for its stamp.
struct StampState
{
    CommissionMonthReader reader;
    bool attached = false;
    bool broken = false;
};

} // namespace

WorkbookWriter::Options workbookOptions(const NetBillingFilters &filters,
                                        const QSqlDatabase &connection)
{
    auto stamp = std::make_shared<StampState>();
    const bool analytic = filters.layout == NetBillingFilters::Analytic;
    WorkbookWriter::Options options;
    options.rowWritten = [stamp, analytic](const SheetRows &rows) {
        if (!analytic || stamp->broken)
            return;
        QString error;
        if (!stamp->attached) {
            stamp->attached = true;
            stamp->broken = !stamp->reader.attach(rows, &error);
        }
        if (!stamp->broken)
            stamp->broken = !stamp->reader.add(rows, &error);
    };
    options.properties = [stamp, filters, connection]() {
        if (stamp->broken)
            return Properties{};
        const QMap<qint64, qint64> bonuses =
            TripBonuses(connection).driverTotals(stamp->reader.month().driverTrips);
        return sealed(properties(filters, bonuses), stamp->reader);
    };
    return options;
}

} // namespace korva::monthstamp
