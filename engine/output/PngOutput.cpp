#include "engine/output/PngOutput.h"

#include "engine/generation/PageSink.h"
#include "engine/generation/ReportDocument.h"
#include "engine/generation/ReportRunner.h"
#include "engine/output/PageImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace korva {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("korva::PngOutput", text);
}

class PngSink : public PageSink
{
public:
    PngSink(QString directory, QString baseName, double dpi)
        : m_dir(std::move(directory)), m_base(std::move(baseName)), m_dpi(dpi)
    {
    }
    bool drawsImmediately() const override { return true; }
    bool wantsMore() const override { return m_error.isEmpty(); }
    void addPage(Page &&page) override { draw(page); }

    void draw(const Page &page)
    {
        if (!m_error.isEmpty())
            return;
        const QString path = QDir(m_dir).filePath(
            QStringLiteral("%1-%2.png").arg(m_base).arg(page.number, 3, 10, QLatin1Char('0')));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !renderPageImage(page, m_dpi).save(&file, "PNG") ||
            !file.commit()) {
            m_error =
                tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString());
            return;
        }
        ++m_written;
    }
    const QString &error() const { return m_error; }
    int written() const { return m_written; }

private:
    QString m_dir;
    QString m_base;
    double m_dpi;
    QString m_error;
    int m_written = 0;
};

} // namespace

OutputResult PngOutput::write(Report &report, const QString &directory, const QString &baseName,
                              double dotsPerInch)
{
    PngSink sink(directory, baseName, dotsPerInch);
    const ReportRunner::Result run = ReportRunner::run(report, sink);
    if (!sink.error().isEmpty())
        return OutputResult::fileError(sink.error());
    if (run.cancelled)
        return OutputResult::cancelled();
    return OutputResult::success(sink.written());
}

OutputResult PngOutput::write(const ReportDocument &document, const QString &directory,
                              const QString &baseName, double dotsPerInch)
{
    PngSink sink(directory, baseName, dotsPerInch);
    for (const Page &page : document.pages())
        sink.draw(page);
    if (!sink.error().isEmpty())
        return OutputResult::fileError(sink.error());
    return OutputResult::success(sink.written());
}

} // namespace korva
