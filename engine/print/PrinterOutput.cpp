#include "engine/print/PrinterOutput.h"

#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PagedDeviceSink.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <functional>

namespace korva {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("korva::PrinterOutput", text);
}

// Sets the printer up, shows the dialog when asked, and returns the pages
// to print (an empty range means all), or false when the user cancelled.
bool preparePrinter(QPrinter &printer, const PrintOptions &options, const QString &title,
                    int pageCount, std::function<bool(int)> *include)
{
    if (!options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    if (!options.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.outputFile);
    }
    printer.setDocName(title);
    printer.setCopyCount(std::max(1, options.copies));
    printer.setFullPage(true);
    if (options.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(options.fromPage, std::max(options.fromPage, options.toPage));
    }
    if (options.showDialog) {
        QPrintDialog dialog(&printer, options.parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pageCount > 0 ? pageCount : 9999);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        const int from = printer.fromPage();
        const int to = printer.toPage() > 0 ? printer.toPage() : from;
        *include = [from, to](int page) { return page >= from && page <= to; };
    }
    return true;
}

OutputResult failure(const QPrinter &printer)
{
    const QString name =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return OutputResult::printError(tr("Não foi possível imprimir em \"%1\".")
                                        .arg(name.isEmpty() ? tr("(nenhuma impressora)") : name));
}

} // namespace

OutputResult PrinterOutput::print(Report &report, const PrintOptions &options,
                                  GenerationFeedback *feedback)
{
    QPrinter printer(QPrinter::HighResolution);
    std::function<bool(int)> include;
    if (!preparePrinter(printer, options, report.layout().documentName, 0, &include))
        return OutputResult::cancelled();
    if (!printer.isValid())
        return failure(printer);
    PagedDeviceSink sink(printer, include);
    const ReportRunner::Result run = ReportRunner::run(report, sink, feedback);
    if (!sink.close())
        return failure(printer);
    if (run.cancelled)
        return OutputResult::cancelled();
    return OutputResult::success(sink.pagesDrawn());
}

OutputResult PrinterOutput::print(const ReportDocument &document, const PrintOptions &options)
{
    QPrinter printer(QPrinter::HighResolution);
    std::function<bool(int)> include;
    if (!preparePrinter(printer, options, document.title(), document.pageCount(), &include))
        return OutputResult::cancelled();
    if (!printer.isValid())
        return failure(printer);
    PagedDeviceSink sink(printer, include);
    for (const Page &page : document.pages())
        sink.draw(page);
    if (!sink.close())
        return failure(printer);
    return OutputResult::success(sink.pagesDrawn());
}

} // namespace korva
