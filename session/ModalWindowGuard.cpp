/*
 * Installs an event filter on the whole application and inspects every Show event. When the widget
 * shown is a modal top-level window, its title and the text it displays are appended to m_windows,
 * and a close is queued on it. The modal loop that the window starts then returns without waiting
 * for input.
 */
#include "session/ModalWindowGuard.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QWidget>

namespace korva {

namespace {

// The text a user would have read in the window.
QString textOf(const QWidget *window)
{
    // A message box's text is read directly. Other windows collect their non-empty memo texts
    // first and their label texts after, joined with " | ".
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        return box->text();
    QStringList parts;
    for (const QPlainTextEdit *memo : window->findChildren<QPlainTextEdit *>()) {
        if (!memo->toPlainText().isEmpty())
            parts << memo->toPlainText();
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            parts << label->text();
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

ModalWindowGuard::ModalWindowGuard()
{
    qApp->installEventFilter(this);
}

ModalWindowGuard::~ModalWindowGuard()
{
    qApp->removeEventFilter(this);
}

bool ModalWindowGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal()) {
            const QString title = window->windowTitle();
            const QString text = textOf(window);
            // A window with no readable text is recorded by its title alone, e.g. "Erro" rather
            // than "Erro: ".
            m_windows << (text.isEmpty() ? title : title + QStringLiteral(": ") + text);
            // Queued: the window's own modal loop, once running, ends it.
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
    }
    // The base result is returned, so the Show event is never swallowed; the window still appears
    // before the queued close runs.
    return QObject::eventFilter(watched, event);
}

} // namespace korva
