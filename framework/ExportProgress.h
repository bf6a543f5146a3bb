#pragma once

#include "engine/generation/GenerationFeedback.h"
#include "spreadsheet/WorkbookResult.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

namespace korva {

// Progress of a long export: a window with the count so far and a
// "Cancelar" button, shown only once the export has run for a moment (short
// exports never flash it). Serves the workbook writers (rows()) and the
// report engine (as its GenerationFeedback).
class ExportProgress : public GenerationFeedback
{
public:
    explicit ExportProgress(QWidget *parent);
    ~ExportProgress() override;

    WorkbookProgress rows();
    void pagesFinished(int pages, bool composing) override;

    // How long an export runs before the window shows.
    static constexpr int showAfterMs = 500;
    // The window, once shown (tests press its button).
    QProgressDialog *dialog() const { return m_dialog; }

private:
    // Shows the count (once due) and lets events through; false once the
    // user cancelled.
    bool step(const QString &text);

    QWidget *m_parent;
    QElapsedTimer m_clock;
    QPointer<QProgressDialog> m_dialog;
};

} // namespace korva
