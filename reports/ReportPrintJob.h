#pragma once

#include "engine/output/OutputResult.h"
#include "engine/output/SplitPdfOutput.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QString>

class QWidget;

namespace korva {

class Query;
class Report;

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
    // into `folder`; the files written are listed in *files.
    struct SplitPdf
    {
        QString folder;
        QString keyField;
        SplitPdfOutput::FileNamer fileName;
        QList<SplitPdfOutput::File> *files = nullptr;
    };
    SplitPdf splitPdf;

    bool isPrinter() const
    {
        return pdfFile.isEmpty() && pngFolder.isEmpty() && xlsxFile.isEmpty() &&
               splitPdf.folder.isEmpty();
    }
};

// Prints one report run. A run that lasts more than a moment shows how far
// it is (pages counted, pages printed) in a progress window whose "Cancelar"
// stops it between two rows; a cancelled or failed run leaves no file and no
// printer job behind. Files are written whole or not at all.
class ReportPrintJob
{
public:
    // `query` is the report's data query (for the workbook).
    static OutputResult run(Report &report, Query &query, const PrintDestination &destination,
                            QWidget *parent);
};

} // namespace korva
