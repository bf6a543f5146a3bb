#include "engine/output/PdfOutput.h"

#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PagedDeviceSink.h"
#include "engine/output/pdf/PdfDocumentWriter.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QSaveFile>

namespace korva {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("korva::PdfOutput", text);
}

QString writeError(const QString &path, const QString &reason)
{
    if (reason.isEmpty())
        return tr("Não foi possível gravar o arquivo \"%1\".").arg(path);
    return tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

// A page sink over Qt's PDF device, with the writer's interface.
class QtPdfSink : public PagedDeviceSink
{
public:
    QtPdfSink(QIODevice &file, const QString &title) : PagedDeviceSink(m_writer), m_writer(&file)
    {
        m_writer.setTitle(title);
        m_writer.setCreator(QStringLiteral("KORVA"));
        m_writer.setResolution(1200);
    }
    QString errorString() const { return {}; }

private:
    QPdfWriter m_writer;
};

// Opens the file, runs `produce` on a sink of the chosen writer over it, and
// moves the file into place only when everything went well.
template <typename Sink, typename Produce>
OutputResult writeWith(const QString &path, const QString &title, const Produce &produce)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OutputResult::fileError(
            tr("Não foi possível criar o arquivo \"%1\": %2").arg(path, file.errorString()));
    OutputResult result;
    {
        Sink sink(file, title);
        result = produce(sink);
        if (result.ok()) {
            if (!sink.close())
                result = OutputResult::fileError(writeError(path, sink.errorString()));
            else
                result.pages = sink.pagesDrawn();
        }
    }
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return OutputResult::fileError(writeError(path, file.errorString()));
    return result;
}

} // namespace

PdfOutput::Writer PdfOutput::writerFromEnvironment()
{
    const QByteArray name = qgetenv("KORVA_PDF_WRITER").trimmed().toLower();
    return name == "qt" || name == "qpdfwriter" ? Writer::QtPdfWriter : Writer::Text;
}

OutputResult PdfOutput::write(Report &report, const QString &path, GenerationFeedback *feedback,
                              Writer writer)
{
    const auto produce = [&](auto &sink) {
        const ReportRunner::Result run = ReportRunner::run(report, sink, feedback);
        if (!run.error.isEmpty())
            return OutputResult::fileError(run.error);
        if (sink.failed())
            return OutputResult::fileError(writeError(path, {}));
        if (run.cancelled)
            return OutputResult::cancelled();
        return OutputResult::success(run.pageCount);
    };
    const QString title = report.layout().documentName;
    if (writer == Writer::QtPdfWriter)
        return writeWith<QtPdfSink>(path, title, produce);
    return writeWith<PdfDocumentWriter>(path, title, produce);
}

OutputResult PdfOutput::write(const ReportDocument &document, const QString &path, Writer writer)
{
    const auto produce = [&](auto &sink) {
        for (const Page &page : document.pages())
            sink.draw(page);
        if (sink.failed())
            return OutputResult::fileError(writeError(path, {}));
        return OutputResult::success(int(document.pages().size()));
    };
    if (writer == Writer::QtPdfWriter)
        return writeWith<QtPdfSink>(path, document.title(), produce);
    return writeWith<PdfDocumentWriter>(path, document.title(), produce);
}

} // namespace korva
