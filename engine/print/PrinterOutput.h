#pragma once

#include "engine/output/OutputResult.h"

#include <QCoreApplication>
#include <QString>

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
// Nothing reaches the printer from a run that does not complete: the pages
// are composed first (PageSpool) and drawn on the printer only when the
// whole run is there, so a run that fails or is cancelled sends nothing. A
// print into a file is written beside it and moved into place at the end, so
// it never leaves a partial file.
class PrinterOutput
{
    Q_DECLARE_TR_FUNCTIONS(korva::PrinterOutput)

public:
    // Runs the report (its data read once) and prints its pages.
    static OutputResult print(Report &report, const PrintOptions &options,
                              GenerationFeedback *feedback = nullptr);
    // Prints pages already built (the preview's).
    static OutputResult print(const ReportDocument &document, const PrintOptions &options);
};

} // namespace korva
