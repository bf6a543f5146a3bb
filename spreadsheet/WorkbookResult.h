#pragma once

#include <QString>

#include <functional>

namespace korva {

// How writing a workbook ended. A failure carries the technical reason
// (file, library or data error); the target file is then untouched.
struct WorkbookResult
{
    enum Outcome { Written, Cancelled, Failed };

    Outcome outcome = Written;
    QString message;
    qint64 rows = 0; // data rows written

    bool ok() const { return outcome == Written; }
    static WorkbookResult written(qint64 rows) { return {Written, {}, rows}; }
    static WorkbookResult cancelled() { return {Cancelled, {}, 0}; }
    static WorkbookResult failed(QString message) { return {Failed, std::move(message), 0}; }
};

// Called every few hundred rows and once at the end with the number of data
// rows written so far; returning false cancels the export (no file is left).
using WorkbookProgress = std::function<bool(qint64 rowsWritten)>;

} // namespace korva
