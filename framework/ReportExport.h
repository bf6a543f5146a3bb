#pragma once

#include "spreadsheet/WorkbookWriter.h"

#include <QString>

class QWidget;

namespace korva {

class Query;
class Report;
class ReportDocument;

// The export operations of the report forms, with what the user sees around
// them (questions, messages, the busy cursor, progress with a cancel
// button). The files themselves come from the workbook writers and the
// report engine's PDF output; every file appears only when complete.
// `parent` is the window the messages belong to.
namespace ReportExport {

// Every field of the query's rows, cells by field type, into the .xlsx file
// at `path` (used as given), then the offer to open it. Reports success and
// failure itself and never raises (no query is a failure too). `options`
// adds what the report records about itself (document properties, a row
// observer); its progress is the export's own.
void toWorkbook(Query *query, const QString &path, QWidget *parent,
                const WorkbookWriter::Options &options = {});

// The report into the PDF file at `path` (used as given), after asking
// before replacing a file. Errors of the report engine or the file raise.
void toPdf(Report &report, const QString &path, QWidget *parent);
// The same for pages already built (the preview's), without running the
// report again.
void toPdf(const ReportDocument &pages, const QString &path, QWidget *parent);

// The first `columns` fields (all when 0) with values read as typed and
// column widths fitted, after asking before replacing a file. Errors raise
// (more columns than fields included); the cursor is restored either way.
void toFittedWorkbook(Query &query, const QString &path, int columns, QWidget *parent);

// Opens a finished spreadsheet: the desktop's default application, then
// LibreOffice, else a warning.
void openSpreadsheet(const QString &path, QWidget *parent);

// The file a PDF export writes for a typed path: ".pdf" is appended unless
// the path already ends in it (in any case).
QString pdfPath(const QString &typed);

} // namespace ReportExport

} // namespace korva
