/*
 * Writes a report, or pages already built, to a PDF through one of two sinks, both staged in an
 * OutputSet so the target appears only on commit. writeWith stages and opens the file, lets a
 * produce callback feed pages into the sink, then closes the sink and flushes the file, turning
 * each failure into a fileError with path and reason; writeAlone wraps this in a set of its own
 * and commits it. The Qt sink records the file's tail so that, once QPdfWriter ends, it can append
 * the full document information as an incremental update.
 */
#include "engine/output/PdfOutput.h"

#include "core/OutputSet.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PagedDeviceSink.h"
#include "engine/output/pdf/PdfDocumentInfo.h"
#include "engine/output/pdf/PdfDocumentWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QPdfWriter>

namespace korva {

namespace {

QString writeError(const QString &path, const QString &reason)
{
    // Without a reason the message has no colon part.
    if (reason.isEmpty())
        return PdfOutput::tr("Não foi possível gravar o arquivo \"%1\".").arg(path);
    return PdfOutput::tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

// A page sink over Qt's PDF device, with the writer's interface. QPdfWriter
// knows only a title and a creator: the whole document information is
// given to the file at the end, as an incremental update.
class QtPdfSink : public PagedDeviceSink
{
public:
    explicit QtPdfSink(QIODevice &file)
        : PagedDeviceSink(m_writer), m_file(file), m_recorder(file), m_writer(&m_recorder)
    {
        m_writer.setCreator(QStringLiteral("KORVA"));
        m_writer.setResolution(1200);
    }
    void addPage(Page &&page) override { draw(page); }
    void draw(const Page &page)
    {
        // Taken from the first page's document before the base begins the painter on that page.
        if (pagesDrawn() == 0 && page.document) {
            m_writer.setTitle(page.document->info.title);
            m_writer.setCreator(page.document->info.creator);
        }
        PagedDeviceSink::draw(page);
    }
    bool close()
    {
        if (!PagedDeviceSink::close())
            return false;
        // An empty document gets no update, and m_described keeps a second call from appending it
        // again.
        if (pagesDrawn() == 0 || m_described)
            return true;
        m_described = true;
        // The update is built from the recorded end of what QPdfWriter wrote and the byte count so
        // far, then appended after it; an empty update or a short write counts as failure.
        const QByteArray update =
            pdfInfoUpdate(m_recorder.tail(), m_recorder.written(),
                          pdfInfoDictionary(document() ? document()->info : DocumentInfo(),
                                            "Qt " QT_VERSION_STR));
        return !update.isEmpty() && m_file.write(update) == update.size();
    }
    QString errorString() const { return m_file.errorString(); }

private:
    QIODevice &m_file;
    PdfTailRecorder m_recorder;
    QPdfWriter m_writer;
    bool m_described = false;
};

// Stages the file in `outputs`, runs `produce` on a sink of the chosen writer
// over it; the caller commits the set.
template <typename Sink, typename Produce>
OutputResult writeWith(OutputSet &outputs, const QString &path, const Produce &produce)
{
    // The staged path takes the bytes until the set commits; an empty path means the set could not
    // stage it.
    const QString staged = outputs.stageFile(path);
    if (staged.isEmpty())
        return OutputResult::fileError(outputs.errorText());
    QFile file(staged);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return OutputResult::fileError(PdfOutput::tr("Não foi possível criar o arquivo \"%1\": %2")
                                           .arg(path, file.errorString()));
    OutputResult result;
    {
        // Scoped so the sink is destroyed, ending the device, before the file is flushed.
        Sink sink(file);
        result = produce(sink);
        // Only a successful result closes here and takes the sink's page count over the runner's;
        // otherwise the sink's destructor still ends the device.
        if (result.ok()) {
            if (!sink.close())
                result = OutputResult::fileError(writeError(path, sink.errorString()));
            else
                result.pages = sink.pagesDrawn();
        }
    }
    // Buffered bytes reach the disk here; a full disk shows now at the latest.
    if (result.ok() && (!file.flush() || file.error() != QFileDevice::NoError))
        result = OutputResult::fileError(writeError(path, file.errorString()));
    file.close();
    return result;
}

// The same for a file of its own: moved into place only when complete.
template <typename Write> OutputResult writeAlone(const Write &write)
{
    OutputSet outputs;
    OutputResult result = write(outputs);
    if (result.ok() && !outputs.commit())
        return OutputResult::fileError(outputs.errorText());
    return result;
}

} // namespace

PdfOutput::Writer PdfOutput::writerFromEnvironment()
{
    // Trimmed and lowercased, so "QT" or " qpdfwriter " select Qt; any other value, unset
    // included, selects Text.
    const QByteArray name = qgetenv("KORVA_PDF_WRITER").trimmed().toLower();
    return name == "qt" || name == "qpdfwriter" ? Writer::QtPdfWriter : Writer::Text;
}

OutputResult PdfOutput::write(Report &report, OutputSet &outputs, const QString &path,
                              GenerationFeedback *feedback, Writer writer)
{
    // One generic lambda serves both sink types. A run error comes first, then a writer failure,
    // then cancellation, so a cancelled run whose writer also failed reports the file error.
    const auto produce = [&](auto &sink) {
        const ReportRunner::Result run = ReportRunner::run(report, sink, feedback);
        if (!run.error.isEmpty())
            return OutputResult::fileError(run.error);
        if (sink.failed())
            return OutputResult::fileError(writeError(path, sink.errorString()));
        if (run.cancelled)
            return OutputResult::cancelled();
        return OutputResult::success(run.pageCount);
    };
    if (writer == Writer::QtPdfWriter)
        return writeWith<QtPdfSink>(outputs, path, produce);
    return writeWith<PdfDocumentWriter>(outputs, path, produce);
}

OutputResult PdfOutput::write(Report &report, const QString &path, GenerationFeedback *feedback,
                              Writer writer)
{
    return writeAlone(
        [&](OutputSet &outputs) { return write(report, outputs, path, feedback, writer); });
}

OutputResult PdfOutput::write(const ReportDocument &document, const QString &path, Writer writer)
{
    return writeAlone([&](OutputSet &outputs) {
        const auto produce = [&](auto &sink) {
            // Every page is offered to the sink; the success count is replaced in writeWith by the
            // pages the sink actually drew.
            for (const Page &page : document.pages())
                sink.draw(page);
            if (sink.failed())
                return OutputResult::fileError(writeError(path, sink.errorString()));
            return OutputResult::success(int(document.pages().size()));
        };
        if (writer == Writer::QtPdfWriter)
            return writeWith<QtPdfSink>(outputs, path, produce);
        return writeWith<PdfDocumentWriter>(outputs, path, produce);
    });
}

} // namespace korva
