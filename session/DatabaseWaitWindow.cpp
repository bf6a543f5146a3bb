#include "session/DatabaseWaitWindow.h"

#include <QApplication>
#include <QProgressDialog>

namespace korva {

DatabaseWaitWindow::DatabaseWaitWindow() : m_scope(*this) {}

DatabaseWaitWindow::~DatabaseWaitWindow()
{
    delete m_dialog;
}

bool DatabaseWaitWindow::stillWaiting(int waitedMs)
{
    // Without a GUI (a batch run) or before the half second, the wait is
    // simply waited: no event is let through in the middle of a statement.
    if (waitedMs < showAfterMs || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    if (!m_dialog) {
        m_dialog = new QProgressDialog(tr("Aguardando o banco de dados..."), tr("Cancelar"), 0, 0,
                                       QApplication::activeWindow());
        m_dialog->setWindowTitle(tr("Banco de dados"));
        // Nothing else of the module may run a statement meanwhile.
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
    }
    if (!m_dialog->isVisible())
        m_dialog->show();
    QCoreApplication::processEvents();
    return m_dialog && !m_dialog->wasCanceled();
}

void DatabaseWaitWindow::waitOver()
{
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->reset();
    }
}

} // namespace korva
