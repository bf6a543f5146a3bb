/*
 * Lets a workbook stamp itself while a writer writes it. The rowWritten callback feeds each
 * written analytic row to a shared CommissionMonthReader. The properties callback, called once the
 * rows are written, looks up the bonus totals and seals the properties with the reader's digest.
 * Both callbacks and broken()/error() share one State through a shared_ptr, which keeps it alive
 * as long as the stamp or any copy of the options holds it.
 */
#include "reports/changes/WorkbookStamp.h"

#include "reports/changes/CommissionMonth.h"
#include "reports/changes/MonthStamp.h"
#include "reports/changes/TripBonuses.h"
#include "spreadsheet/SheetRows.h"

namespace korva::monthstamp {

struct WorkbookStamp::State
{
    CommissionMonthReader reader;
    bool attached = false;
    bool broken = false;
    QString error;
};

WorkbookStamp::WorkbookStamp(const NetBillingFilters &filters, const QSqlDatabase &connection)
    : m_state(std::make_shared<State>()), m_filters(filters), m_connection(connection)
{
}

WorkbookWriter::Options WorkbookStamp::options() const
{
    std::shared_ptr<State> state = m_state;
    const bool analytic = m_filters.layout == NetBillingFilters::Analytic;
    WorkbookWriter::Options options;
    options.rowWritten = [state, analytic](const SheetRows &rows) {
        if (!analytic || state->broken)
            return;
        // attached is set before attach() runs, so attach is tried only once; broken, once set,
        // stays set and every later row is skipped.
        if (!state->attached) {
            state->attached = true;
            state->broken = !state->reader.attach(rows, &state->error);
        }
        if (!state->broken)
            state->broken = !state->reader.add(rows, &state->error);
    };
    options.properties = [state, filters = m_filters, connection = m_connection]() {
        if (state->broken)
            return Properties{};
        const QMap<qint64, qint64> bonuses =
            TripBonuses(connection).driverTotals(state->reader.month().driverTrips);
        return sealed(properties(filters, bonuses), state->reader);
    };
    return options;
}

bool WorkbookStamp::broken() const
{
    return m_state->broken;
}

QString WorkbookStamp::error() const
{
    return m_state->error;
}

} // namespace korva::monthstamp
