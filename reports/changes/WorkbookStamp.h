#pragma once

#include "reports/netbilling/NetBillingFilters.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace korva::monthstamp {

// What a net billing report workbook needs to carry its stamp (see
// MonthStamp.h), whoever writes it: the rows are read as they are written
// (those of the analytic report, which the comparison reads), and the
// properties, with the drivers' bonus totals looked up on `connection` and
// the digest, are given once every row is written. A workbook whose rows
// cannot be read for the stamp gets no properties and cannot be compared;
// broken() says so, for a writer that must not hand such a workbook out.
class WorkbookStamp
{
public:
    WorkbookStamp(const NetBillingFilters &filters, const QSqlDatabase &connection);

    // The writer's options; they share this stamp's state.
    WorkbookWriter::Options options() const;

    bool broken() const;
    QString error() const; // why the rows could not be read for the stamp

private:
    struct State;
    std::shared_ptr<State> m_state;
    NetBillingFilters m_filters;
    QSqlDatabase m_connection;
};

} // namespace korva::monthstamp
