#include "framework/TNumEdit.h"

#include "core/ModuleFormats.h"
#include "framework/NumEditRules.h"
#include "session/HandlerGuard.h"
#include "session/MessageService.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace korva {

namespace {
// QLineEdit keeps this many pixels between its contents rectangle and the text.
constexpr int HorizontalMargin = 2;
} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal != Qt::AlignRight && horizontal != Qt::AlignHCenter)
        horizontal = Qt::AlignLeft;
    if ((QLineEdit::alignment() & Qt::AlignHorizontal_Mask) == horizontal)
        return;
    QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
    selectAllIfFocused();
}

void TNumEdit::setDecimals(int decimals)
{
    const double current = value();
    m_decimals = std::clamp(decimals, 0, 255);
    setText(editText(current));
    selectAllIfFocused();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (m_showSeparator == show)
        return;
    m_showSeparator = show;
    update();
}

double TNumEdit::value() const
{
    return parseNumEditText(text(), objectName(), moduleFormats().decimalSeparator);
}

void TNumEdit::setValue(double value)
{
    setText(editText(value));
    selectAllIfFocused();
    update();
}

std::optional<qint64> TNumEdit::wholeValue() const
{
    return parseNumEditWholeNumber(text(), objectName(), moduleFormats().decimalSeparator);
}

void TNumEdit::setWholeValue(qint64 value)
{
    setText(m_decimals > 0 ? editText(double(value)) : QString::number(value));
    selectAllIfFocused();
    update();
}

QString TNumEdit::editText(double value) const
{
    return moduleFormats().formatNumber(value, m_decimals, false);
}

// The text for editing: the number with fixed decimals, unless writing it so
// would change the number (a pasted fraction in a box without decimals, a
// code beyond what a double holds exactly): then the text stays as it is, so
// the box never turns what the user gave into a neighbouring number.
QString TNumEdit::editTextKeepingNumber() const
{
    const QString current = text();
    const QString edited = editText(value());
    const QChar separator = moduleFormats().decimalSeparator;
    const bool same = parseNumEditText(edited, QString(), separator) == value() &&
                      parseNumEditWholeNumber(edited, QString(), separator) == wholeValue();
    return same ? edited : current;
}

QString TNumEdit::formattedText() const
{
    return moduleFormats().formatNumber(value(), m_decimals, m_showSeparator);
}

void TNumEdit::selectAllIfFocused()
{
    if (hasFocus())
        selectAll();
}

// The character a key produces, as a Windows-style code: control letters give
// 1..26 (Ctrl+C = 3), Backspace 8, Enter 13, Esc 27. Keys that produce no
// character (arrows, Delete, function keys, Alt combinations) give -1.
int TNumEdit::characterCode(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int key = event->key();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (alt && !ctrl)
        return -1;
    switch (key) {
    case Qt::Key_Backspace:
        return ctrl ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ctrl ? 10 : 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return -1;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    return text.at(0).unicode();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const int code = characterCode(event);
    if (code < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    m_selectOnPress = false;
    event->accept();

    NumEditState state;
    state.text = text();
    if (hasSelectedText()) {
        state.selStart = selectionStart();
        state.selLength = int(selectedText().size());
    } else {
        state.selStart = cursorPosition();
    }
    const NumEditKeyFilter keyFilter(m_decimals, moduleFormats().decimalSeparator, objectName());
    const NumEditKeyOutcome out = keyFilter.filter(state, QChar(char16_t(code)));

    if (out.textChanged)
        setText(out.text);
    if (out.textChanged || out.caretMoved)
        setCursorPosition(out.caret);
    if (out.beep)
        messages().beep();
    if (out.key.isNull())
        return;

    switch (out.key.unicode()) {
    case numkey::CtrlC:
    case numkey::Backspace:
    case numkey::CtrlV:
    case numkey::CtrlX:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString insertion(out.key);
    if (!fitsWidth(insertion)) {
        messages().beep();
        return;
    }
    insert(insertion);
}

// The box does not scroll its text: a character that would not fit in the
// visible width is refused, so no digit is ever hidden.
bool TNumEdit::fitsWidth(const QString &insertion) const
{
    QString next = text();
    if (hasSelectedText())
        next.replace(selectionStart(), selectedText().size(), insertion);
    else
        next.insert(cursorPosition(), insertion);
    // One pixel stays free for the caret.
    return fontMetrics().horizontalAdvance(next) <= textArea().width() - 2 * HorizontalMargin - 1;
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    if (m_entered) {
        // The window came back, or the range check put the focus back.
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    setText(editTextKeepingNumber());
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
    m_selectOnPress = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    m_selectOnPress = false;
    const Qt::FocusReason reason = event->reason();
    // Another window (a message box, a menu, another program) taking the
    // focus is no leaving: the box stays the window's current control.
    if (!m_entered || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    const bool canHold = isVisible() && isEnabled() && window()->isVisible();
    if (canHold && !rangeCheckPasses()) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    m_entered = false;
    QLineEdit::focusOutEvent(event);
    update();
    emit exited();
}

bool TNumEdit::rangeCheckPasses()
{
    if (m_maxValue == 0 && m_minValue == 0)
        return true;
    const double v = value();
    if (v >= m_minValue && v <= m_maxValue)
        return true;
    if (m_onOutOfRange)
        runGuarded([this] { m_onOutOfRange(this); });
    else
        messages().beep();
    return false;
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Qt hands the focus over before the press arrives; a press that
        // brought the focus selects everything instead of placing the caret.
        if (m_selectOnPress) {
            m_selectOnPress = false;
            m_swallowDrag = true;
            selectAll();
            event->accept();
            return;
        }
        if (!hasFocus()) { // another box kept the focus
            event->accept();
            return;
        }
    }
    QLineEdit::mousePressEvent(event);
}

void TNumEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_swallowDrag) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_swallowDrag) {
        m_swallowDrag = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QRect TNumEdit::textArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = textArea();
    const QString shown = formattedText();
    const QFontMetrics metrics(font());
    const int x =
        numEditTextStart(alignment(), area, metrics.horizontalAdvance(shown), HorizontalMargin);
    // Vertically centred like the edit text, so the number does not move
    // when the box takes or loses the focus.
    const int y = area.top() + (area.height() - metrics.height() + 1) / 2 + metrics.ascent();

    painter.setClipRect(area);
    painter.fillRect(area, palette().brush(QPalette::Base));
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(x, y, shown);
}

} // namespace korva
