#pragma once

#include "reports/netbilling/NetBillingParameters.h"

#include <QDate>

namespace korva::test {

// The month of the demo's documented fixtures (docs/demo-data.md): company 9,
// March 2026, every other filter at its default.
inline NetBillingParameters march()
{
    NetBillingParameters p;
    p.company = 9;
    p.start = QDate(2026, 3, 1);
    p.end = QDate(2026, 3, 31);
    return p;
}

} // namespace korva::test
