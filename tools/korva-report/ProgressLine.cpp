/*
 * Keeps a single status line on stderr during a run. stage() and the two feedback callbacks record
 * the current stage, the page count and the row count, and show() redraws the line with the
 * elapsed minutes and seconds. Callback updates are throttled to one redraw per 200 ms, while
 * stage() always redraws. clear(), which the destructor also runs, erases the line only if
 * something was drawn.
 */
#include "tools/korva-report/ProgressLine.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

namespace korva::batch {

ProgressLine::ProgressLine(bool enabled) : m_enabled(enabled)
{
    m_clock.start();
}

ProgressLine::~ProgressLine()
{
    clear();
}

bool ProgressLine::wanted(bool quiet)
{
    return !quiet && ::isatty(STDERR_FILENO) == 1;
}

void ProgressLine::stage(const QString &text)
{
    m_stage = text;
    show(true);
}

void ProgressLine::pagesFinished(int pages, bool composing)
{
    m_pages = pages;
    if (composing)
        m_stage = tr("montando as páginas");
    else
        m_stage = tr("gravando");
    show(false);
}

void ProgressLine::rowsWritten(qint64 rows)
{
    m_rows = rows;
    m_stage = tr("gravando a planilha");
    show(false);
}

void ProgressLine::show(bool force)
{
    if (!m_enabled)
        return;
    const qint64 now = m_clock.elapsed();
    // Throttle for callback updates: after a redraw at 1000 ms, an update at 1150 ms is skipped
    // and one at 1200 ms is drawn. m_lastShown starts at -1, so the first update always gets
    // through.
    if (!force && m_lastShown >= 0 && now - m_lastShown < 200)
        return;
    m_lastShown = now;
    const qint64 seconds = now / 1000;
    QString line = QStringLiteral("korva-report: %1").arg(m_stage);
    if (m_pages > 0)
        line += tr(", %n página(s)", nullptr, m_pages);
    if (m_rows > 0)
        line += tr(", %1 linhas na planilha").arg(m_rows);
    line += QStringLiteral(", %1:%2")
                .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // Back to the start of the line and erase it: the line is rewritten in place.
    std::fprintf(stderr, "\r\033[K%s", qPrintable(line));
    std::fflush(stderr);
    m_shown = true;
}

void ProgressLine::clear()
{
    if (!m_shown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_shown = false;
}

} // namespace korva::batch
