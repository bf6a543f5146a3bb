#include "engine/print/PrinterOutput.h"

#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/PageSpool.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PagedDeviceSink.h"
#include "engine/output/PdfOutput.h"
#include "engine/output/pdf/PdfDocumentInfo.h"
#include "engine/output/pdf/PdfDocumentWriter.h"

#include "core/OutputSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <functional>
#include <memory>

namespace korva {

namespace {

// The print dialog, which offers a print into a file under the job's name
// in a folder that exists (Qt's own default is the home or working folder
// and the document name only on some platforms).
class JobPrintDialog : public QPrintDialog
{
public:
    JobPrintDialog(QPrinter &printer, QWidget *parent, QString jobName)
        : QPrintDialog(&printer, parent), m_jobName(std::move(jobName))
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QPrintDialog::showEvent(event);
        // The dialog fills its file box on every showing; a name the caller
        // chose stays.
        if (!printer()->outputFileName().isEmpty())
            return;
        if (auto *file = findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(PrinterOutput::defaultFileName(m_jobName));
    }

private:
    QString m_jobName;
};

} // namespace

// The printer of one print: the caller's or one of its own. Sets it up,
// shows the dialog when asked, and tells which pages to print (an empty
// filter means all).
class PrinterOutput::Job
{
    Q_DECLARE_TR_FUNCTIONS(korva::PrinterOutput) // its messages are the output's

public:
    explicit Job(const PrintOptions &options)
        : m_options(options),
          m_own(options.printer ? nullptr : std::make_unique<QPrinter>(QPrinter::HighResolution)),
          m_printer(options.printer ? *options.printer : *m_own)
    {
    }

    QPrinter &printer() { return m_printer; }
    const std::function<bool(int)> &include() const { return m_include; }

    // False when the user cancelled the dialog.
    bool prepare(const QString &title, int pageCount)
    {
        const PrintOptions &o = m_options;
        if (!o.printerName.isEmpty())
            m_printer.setPrinterName(o.printerName);
        if (!o.outputFile.isEmpty()) {
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setOutputFileName(o.outputFile);
        }
        m_printer.setDocName(title);
        if (o.copies > 0)
            m_printer.setCopyCount(o.copies);
        m_printer.setFullPage(true);
        if (o.fromPage > 0) {
            m_printer.setPrintRange(QPrinter::PageRange);
            m_printer.setFromTo(o.fromPage, std::max(o.fromPage, o.toPage));
        }
        if (o.showDialog) {
            JobPrintDialog dialog(m_printer, o.parent, title);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
            dialog.setMinMax(1, pageCount > 0 ? pageCount : 9999);
            if (dialog.exec() != QDialog::Accepted)
                return false;
        }
        if (m_printer.printRange() == QPrinter::PageRange && m_printer.fromPage() > 0) {
            const int from = m_printer.fromPage();
            const int to = m_printer.toPage() > 0 ? m_printer.toPage() : from;
            m_include = [from, to](int page) { return page >= from && page <= to; };
        }
        return true;
    }

    bool printsToFile() const { return !m_printer.outputFileName().isEmpty(); }

    OutputResult failure(const QString &reason = {}) const
    {
        const QString target = m_target.isEmpty() ? m_printer.outputFileName() : m_target;
        const QString name = target.isEmpty() ? m_printer.printerName() : target;
        QString message = tr("Não foi possível imprimir em \"%1\".")
                              .arg(name.isEmpty() ? tr("(nenhuma impressora)") : name);
        if (!reason.isEmpty())
            message += QLatin1Char(' ') + reason;
        return OutputResult::printError(message);
    }

    // A print into a PDF file is written by the engine's PDF writer, as
    // every other PDF is (unless KORVA_PDF_WRITER=qt asks for Qt's).
    bool writesPdfText() const
    {
        return printsToFile() && m_printer.outputFormat() == QPrinter::PdfFormat &&
               PdfOutput::writerFromEnvironment() == PdfOutput::Writer::Text;
    }

    // Runs `produce` on the sink that takes the pages: the PDF writer into
    // the file, or the printer. A print into a file is a file of an
    // OutputSet: written beside the target under a temporary name, which
    // the printer keeps until the set moves it into place.
    template <typename Produce> OutputResult draw(const Produce &produce)
    {
        if (!printsToFile())
            return drawOnPrinter(produce);
        m_target = m_printer.outputFileName();
        OutputSet outputs;
        const QString staged = outputs.stageFile(m_target);
        if (staged.isEmpty())
            return failure(outputs.errorText());
        OutputResult result;
        if (writesPdfText()) {
            QFile file(staged);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return failure(file.errorString());
            PdfDocumentWriter writer(file, m_include);
            result = produce(writer);
            if (result.ok() && !writer.close())
                result = failure(writer.errorString());
            file.close();
        } else {
            m_printer.setOutputFileName(staged);
            result = drawOnPrinter(produce, staged);
            m_printer.setOutputFileName(m_target);
        }
        if (result.ok() && !outputs.commit())
            return failure(outputs.errorText());
        return result;
    }

    // Draws the pages that `produce` gives onto the printer (or, with
    // `pdfFile`, into that PDF file through Qt's PDF engine).
    template <typename Produce>
    OutputResult drawOnPrinter(const Produce &produce, const QString &pdfFile = {})
    {
        PagedDeviceSink sink(m_printer, m_include);
        OutputResult result = produce(sink);
        if (!sink.close() && (result.ok() || result.outcome == OutputResult::Cancelled))
            result = failure();
        // Qt's PDF says no more than its title: the file gets the whole
        // document information, as every other PDF.
        if (result.ok() && !pdfFile.isEmpty() && m_printer.outputFormat() == QPrinter::PdfFormat &&
            sink.pagesDrawn() > 0 && sink.document() &&
            !describePdfFile(pdfFile, sink.document()->info, "Qt " QT_VERSION_STR))
            result = failure();
        return result;
    }

private:
    const PrintOptions m_options;
    std::unique_ptr<QPrinter> m_own;
    QPrinter &m_printer;
    std::function<bool(int)> m_include;
    QString m_target;
};

PrinterOutput::PrinterOutput(const PrintOptions &options) : m_job(std::make_unique<Job>(options)) {}

PrinterOutput::~PrinterOutput() = default;

bool PrinterOutput::choose(const QString &jobName, int pageCount)
{
    return m_job->prepare(jobName, pageCount);
}

OutputResult PrinterOutput::print(Report &report, GenerationFeedback *feedback)
{
    Job &job = *m_job;
    if (!job.printer().isValid())
        return job.failure();
    // The whole run first: a run that fails (its error leaves this call) or
    // is cancelled has touched neither the printer nor the file.
    PageSpool spool;
    const ReportRunner::Result composed = ReportRunner::compose(report, spool, feedback);
    if (!composed.error.isEmpty())
        return job.failure(composed.error);
    if (composed.cancelled)
        return OutputResult::cancelled();
    return job.draw([&](auto &sink) {
        // A print into a file can still be dropped on a late cancel; once a
        // printer has begun taking the pages, the job goes out whole.
        const ReportRunner::Result drawn =
            ReportRunner::deliver(spool, sink, job.printsToFile() ? feedback : nullptr);
        if (!drawn.error.isEmpty())
            return job.failure(drawn.error);
        if (sink.failed())
            return job.failure();
        if (drawn.cancelled)
            return OutputResult::cancelled();
        return OutputResult::success(sink.pagesDrawn());
    });
}

OutputResult PrinterOutput::print(const ReportDocument &document)
{
    Job &job = *m_job;
    if (!job.printer().isValid())
        return job.failure();
    return job.draw([&](auto &sink) {
        for (const Page &page : document.pages())
            sink.draw(page);
        if (sink.failed())
            return job.failure();
        return OutputResult::success(sink.pagesDrawn());
    });
}

OutputResult PrinterOutput::print(Report &report, const PrintOptions &options,
                                  GenerationFeedback *feedback)
{
    PrinterOutput output(options);
    if (!output.choose(ReportRunner::jobName(report)))
        return OutputResult::declined();
    return output.print(report, feedback);
}

OutputResult PrinterOutput::print(const ReportDocument &document, const PrintOptions &options)
{
    PrinterOutput output(options);
    if (!output.choose(document.jobName(), document.pageCount()))
        return OutputResult::declined();
    return output.print(document);
}

QString PrinterOutput::defaultFileName(const QString &jobName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::currentPath();
    QString name = jobName.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("relatorio");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

} // namespace korva
