#pragma once

#include <QDate>
#include <QString>

// The search statement of the bonus form's own driver lookup; its assessment
// lookup and both exit checks are the net billing form's
// (reports/NetBillingLookups.h), called with the bonus form's filters.
namespace korva::bonus {

// The drivers with a result in an assessment of `company` (0: every company
// the connected user may see) lying inside the period; only in `assessment`
// when that is above 0. One row per driver, ordered by name. The values are written from validated
// dates and numbers.
QString driverSearch(const QDate &from, const QDate &to, qint64 company, qint64 assessment);

} // namespace korva::bonus
