#include "framework/ModalWindowReturn.h"

#include <QApplication>
#include <QEvent>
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
    if (event->type() == QEvent::WindowActivate && m_form && watched != m_form &&
        watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() &&
        m_form->isVisible() && m_form->isMinimized()) {
        m_form->setWindowState(m_form->windowState() & ~Qt::WindowMinimized);
        m_form->show();
        m_form->raise();
        m_form->activateWindow();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korva
