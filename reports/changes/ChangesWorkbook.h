#pragma once

#include "spreadsheet/WorkbookResult.h"

#include <QString>

namespace korva {

struct MonthChanges;

// The changes since a month was paid as a workbook: sheet "Motoristas", one
// row per driver whose totals changed (paid, current, difference), and sheet
// "CT-es", one row per CT-e row added or removed and per column changed.
// Money and figures are number cells; the file appears only when complete.
class ChangesWorkbook
{
public:
    static WorkbookResult write(const MonthChanges &changes, const QString &path);
};

} // namespace korva
