#pragma once

#include "reports/netbilling/NetBillingFilters.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QSqlDatabase>

namespace korva::monthstamp {

// What a net billing report workbook needs to carry its stamp (see
// MonthStamp.h), whoever writes it: the rows are read as they are written
// (those of the analytic report, which the comparison reads), and the
// properties, with the drivers' bonus totals looked up on `connection` and
// the digest, are given once every row is written. A workbook whose rows
// cannot be read for the stamp gets no properties and cannot be compared.
WorkbookWriter::Options workbookOptions(const NetBillingFilters &filters,
                                        const QSqlDatabase &connection);

} // namespace korva::monthstamp
