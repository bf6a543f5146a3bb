#pragma once

#include "core/Errors.h"
#include "engine/generation/GenerationFeedback.h"
#include "engine/output/OutputResult.h"
#include "engine/output/SplitPdfOutput.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QString>

#include <functional>

class QWidget;

namespace korva {

class OutputSet;
class Query;
class Report;

// A print job's output that could not be written: a file (the reason says
// why) or the printer. Nothing half-written is left.
class OutputError : public Error
{
public:
    using Error::Error;
};

// Follows a print job for a run without windows (instead of the progress
// window): pages as the report engine finishes them, and the workbook's rows.
class PrintJobFeedback : public GenerationFeedback
{
public:
    // Every few hundred rows of the workbook, with the count so far.
    virtual void rowsWritten(qint64 /*rows*/) {}
};

// Where "Imprime" sends a report: the printer, through the print dialog
// (what a window does), or files (what the batch command asks for): a PDF,
// one picture per page, the rows of the report's query as a workbook.
struct PrintDestination
{
    QString pdfFile;
    QString pngFolder; // <pngFolder>/<pngBaseName>-001.png ...
    QString pngBaseName = QStringLiteral("pagina");
    QString xlsxFile;
    WorkbookWriter::Options xlsxOptions; // document properties, a row observer

    // One PDF per value of a key column (a statement per driver), written
    // into `folder` as files of the job's set; they are listed in *files.
    struct SplitPdf
    {
        QString folder;
        QString keyField;
        SplitPdfOutput::FileNamer fileName;
        QList<SplitPdfOutput::File> *files = nullptr;
        // Called with true before the first file and with false after the
        // last (also when one fails): the layout of the files may name each
        // file's key (a statement's header names its driver).
        std::function<void(bool perFile)> layoutPerFile;
    };
    SplitPdf splitPdf;
    // The files join this set, which the caller commits with its other
    // files (a report and its bonus report as one set); by default they are
    // moved into place together at the end of the job.
    OutputSet *outputs = nullptr;
    // Who follows the job instead of the progress window (a run without
    // windows); it may cancel it.
    PrintJobFeedback *progress = nullptr;

    bool isPrinter() const
    {
        return pdfFile.isEmpty() && pngFolder.isEmpty() && xlsxFile.isEmpty() &&
               splitPdf.folder.isEmpty();
    }
};

// Prints one report run. A run that lasts more than a moment shows how far
// it is (pages counted, pages printed) in a progress window whose "Cancelar"
// stops it between two rows, or in the middle of a wait for the database; a cancelled or failed run
// leaves no file and no printer job behind. Files are written whole or not at all, as one set.
class ReportPrintJob
{
public:
    // `query` is the report's data query (for the workbook).
    static OutputResult run(Report &report, Query &query, const PrintDestination &destination,
                            QWidget *parent);

private:
    static OutputResult runJob(Report &report, Query &query, const PrintDestination &destination,
                               QWidget *parent);
};

} // namespace korva
