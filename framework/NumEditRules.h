#pragma once

#include <QChar>
#include <QRect>
#include <QString>

#include <optional>

namespace korva {

// The rules of the numeric edit box that do not need a widget: reading the
// number out of the text, filtering typed characters and placing the
// formatted number. TNumEdit applies them; keeping them apart lets every
// rule be read (and checked) on its own.

// Reads the number in a numeric box's text. Only digits and the first
// decimal separator count; thousands separators, letters and a minus that is
// not the first character are skipped. The form designer's placeholder (the
// box's own object name) reads as 0. "-0" reads as a negative zero.
double parseNumEditText(const QString &text, const QString &placeholder, QChar decimalSeparator);

// Reads the same text exactly as a whole number, as codes are: nothing when
// it holds a fraction ("1011,6", never rounded to a neighbour) or more
// digits than 64 bits hold. "1011,00" is the whole number 1011.
std::optional<qint64> parseNumEditWholeNumber(const QString &text, const QString &placeholder,
                                              QChar decimalSeparator);

// Text and caret of a box just before a key is applied.
struct NumEditState
{
    QString text;
    int selStart = 0;  // caret position when nothing is selected
    int selLength = 0; // 0: nothing selected
};

// What the key filter decided for one typed character.
struct NumEditKeyOutcome
{
    QChar key;         // the key to apply; null when it is discarded
    bool beep = false; // refused: the box beeps
    bool textChanged = false;
    QString text; // the box's new text, when textChanged
    bool caretMoved = false;
    int caret = 0; // the new caret, when textChanged or caretMoved
};

// Character codes of the control keys the box lets through.
namespace numkey {
constexpr char16_t CtrlC = 3;
constexpr char16_t Backspace = 8;
constexpr char16_t CtrlV = 22;
constexpr char16_t CtrlX = 24;
} // namespace numkey

// Filters one character key (a printable character or a control code such
// as Backspace = 8) typed into a numeric box: keeps the text a well-formed
// number with at most `decimals` decimals, toggles the sign in place and
// refuses everything else with a beep.
class NumEditKeyFilter
{
public:
    NumEditKeyFilter(int decimals, QChar decimalSeparator, QString placeholder);

    NumEditKeyOutcome filter(const NumEditState &state, QChar key) const;

private:
    bool acceptable(QChar key, const NumEditState &state, double value) const;
    void toggleSign(const NumEditState &state, double value, NumEditKeyOutcome &out) const;
    void placeSeparator(const NumEditState &state, NumEditKeyOutcome &out) const;
    void limitDecimals(const NumEditState &state, NumEditKeyOutcome &out) const;

    int m_decimals;
    QChar m_separator;
    QString m_placeholder;
};

// Left edge of the formatted number painted in a box that does not have the
// focus: `area` is the box's text area (inside the frame), `margin` the text
// margin. Right-aligned numbers end one pixel plus the margin from the edge.
int numEditTextStart(Qt::Alignment alignment, const QRect &area, int textWidth, int margin);

} // namespace korva
