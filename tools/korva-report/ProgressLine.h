#pragma once

#include "reports/shared/ReportPrintJob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

namespace korva::batch {

// One line on stderr that says how far a run is (what it is doing, pages
// written, workbook rows, time so far), rewritten in place a few times a
// second. Silent unless stderr is a terminal: cron mail stays clean.
class ProgressLine : public PrintJobFeedback
{
    Q_DECLARE_TR_FUNCTIONS(korva::batch::ProgressLine)

public:
    explicit ProgressLine(bool enabled);
    ~ProgressLine() override; // clears the line

    // Shown on a terminal when stderr is one and --quiet was not given.
    static bool wanted(bool quiet);

    void stage(const QString &text);
    void pagesFinished(int pages, bool composing) override;
    void rowsWritten(qint64 rows) override;
    // Removes the line, so that what follows starts on a clean one.
    void clear();

private:
    void show(bool force);

    bool m_enabled;
    bool m_shown = false;
    QElapsedTimer m_clock;
    qint64 m_lastShown = -1;
    QString m_stage;
    int m_pages = 0;
    qint64 m_rows = 0;
};

} // namespace korva::batch
