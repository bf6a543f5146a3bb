/*
 * Shows a modal progress window for a long export, but only once 500 ms have passed. Each step
 * updates its label and pumps events so that a click on Cancelar is seen. rows() and pagesFinished
 * feed it the counts.
 */
#include "framework/ExportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace korva {

ExportProgress::ExportProgress(QWidget *parent) : m_parent(parent)
{
    m_clock.start();
}

ExportProgress::~ExportProgress()
{
    delete m_dialog;
}

bool ExportProgress::step(const QString &text)
{
    // The delay is checked only when a step arrives, so an export that makes no step after 500 ms
    // shows nothing.
    if (!m_dialog && m_clock.elapsed() >= showAfterMs) {
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowTitle(QApplication::translate("korva::ExportProgress", "Exportar"));
        m_dialog->setCancelButtonText(QApplication::translate("korva::ExportProgress", "Cancelar"));
        m_dialog->setRange(0, 0); // the total is not known ahead
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    if (m_dialog) {
        m_dialog->setLabelText(text);
        QApplication::processEvents();
        // The click becomes the feedback's cancelled state, and step returns false from then on.
        if (m_dialog->wasCanceled())
            cancel();
    }
    return !isCancelled();
}

WorkbookProgress ExportProgress::rows()
{
    return [this](qint64 rows) {
        return step(QApplication::translate("korva::ExportProgress", "%n linha(s) gravada(s)",
                                            nullptr, int(rows)));
    };
}

void ExportProgress::pagesFinished(int pages, bool composing)
{
    // The result of step is not needed here, because cancel() records the cancel itself.
    step(composing ? QApplication::translate("korva::ExportProgress", "Montando as páginas: %n",
                                             nullptr, pages)
                   : QApplication::translate("korva::ExportProgress", "%n página(s) gravada(s)",
                                             nullptr, pages));
}

} // namespace korva
