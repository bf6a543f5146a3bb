#include "engine/output/PdfOutput.h"

#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PagedDeviceSink.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QSaveFile>

#include <functional>

namespace korva {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("korva::PdfOutput", text);
}

// Opens the file, runs `produce` on a PDF writer over it, and moves the file
// into place only when everything went well.
OutputResult writeWith(const QString &path, const QString &title,
                       const std::function<OutputResult(PagedDeviceSink &)> &produce)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OutputResult::fileError(
            tr("Não foi possível criar o arquivo \"%1\": %2").arg(path, file.errorString()));
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("KORVA"));
    writer.setResolution(1200);
    OutputResult result;
    {
        PagedDeviceSink sink(writer);
        result = produce(sink);
        if (!sink.close() && result.ok()) {
            result =
                OutputResult::fileError(tr("Não foi possível gravar o arquivo \"%1\".").arg(path));
        }
    }
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return OutputResult::fileError(
            tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
    return result;
}

} // namespace

OutputResult PdfOutput::write(Report &report, const QString &path, GenerationFeedback *feedback)
{
    return writeWith(path, report.layout().documentName, [&](PagedDeviceSink &sink) {
        const ReportRunner::Result run = ReportRunner::run(report, sink, feedback);
        if (!run.error.isEmpty())
            return OutputResult::fileError(run.error);
        if (sink.failed())
            return OutputResult::fileError(
                tr("Não foi possível gravar o arquivo \"%1\".").arg(path));
        if (run.cancelled)
            return OutputResult::cancelled();
        return OutputResult::success(sink.pagesDrawn());
    });
}

OutputResult PdfOutput::write(const ReportDocument &document, const QString &path)
{
    return writeWith(path, document.title(), [&](PagedDeviceSink &sink) {
        for (const Page &page : document.pages())
            sink.draw(page);
        if (sink.failed())
            return OutputResult::fileError(
                tr("Não foi possível gravar o arquivo \"%1\".").arg(path));
        return OutputResult::success(sink.pagesDrawn());
    });
}

} // namespace korva
