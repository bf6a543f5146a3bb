/*
 * Writes each page as its own PNG, base-NNN.png in a directory, through an OutputSet so the files
 * appear together on commit. The folder is staged first with a pattern matching earlier pages of
 * the same base name; then PngSink renders each page, encodes it in memory and writes the bytes to
 * its staged path with POSIX calls. The first error stops all later pages and becomes the result,
 * and finish ranks a run error, then a sink error, then cancellation.
 */
#include "engine/output/PngOutput.h"

#include "core/OutputSet.h"
#include "engine/generation/PageSink.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PageImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace korva {

namespace {

// Writes `bytes` to the file; the system's reason when it cannot.
QString writeWhole(const QString &path, const QByteArray &bytes)
{
    // Opened without O_CREAT, so the path must already exist; O_CLOEXEC keeps the descriptor out
    // of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const char *data = bytes.constData();
    for (qsizetype left = bytes.size(); left > 0;) {
        // write may take fewer bytes than asked, hence the loop; a call interrupted by a signal is
        // retried.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as no space left.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return QString::fromLocal8Bit(std::strerror(error));
        }
        data += n;
        left -= n;
    }
    // close can report an error deferred from the writes, so its result counts too.
    if (::close(fd) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// Stages each page as a file of the set; a failed run stops at its first
// page that cannot be written.
class PngSink : public PageSink
{
    Q_DECLARE_TR_FUNCTIONS(korva::PngOutput) // its messages are the output's

public:
    PngSink(OutputSet &outputs, QString directory, QString baseName, double dpi)
        : m_outputs(outputs), m_dir(std::move(directory)), m_base(std::move(baseName)), m_dpi(dpi)
    {
    }

    bool drawsImmediately() const override { return true; }
    bool wantsMore() const override { return m_error.isEmpty(); }
    void addPage(Page &&page) override { draw(page); }

    void draw(const Page &page)
    {
        // After the first error every later page is ignored, and wantsMore tells the runner to
        // stop.
        if (!m_error.isEmpty())
            return;
        // The number is padded to at least three digits: page 7 of base "invoice" gives
        // invoice-007.png, page 1234 gives invoice-1234.png.
        const QString path = QDir(m_dir).filePath(
            QStringLiteral("%1-%2.png").arg(m_base).arg(page.number, 3, 10, QLatin1Char('0')));
        const QString staged = m_outputs.stageFile(path);
        if (staged.isEmpty()) {
            m_error = m_outputs.errorText();
            return;
        }
        // Encoded in memory, then written: a failed write (a full disk) then
        // gives the system's reason, which the image writer loses.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!renderPageImage(page, m_dpi).save(&buffer, "PNG")) {
            m_error =
                tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, buffer.errorString());
            return;
        }
        const QString reason = writeWhole(staged, png);
        if (!reason.isEmpty()) {
            m_error = tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
            return;
        }
        // Counts only pages whose file was fully written.
        ++m_written;
    }

    const QString &error() const { return m_error; }
    int written() const { return m_written; }

private:
    OutputSet &m_outputs;
    QString m_dir;
    QString m_base;
    double m_dpi;
    QString m_error;
    int m_written = 0;
};

OutputResult finish(PngSink &sink, bool cancelled, const QString &runError)
{
    // A run error ranks above a sink error, and either ranks above cancellation.
    if (!runError.isEmpty())
        return OutputResult::fileError(runError);
    if (!sink.error().isEmpty())
        return OutputResult::fileError(sink.error());
    if (cancelled)
        return OutputResult::cancelled();
    return OutputResult::success(sink.written());
}

bool stageFolder(OutputSet &outputs, const QString &directory, const QString &baseName)
{
    // Pages of an earlier run of the same name go, whatever its length was.
    return outputs.stageFolder(
        directory,
        QRegularExpression(
            QStringLiteral("^%1-[0-9]{3,}\\.png$").arg(QRegularExpression::escape(baseName))));
}

OutputResult commitAlone(OutputSet &outputs, OutputResult result)
{
    if (result.ok() && !outputs.commit())
        return OutputResult::fileError(outputs.errorText());
    return result;
}

} // namespace

OutputResult PngOutput::write(Report &report, OutputSet &outputs, const QString &directory,
                              const QString &baseName, double dotsPerInch,
                              GenerationFeedback *feedback)
{
    if (!stageFolder(outputs, directory, baseName))
        return OutputResult::fileError(outputs.errorText());
    PngSink sink(outputs, directory, baseName, dotsPerInch);
    const ReportRunner::Result run = ReportRunner::run(report, sink, feedback);
    return finish(sink, run.cancelled, run.error);
}

OutputResult PngOutput::write(Report &report, const QString &directory, const QString &baseName,
                              double dotsPerInch, GenerationFeedback *feedback)
{
    OutputSet outputs;
    // The set of its own is committed only when the write succeeded.
    return commitAlone(outputs, write(report, outputs, directory, baseName, dotsPerInch, feedback));
}

OutputResult PngOutput::write(const ReportDocument &document, const QString &directory,
                              const QString &baseName, double dotsPerInch)
{
    OutputSet outputs;
    if (!stageFolder(outputs, directory, baseName))
        return OutputResult::fileError(outputs.errorText());
    PngSink sink(outputs, directory, baseName, dotsPerInch);
    for (const Page &page : document.pages())
        sink.draw(page);
    // Pages already built cannot be cancelled and have no run, so neither is reported.
    return commitAlone(outputs, finish(sink, false, {}));
}

} // namespace korva
