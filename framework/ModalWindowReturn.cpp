#include "framework/ModalWindowReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace korva {

ModalWindowReturn::ModalWindowReturn(QWidget *form) : m_form(form)
{
    QWidget *opener = QApplication::activeWindow();
    if (!form->parentWidget() && opener && opener != form && opener->windowHandle()) {
        form->winId(); // the form's window, to name its transient parent
        form->windowHandle()->setTransientParent(opener->windowHandle());
    }
    qApp->installEventFilter(this);
}

ModalWindowReturn::~ModalWindowReturn()
{
    qApp->removeEventFilter(this);
}

bool ModalWindowReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_form || !m_form->isVisible())
        return QObject::eventFilter(watched, event);
    // Minimised by the window manager (a key binding): the host it blocks
    // cannot be used, and a click on the host is relayed by Qt to the
    // minimised form, which does not bring it back. So it comes back at once.
    const bool formMinimised =
        watched == m_form && event->type() == QEvent::WindowStateChange && m_form->isMinimized();
    const bool otherActivated =
        event->type() == QEvent::WindowActivate && watched != m_form && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow() && m_form->isMinimized();
    if (formMinimised || otherActivated)
        QTimer::singleShot(0, this, &ModalWindowReturn::restore);
    return QObject::eventFilter(watched, event);
}

void ModalWindowReturn::restore()
{
    if (!m_form || !m_form->isVisible() || !m_form->isMinimized())
        return;
    m_form->setWindowState(m_form->windowState() & ~Qt::WindowMinimized);
    m_form->show();
    m_form->raise();
    m_form->activateWindow();
}

} // namespace korva
