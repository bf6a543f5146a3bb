#include "reports/shared/ReportPrintJob.h"

#include "core/DatabaseFailure.h"
#include "core/DatabaseWait.h"
#include "core/OutputSet.h"
#include "core/Query.h"
#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PdfOutput.h"
#include "engine/output/PngOutput.h"
#include "engine/print/PrinterOutput.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QScopeGuard>

#include <optional>

namespace korva {

namespace {

// Pages counted and printed, in a window that appears only when the run
// takes longer than half a second. A wait for the database server meanwhile
// shows in it too, and its "Cancelar" stops that wait.
class ProgressFeedback : public GenerationFeedback, public DatabaseWaitHandler
{
public:
    explicit ProgressFeedback(QWidget *parent)
        : m_dialog(
              QCoreApplication::translate("korva::ReportPrintJob", "Preparando o relatório..."),
              QCoreApplication::translate("korva::ReportPrintJob", "Cancelar"), 0, 0, parent)
    {
        m_dialog.setWindowTitle(QCoreApplication::translate("korva::ReportPrintJob", "Impressão"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }

    void pagesFinished(int pages, bool composing) override
    {
        m_dialog.setLabelText(
            composing
                ? QCoreApplication::translate("korva::ReportPrintJob", "Montando as páginas: %1")
                      .arg(pages)
                : QCoreApplication::translate("korva::ReportPrintJob", "Página %1 pronta")
                      .arg(pages));
        step();
    }

    bool stillWaiting(int /*waitedMs*/) override
    {
        m_dialog.setLabelText(
            QCoreApplication::translate("korva::ReportPrintJob", "Aguardando o banco de dados..."));
        step();
        return !isCancelled();
    }

private:
    void step()
    {
        m_dialog.setValue(0); // lets the window appear once its delay is over
        QCoreApplication::processEvents();
        if (m_dialog.wasCanceled())
            cancel();
    }

    QProgressDialog m_dialog;
    DatabaseWaitScope m_waits{*this};
};

} // namespace

OutputResult ReportPrintJob::run(Report &report, Query &query, const PrintDestination &destination,
                                 QWidget *parent)
{
    try {
        return runJob(report, query, destination, parent);
    } catch (const StatementCancelledError &) {
        // "Cancelar" pressed while the database was being waited for; the
        // query is closed and the set's files discarded on the way out.
        return OutputResult::cancelled();
    }
}

OutputResult ReportPrintJob::runJob(Report &report, Query &query,
                                    const PrintDestination &destination, QWidget *parent)
{
    // A run that stops half-way (cancelled, failed) closes the query, so no
    // cursor of it is left open on the connection; a finished one has read
    // every row, and its query stays open until the next run.
    auto closeQuery = qScopeGuard([&query] { query.close(); });
    // The print dialog comes first and alone: the progress window (and the
    // run) begins only once the user has confirmed it.
    std::optional<PrinterOutput> printer;
    if (destination.isPrinter()) {
        PrintOptions options;
        options.parent = parent;
        if (!printer.emplace(options).choose(ReportRunner::jobName(report)))
            return OutputResult::declined();
    }
    std::optional<ProgressFeedback> window;
    GenerationFeedback *feedback = destination.progress;
    if (!feedback)
        feedback = &window.emplace(parent);
    OutputResult result = OutputResult::success(0);
    if (printer)
        result = printer->print(report, feedback);
    OutputSet own;
    OutputSet &outputs = destination.outputs ? *destination.outputs : own;
    if (!destination.pdfFile.isEmpty())
        result = PdfOutput::write(report, outputs, destination.pdfFile, feedback);
    if (result.ok() && !destination.pngFolder.isEmpty())
        result = PngOutput::write(report, outputs, destination.pngFolder, destination.pngBaseName,
                                  96, feedback);
    if (result.ok() && !destination.xlsxFile.isEmpty()) {
        WorkbookWriter::Options options = destination.xlsxOptions;
        options.outputs = &outputs;
        if (destination.progress && !options.progress)
            options.progress = [progress = destination.progress](qint64 rows) {
                progress->rowsWritten(rows);
                return !progress->isCancelled();
            };
        const WorkbookResult written = WorkbookWriter::write(query, destination.xlsxFile, options);
        if (written.outcome == WorkbookResult::Cancelled)
            result = OutputResult::cancelled();
        else if (!written.ok())
            result = OutputResult::fileError(written.message);
    }
    if (result.ok() && !destination.splitPdf.folder.isEmpty()) {
        const PrintDestination::SplitPdf &split = destination.splitPdf;
        if (split.layoutPerFile)
            split.layoutPerFile(true);
        const auto wholeLayout = qScopeGuard([&split] {
            if (split.layoutPerFile)
                split.layoutPerFile(false);
        });
        result = SplitPdfOutput::write(report, split.keyField, split.fileName, split.folder,
                                       outputs, split.files, feedback);
    }
    if (result.ok() && !destination.outputs && !own.commit())
        result = OutputResult::fileError(own.errorText());
    if (result.ok())
        closeQuery.dismiss();
    return result;
}

} // namespace korva
