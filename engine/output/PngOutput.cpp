#include "engine/output/PngOutput.h"

#include "engine/generation/PageSink.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PageImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace korva {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("korva::PngOutput", text);
}

// Writes each page to a temporary file in the target folder; only a run that
// ends well moves them to their names, so a failed or cancelled run leaves
// none of its pages behind (and no earlier file of the same name is lost).
class PngSink : public PageSink
{
public:
    PngSink(QString directory, QString baseName, double dpi)
        : m_dir(std::move(directory)), m_base(std::move(baseName)), m_dpi(dpi)
    {
    }
    ~PngSink() override { discard(); }
    PngSink(const PngSink &) = delete;
    PngSink &operator=(const PngSink &) = delete;

    bool drawsImmediately() const override { return true; }
    bool wantsMore() const override { return m_error.isEmpty(); }
    void addPage(Page &&page) override { draw(page); }

    void draw(const Page &page)
    {
        if (!m_error.isEmpty())
            return;
        const QString path = QDir(m_dir).filePath(
            QStringLiteral("%1-%2.png").arg(m_base).arg(page.number, 3, 10, QLatin1Char('0')));
        QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open()) {
            fail(path, file.errorString());
            return;
        }
        m_pending.emplace_back(file.fileName(), path);
        if (!renderPageImage(page, m_dpi).save(&file, "PNG") || !file.flush()) {
            fail(path, file.errorString());
            return;
        }
    }

    // Moves the pages to their names; false (with error()) when one cannot be.
    bool commit()
    {
        if (!m_error.isEmpty())
            return false;
        for (const auto &[temporary, path] : m_pending) {
            // rename() replaces an existing file in one step.
            if (std::rename(QFile::encodeName(temporary).constData(),
                            QFile::encodeName(path).constData()) != 0) {
                fail(path, QString::fromLocal8Bit(std::strerror(errno)));
                return false;
            }
            ++m_written;
        }
        m_pending.clear();
        return true;
    }

    void discard()
    {
        for (const auto &pending : m_pending)
            QFile::remove(pending.first);
        m_pending.clear();
    }

    const QString &error() const { return m_error; }
    int written() const { return m_written; }

private:
    void fail(const QString &path, const QString &reason)
    {
        m_error = tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
        discard();
    }

    QString m_dir;
    QString m_base;
    double m_dpi;
    QString m_error;
    std::vector<std::pair<QString, QString>> m_pending; // temporary file, final name
    int m_written = 0;
};

OutputResult finish(PngSink &sink, bool cancelled, const QString &runError)
{
    if (!runError.isEmpty())
        return OutputResult::fileError(runError);
    if (!sink.error().isEmpty())
        return OutputResult::fileError(sink.error());
    if (cancelled)
        return OutputResult::cancelled();
    if (!sink.commit())
        return OutputResult::fileError(sink.error());
    return OutputResult::success(sink.written());
}

} // namespace

OutputResult PngOutput::write(Report &report, const QString &directory, const QString &baseName,
                              double dotsPerInch, GenerationFeedback *feedback)
{
    PngSink sink(directory, baseName, dotsPerInch);
    const ReportRunner::Result run = ReportRunner::run(report, sink, feedback);
    return finish(sink, run.cancelled, run.error);
}

OutputResult PngOutput::write(const ReportDocument &document, const QString &directory,
                              const QString &baseName, double dotsPerInch)
{
    PngSink sink(directory, baseName, dotsPerInch);
    for (const Page &page : document.pages())
        sink.draw(page);
    return finish(sink, false, {});
}

} // namespace korva
