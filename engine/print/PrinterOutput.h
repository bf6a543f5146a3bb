#pragma once

#include "engine/output/OutputResult.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace korva {

class GenerationFeedback;
class Report;
class ReportDocument;

struct PrintOptions
{
    // The printer to print on: the caller's (a form's printer, as the user
    // set it up), or, when null, a printer of the output's own.
    QPrinter *printer = nullptr;
    bool showDialog = true;    // the print dialog, on that printer
    QWidget *parent = nullptr; // of the dialog
    QString printerName;       // set: this printer; empty: the one set up (the default)
    int copies = 0;            // above 0: this many copies; else as the printer is set up
    QString outputFile;        // set: print into this PDF file instead of a printer
    int fromPage = 0;          // a page range without the dialog; 0: all pages
    int toPage = 0;
};

// A report on the printer (QPrinter, CUPS). The pages go through the same
// paintPage() as the preview and the PDF file. A dialog that is cancelled
// gives Cancelled; a printer that cannot be opened gives PrintError.
//
// One print takes two steps: choose() shows the print dialog, and nothing
// else of the print (no progress window, no data read) happens until the
// user has confirmed it, however long that takes; print() then runs the
// report. The job and a print into a file are named after the report.
//
// Nothing reaches the printer from a run that does not complete: the pages
// are composed first (PageSpool) and drawn on the printer only when the
// whole run is there, so a run that fails or is cancelled sends nothing. A
// print into a file is written as a file of an OutputSet, so it never
// leaves a partial file and a failure keeps the earlier file.
class PrinterOutput
{
    Q_DECLARE_TR_FUNCTIONS(korva::PrinterOutput)

public:
    explicit PrinterOutput(const PrintOptions &options);
    ~PrinterOutput();
    PrinterOutput(const PrinterOutput &) = delete;
    PrinterOutput &operator=(const PrinterOutput &) = delete;

    // Sets the printer up for the job `jobName` and shows the dialog when
    // asked (`pageCount` bounds its page range; 0: not known yet). False
    // when the user cancelled it: nothing is printed.
    bool choose(const QString &jobName, int pageCount = 0);

    // Runs the report (its data read once) and prints its pages; `feedback`
    // follows the run and may cancel it. After choose().
    OutputResult print(Report &report, GenerationFeedback *feedback = nullptr);
    // Prints pages already built (the preview's). After choose().
    OutputResult print(const ReportDocument &document);

    // Both steps at once.
    static OutputResult print(Report &report, const PrintOptions &options,
                              GenerationFeedback *feedback = nullptr);
    static OutputResult print(const ReportDocument &document, const PrintOptions &options);

    // Where a print into a file goes unless the user says otherwise: the
    // job's name in the user's documents folder, or in the working folder
    // when there is none.
    static QString defaultFileName(const QString &jobName);

private:
    class Job;
    std::unique_ptr<Job> m_job;
};

} // namespace korva
