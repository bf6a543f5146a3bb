#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace korva {

// The Enter key of the form bases, seen before the focused control gets it:
// in a single-line control it moves to the next control in tab order (and is
// consumed); in a data grid it moves the current column on, wrapping from
// the last to the first, and the grid still gets the key; in a multi-line
// box it stays a line break. With no control focused, the first control in
// tab order gets the focus.
class EnterKeyRule : public QObject
{
    Q_OBJECT

public:
    // `moveToNextControl` moves the focus on in the form's tab order (the
    // form passes its own focusNextChild, which is not public).
    EnterKeyRule(QWidget *form, std::function<void()> moveToNextControl);
    ~EnterKeyRule() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleEnter(QObject *receiver);

    QWidget *m_form;
    std::function<void()> m_moveToNextControl;
};

} // namespace korva
