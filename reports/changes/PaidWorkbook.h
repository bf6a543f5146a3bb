#pragma once

#include "reports/changes/CommissionMonth.h"
#include "reports/netbilling/NetBillingFilters.h"

#include <QCoreApplication>
#include <QString>

namespace korva {

// A month as it was paid: the analytic report's workbook that korva-report
// wrote, read back with the filters it recorded. Anything else is refused
// with a message for the user: a file that is no such workbook, a synthetic
// one, one whose rows cannot be read, one whose rows or filters were edited.
class PaidWorkbook
{
    Q_DECLARE_TR_FUNCTIONS(korva::PaidWorkbook)

public:
    // False with error() set.
    bool read(const QString &path);

    const QString &error() const { return m_error; }
    const NetBillingFilters &filters() const { return m_filters; }
    const CommissionMonth &month() const { return m_month; }

private:
    bool fail(const QString &message);

    QString m_error;
    NetBillingFilters m_filters;
    CommissionMonth m_month;
};

} // namespace korva
