#pragma once

#include "spreadsheet/WorkbookResult.h"

#include <QString>

namespace korva {

class OutputSet;
struct MonthChanges;

// The changes since a month was paid as a workbook: sheet "Motoristas", one
// row per driver whose totals changed (paid, current, difference), and sheet
// "CT-es", one row per CT-e row added or removed and per column changed.
// Money and figures are number cells; the file appears only when complete
// (given a set, when the caller commits it with its other files).
class ChangesWorkbook
{
public:
    static WorkbookResult write(const MonthChanges &changes, const QString &path,
                                OutputSet *outputs = nullptr);
};

} // namespace korva
