#include "reports/shared/DateBox.h"

#include "session/HandlerGuard.h"
#include "session/MessageService.h"

#include <QFocusEvent>

namespace korva {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");
const QString kMask = QStringLiteral("99/99/9999;_");

} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setFrame(true);
}

QDate DateBox::date() const
{
    // Only a complete, possible date counts; the mask's blanks never parse.
    return QDate::fromString(text(), kFormat);
}

void DateBox::setDate(const QDate &date)
{
    if (hasFocus()) {
        setText(date.isValid() ? date.toString(kFormat) : QString());
        return;
    }
    showUnfocused(date);
}

bool DateBox::isEmpty() const
{
    for (const QChar ch : text())
        if (ch.isDigit())
            return false;
    return true;
}

void DateBox::showUnfocused(const QDate &date)
{
    setInputMask(QString());
    setText(date.isValid() ? date.toString(kFormat) : QString());
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    if (!m_entered) {
        m_entered = true;
        const QString shown = text();
        setInputMask(kMask);
        setText(shown);
    }
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
    // A window manager may activate the window after the click that brought
    // the focus, and the mask leaves the caret after its last blank.
    startAtFirstPositionIfEmpty();
}

void DateBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    startAtFirstPositionIfEmpty();
}

void DateBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    startAtFirstPositionIfEmpty();
}

// A caret anywhere else in an empty mask would put the first digit typed in
// the middle of the date ("__/__/__01") or drop it after the last blank.
void DateBox::startAtFirstPositionIfEmpty()
{
    if (hasFocus() && isEmpty())
        setCursorPosition(0);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Another window (a message box, a menu) taking the focus is no leaving.
    if (!m_entered || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    const bool canHold = isVisible() && isEnabled() && window()->isVisible();
    if (canHold && !isEmpty() && !date().isValid()) {
        const QString typed = displayText();
        // The focus comes back before the warning, so the control that was
        // to take it never does (see CodeFilter::check).
        setFocus(Qt::OtherFocusReason);
        runGuarded(
            [&] { messages().warning(tr("'%1' não é uma data válida.").arg(typed), window()); });
        selectAll();
        return;
    }
    m_entered = false;
    QLineEdit::focusOutEvent(event);
    showUnfocused(date());
    emit exited();
}

} // namespace korva
