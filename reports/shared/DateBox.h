#pragma once

#include <QDate>
#include <QLineEdit>

namespace korva {

// Date box of the report filters: empty or one date, typed as dd/MM/yyyy into
// a mask while the box has the focus. Unfocused it shows the date in the
// module's short format, or nothing. Leaving it with an impossible or
// half-typed date (31/02/2026, 12/03/20__) shows a message and keeps the
// focus in the box with the text kept for correcting; blanking every digit
// empties it again. In an empty box typing always starts at the first
// position, however the focus and the click arrive (a click keeps the usual
// caret placement once the box holds a digit).
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    // The date shown; a null date when the box is empty or holds no valid date.
    QDate date() const;
    // A null date empties the box.
    void setDate(const QDate &date);
    // No digit typed.
    bool isEmpty() const;

signals:
    // The box lost the focus holding nothing or a valid date.
    void exited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showUnfocused(const QDate &date);
    void startAtFirstPositionIfEmpty();
    bool m_entered = false; // between entering and a valid leaving
};

} // namespace korva
