#pragma once

#include "engine/output/OutputResult.h"

#include <QString>

class QWidget;

namespace korva {

class GenerationFeedback;
class Report;
class ReportDocument;

struct PrintOptions
{
    bool showDialog = true;    // the print dialog: printer, copies, page range, print to file
    QWidget *parent = nullptr; // of the dialog
    QString printerName;       // empty: the system's default printer
    int copies = 1;
    QString outputFile; // set: print into this PDF file instead of a printer
    int fromPage = 0;   // a page range without the dialog; 0: all pages
    int toPage = 0;
};

// A report on the printer (QPrinter, CUPS). The pages go through the same
// paintPage() as the preview and the PDF file. A dialog that is cancelled
// gives Cancelled; a printer that cannot be opened gives PrintError.
class PrinterOutput
{
public:
    // Runs the report and prints each page as it is built.
    static OutputResult print(Report &report, const PrintOptions &options,
                              GenerationFeedback *feedback = nullptr);
    // Prints pages already built (the preview's).
    static OutputResult print(const ReportDocument &document, const PrintOptions &options);
};

} // namespace korva
