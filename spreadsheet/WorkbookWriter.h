#pragma once

#include "spreadsheet/WorkbookResult.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace korva {

class OutputSet;
class Query;
class SheetRows;

// Writes rows to an .xlsx workbook with a cell per value by the column's type:
//
//   Float, Integer        number (null: 0)
//   Date, DateTime        date-time, shown "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss"
//                         (null: the date-time 0)
//   anything else         the display text (null: empty)
//
// (SmallInt, LargeInt, Boolean, Time and text all give text.) The first sheet,
// "Relatório", holds a header row with the column titles and then one row per
// record; an empty second sheet follows. The file appears only when complete:
// on failure or cancellation a file already at the path stays as it was. No
// message is shown and nothing is asked; callers decide what the user sees.
class WorkbookWriter
{
    Q_DECLARE_TR_FUNCTIONS(korva::WorkbookWriter)

public:
    struct Options
    {
        QString sheetName = QStringLiteral("Relatório");
        bool appendEmptySheet = true;
        WorkbookProgress progress; // optional
        // Optional: told of each data row once it is written.
        std::function<void(const SheetRows &)> rowWritten;
        // Optional: custom document properties, asked once every row is written.
        std::function<QList<std::pair<QString, QString>>()> properties;
        // The workbook as one file of this set, which the caller commits;
        // by default the file is moved into place on its own.
        OutputSet *outputs = nullptr;
    };

    static WorkbookResult write(SheetRows &rows, const QString &path, const Options &options);
    static WorkbookResult write(SheetRows &rows, const QString &path);
    // The query's rows from its first record; it is left past its last one.
    static WorkbookResult write(Query &query, const QString &path, const Options &options);
    static WorkbookResult write(Query &query, const QString &path);
};

// Writes the first `columns` columns (every column when 0) the way a user
// would type them into a spreadsheet: each value's display text becomes a
// number when it reads as one under the module's number format ("00123"
// gives 123), else a date when it reads as one under its date format, else
// stays text. The header row is written with the first record (no rows, no
// header). Column widths, in characters, start at the spreadsheet default
// (8.43) and only grow: a title longer than the width gives its length + 3, a
// value longer than the width its length + 10. One sheet, named by the
// library. More columns than the rows have is a failure.
class FittedWorkbookWriter
{
    Q_DECLARE_TR_FUNCTIONS(korva::FittedWorkbookWriter)

public:
    static constexpr double defaultColumnWidth = 8.43;

    static WorkbookResult write(SheetRows &rows, const QString &path, int columns,
                                const WorkbookProgress &progress = {});
};

} // namespace korva
