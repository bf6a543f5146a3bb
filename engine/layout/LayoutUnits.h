#pragma once

#include "engine/layout/ReportLayout.h"

namespace korva {

// Pages are built in device-independent page units of 1/720 inch (a tenth of
// a point), so a 6 pt font is 60 units high and every device maps the same
// numbers onto its own resolution.
inline constexpr double kPageUnitsPerInch = 720.0;
inline constexpr double kPageUnitsPerPoint = 10.0;

inline double pageUnitsPerLayoutUnit(LayoutUnits units)
{
    return units == LayoutUnits::Inches ? kPageUnitsPerInch : kPageUnitsPerInch / 25.4;
}

} // namespace korva
