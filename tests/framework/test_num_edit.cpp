// The numeric edit box driven as a real widget: reading the number, the key
// filter, entering and leaving, the range check and the unfocused painting.

#include "framework/NumEditRules.h"
#include "framework/TNumEdit.h"
#include "session/MessageService.h"
#include "support/MoneyRoundingCases.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

using namespace korva;

namespace {

// A window with the box under test and a second box to move the focus to.
struct Fixture
{
    // Owns the box and the second line edit as its Qt children, so both are deleted with the
    // fixture.
    QWidget window;
    TNumEdit *edit;
    QLineEdit *other;

    // Builds the window, shows it and waits until it is active, then puts the focus on the second
    // box. The box under test therefore starts every case unfocused, and its first setFocus counts
    // as entering it.
    Fixture()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("edtValor"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(220, 80);
        window.show();
        // Focus only sticks in an active window, so every later hasFocus check depends on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Leaving the focus elsewhere is what lets focusWith, a mouse press or a Tab perform a
        // real entry into the box.
        other->setFocus();
    }

    // Focus the box, then lay text and caret as the case wants (entering
    // re-writes the text, so this comes after).
    void focusWith(const QString &text, int selStart, int selLength)
    {
        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(edit->hasFocus());
        edit->setText(text);
        // A length of zero means a plain caret at selStart; any other length selects that many
        // characters from selStart.
        if (selLength > 0)
            edit->setSelection(selStart, selLength);
        else
            edit->setCursorPosition(selStart);
    }
};

// Sends one key named the way the tables write it.
void sendKey(QWidget *w, const QString &key)
{
    // "BS" and "ENTER" name keys, and "^X" means Ctrl plus that capital letter. Qt's letter keys
    // are consecutive, so "^Z" gives Key_A + 25, which is Key_Z. Anything else is sent as its
    // first character only.
    if (key == QLatin1String("BS"))
        QTest::keyClick(w, Qt::Key_Backspace);
    else if (key == QLatin1String("ENTER"))
        QTest::keyClick(w, Qt::Key_Return);
    else if (key.startsWith(QLatin1Char('^')))
        QTest::keyClick(w, Qt::Key(Qt::Key_A + (key.at(1).toLatin1() - 'A')), Qt::ControlModifier);
    else
        QTest::keyClick(w, key.at(0).toLatin1());
}

} // namespace

// QtTest runs the private slots in declaration order. Each slot ending in _data fills the table
// rows for the slot of the same name without the suffix.
class TestNumEdit : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void negativeZero();
    void wholeNumbers_data();
    void wholeNumbers();
    void enteringNeverChangesTheNumber();
    void keyFilter_data();
    void keyFilter();
    void pasteIsNotFiltered();
    void enteringReformatsAndSelectsAll();
    void mousePressIntoUnfocusedBoxSelectsAll();
    void otherWindowsAreNoExit();
    void writingValueAndDecimals();
    // The rows come from the shared money rounding cases and provide the value and text columns
    // that moneyRounding fetches.
    void moneyRounding_data() { addMoneyRoundingRows(); }
    void moneyRounding();
    void rangeCheckHoldsTheFocus();
    void rangeCheckCallsTheHandler();
    void paintsFormattedNumberWhenUnfocused();
    void paintsFlushRightAndGreyWhenDisabled();
    void textStartFollowsAlignment();
};

// Point is a group mark that is skipped, comma is the decimal separator, and any other character
// is dropped. For example, "1.234,5" reads as 1234.5 and "1,2,3" as 1.23, because the second comma
// is skipped. In "12-3" only a leading minus counts, so it reads as 123. Text equal to the box's
// object name reads as 0, even when it holds digits.
void TestNumEdit::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
    QTest::newRow("grouped") << "1.234,5" << 1234.5;
    QTest::newRow("inner minus ignored") << "12-3" << 123.0;
    QTest::newRow("negative") << "-12,75" << -12.75;
    QTest::newRow("second separator skipped") << "1,2,3" << 1.23;
    QTest::newRow("letters skipped") << "a1b2" << 12.0;
    QTest::newRow("leading separator") << ",5" << 0.5;
    QTest::newRow("trailing separator") << "7," << 7.0;
    QTest::newRow("placeholder") << "edtValor" << 0.0;
    QTest::newRow("placeholder with digits") << "edt1" << 0.0;
}

void TestNumEdit::parsing()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    TNumEdit edit;
    edit.setObjectName(QStringLiteral("edtValor"));
    edit.setText(text);
    // The name is changed after the text is set, so the placeholder is compared against the name
    // current at reading time; "edt1" would otherwise read as 1.
    if (text == QLatin1String("edt1")) // the placeholder is the box's own name
        edit.setObjectName(QStringLiteral("edt1"));
    QCOMPARE(edit.value(), value);
}

void TestNumEdit::negativeZero()
{
    // The accumulator "00" differs from "0", so the sign applies.
    const double v = parseNumEditText(QStringLiteral("-0"), QString(), QLatin1Char(','));
    QCOMPARE(v, 0.0);
    QVERIFY(std::signbit(v));
    // A lone minus, with no digit behind it, gives a positive zero, unlike "-0".
    QVERIFY(!std::signbit(parseNumEditText(QStringLiteral("-"), QString(), QLatin1Char(','))));
}

// Codes are read exactly: a fraction or more than 64 bits is no whole number,
// never a rounded neighbour.
void TestNumEdit::wholeNumbers_data()
{
    // Examples: "1011,00" counts as whole because its decimals are zero, while "1011,0001" does
    // not. 2^53 + 1 would round to 2^53 in a double, so it must be read digit by digit. qint64
    // reaches down to -2^63 but only up to 2^63 - 1, so only the negative bound fits. "Cód 1011"
    // drops its letters and reads as 1011.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<qint64>("value");
    QTest::newRow("empty") << "" << true << qint64(0);
    QTest::newRow("grouped") << "1.011" << true << qint64(1011);
    QTest::newRow("zero decimals") << "1011,00" << true << qint64(1011);
    QTest::newRow("fraction") << "1011,6" << false << qint64(0);
    QTest::newRow("fraction far down") << "1011,0001" << false << qint64(0);
    QTest::newRow("letters skipped") << "Cód 1011" << true << qint64(1011);
    QTest::newRow("2^53 + 1, beyond a double")
        << "9007199254740993" << true << qint64(9007199254740993LL);
    QTest::newRow("2^63 - 1") << "9223372036854775807" << true
                              << std::numeric_limits<qint64>::max();
    QTest::newRow("2^63") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("-2^63") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("-2^63 - 1") << "-9223372036854775809" << false << qint64(0);
    QTest::newRow("20 digits") << "12345678901234567890" << false << qint64(0);
    QTest::newRow("negative") << "-42" << true << qint64(-42);
    QTest::newRow("inner minus ignored") << "12-3" << true << qint64(123);
    QTest::newRow("placeholder") << "edtValor" << true << qint64(0);
}

void TestNumEdit::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QFETCH(qint64, value);
    TNumEdit edit;
    edit.setObjectName(QStringLiteral("edtValor"));
    edit.setText(text);
    // Empty when the text has a nonzero fraction or falls outside qint64. It is zero for empty
    // text and for the placeholder.
    const std::optional<qint64> read = edit.wholeValue();
    QCOMPARE(read.has_value(), whole);
    // The value is only meaningful when a whole number was read.
    if (whole)
        QCOMPARE(*read, value);
}

// Coming into a box writes its number for editing, but never so that the
// number changes: a pasted fraction in a box without decimals, or a code a
// double cannot hold exactly, stays as given.
void TestNumEdit::enteringNeverChangesTheNumber()
{
    // With no decimals allowed, entering must not round "1011,6" to 1012. It also must not pass a
    // 17- or 19-digit code through a double. Each pass sets the text while the box is unfocused,
    // then enters the box and compares.
    Fixture f;
    f.edit->setDecimals(0);
    for (const QString &given : {QStringLiteral("1011,6"), QStringLiteral("9007199254740993"),
                                 QStringLiteral("9223372036854775807")}) {
        f.edit->setText(given);
        f.other->setFocus(Qt::TabFocusReason);
        f.edit->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.edit->text(), given);
        f.other->setFocus(Qt::TabFocusReason);
    }
    // Entering still drops group marks when the number stays the same: "1.011" becomes "1011".
    f.edit->setText(QStringLiteral("1.011"));
    f.edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.edit->text(), QStringLiteral("1011"));
    f.other->setFocus(Qt::TabFocusReason);
    // Writes the integer exactly. Here setValue with a double would have stored 9007199254740992.
    f.edit->setWholeValue(9007199254740993LL);
    QCOMPARE(f.edit->text(), QStringLiteral("9007199254740993"));
    QVERIFY(f.edit->wholeValue() == std::optional<qint64>(9007199254740993LL));
}

// Each row gives the decimals allowed, the starting text and selection, one key, the expected text
// and caret, and how many beeps the key gave. Every refused key gives exactly one beep.
void TestNumEdit::keyFilter_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("beeps");

    QTest::newRow("digit") << 2 << "12" << 2 << 0 << "5"
                           << "125" << 3 << 0;
    QTest::newRow("letter refused") << 2 << "12" << 2 << 0 << "a"
                                    << "12" << 2 << 1;
    QTest::newRow("space refused") << 2 << "12" << 2 << 0 << " "
                                   << "12" << 2 << 1;
    QTest::newRow("comma, no decimals") << 0 << "12" << 2 << 0 << ","
                                        << "12" << 2 << 1;
    QTest::newRow("point, no decimals") << 0 << "12" << 2 << 0 << "."
                                        << "12" << 2 << 1;
    // With decimals allowed, a typed point is written as the comma separator: "12" becomes "12,"
    // with the caret at 3.
    QTest::newRow("point is the separator") << 2 << "12" << 2 << 0 << "."
                                            << "12," << 3 << 0;
    QTest::newRow("Ctrl+Z refused") << 2 << "12" << 1 << 0 << "^Z"
                                    << "12" << 1 << 1;
    QTest::newRow("Ctrl+A refused") << 2 << "12" << 1 << 0 << "^A"
                                    << "12" << 1 << 1;
    QTest::newRow("Enter refused") << 0 << "3" << 1 << 0 << "ENTER"
                                   << "3" << 1 << 1;
    // Minus anywhere toggles the leading sign and shifts the caret by one. In this row "25" with
    // the caret at 1 becomes "-25" with the caret at 2. On "0" it changes nothing and gives no
    // beep.
    QTest::newRow("sign on") << 0 << "25" << 1 << 0 << "-"
                             << "-25" << 2 << 0;
    QTest::newRow("sign off") << 0 << "-25" << 2 << 0 << "-"
                              << "25" << 1 << 0;
    QTest::newRow("sign on, caret at end") << 0 << "25" << 2 << 0 << "-"
                                           << "-25" << 3 << 0;
    QTest::newRow("sign on zero does nothing") << 0 << "0" << 1 << 0 << "-"
                                               << "0" << 1 << 0;
    QTest::newRow("sign replaces whole text") << 0 << "25" << 0 << 2 << "-"
                                              << "-" << 1 << 0;
    QTest::newRow("sign in empty box") << 0 << "" << 0 << 0 << "-"
                                       << "-" << 1 << 0;
    QTest::newRow("digit before minus refused") << 0 << "-25" << 0 << 0 << "7"
                                                << "-25" << 0 << 1;
    QTest::newRow("minus at caret 0 removes sign") << 0 << "-25" << 0 << 0 << "-"
                                                   << "25" << 0 << 0;
    QTest::newRow("full decimals, at end") << 2 << "12,34" << 5 << 0 << "5"
                                           << "12,34" << 5 << 1;
    QTest::newRow("full decimals, backspace at end") << 2 << "12,34" << 5 << 0 << "BS"
                                                     << "12,3" << 4 << 0;
    // With two decimals already full, a digit typed right after the comma still goes in: 9 gives
    // "12,93", and the last decimal falls off.
    QTest::newRow("full decimals, after comma") << 2 << "12,34" << 3 << 0 << "9"
                                                << "12,93" << 4 << 0;
    QTest::newRow("integer part not limited") << 2 << "12,34" << 1 << 0 << "7"
                                              << "172,34" << 2 << 0;
    QTest::newRow("backspace inside full decimals deletes one") << 2 << "12,34" << 4 << 0 << "BS"
                                                                << "12,4" << 3 << 0;
    QTest::newRow("copy inside full decimals changes nothing") << 2 << "12,34" << 4 << 0 << "^C"
                                                               << "12,34" << 4 << 0;
    QTest::newRow("separator jumps after existing one") << 2 << "12,34" << 0 << 0 << ","
                                                        << "12,34" << 3 << 0;
    // Typing a separator at caret 1 in "12345" keeps only two decimals, giving "1,23". Surplus
    // digits are dropped rather than refused.
    QTest::newRow("separator cuts surplus digits") << 2 << "12345" << 1 << 0 << ","
                                                   << "1,23" << 2 << 0;
    QTest::newRow("separator replaces whole text") << 2 << "12,5" << 0 << 4 << ","
                                                   << "," << 1 << 0;
    QTest::newRow("short decimals accept digit") << 2 << "12,3" << 4 << 0 << "4"
                                                 << "12,34" << 5 << 0;
}

void TestNumEdit::keyFilter()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(int, beeps);

    // Counts the beeps the box gives while the case runs.
    MessageRecorder recorder;
    Fixture f;
    f.edit->setDecimals(decimals);
    f.focusWith(text, selStart, selLength);
    sendKey(f.edit, key);
    QCOMPARE(f.edit->text(), expected);
    QCOMPARE(f.edit->cursorPosition(), caret);
    QCOMPARE(recorder.beeps(), beeps);
    // No key, Enter included, may take the focus out of the box.
    QVERIFY(f.edit->hasFocus());
}

// Ctrl+V is not in the refused list. The pasted "4x5" goes in unchecked, and the letter is only
// skipped when the number is read: 1245.
void TestNumEdit::pasteIsNotFiltered()
{
    MessageRecorder recorder;
    Fixture f;
    f.edit->setDecimals(0);
    QApplication::clipboard()->setText(QStringLiteral("4x5"));
    f.focusWith(QStringLiteral("12"), 2, 0);
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("124x5"));
    QCOMPARE(f.edit->value(), 1245.0);
    QCOMPARE(recorder.beeps(), 0);
}

// Shift+Backtab from the second box wraps back to the box under test. Entering drops the group
// mark and pads to the default two decimals: "1.234,5" becomes "1234,50". All of it is selected
// and entered fires once.
void TestNumEdit::enteringReformatsAndSelectsAll()
{
    Fixture f;
    QSignalSpy entered(f.edit, &TNumEdit::entered);
    f.edit->setText(QStringLiteral("1.234,5"));
    QTest::keyClick(f.other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->text(), QStringLiteral("1234,50"));
    QCOMPARE(f.edit->selectedText(), QStringLiteral("1234,50"));
    QCOMPARE(entered.count(), 1);

    // Leaving keeps the typed text; only the painting changes.
    f.edit->setText(QStringLiteral("7,5"));
    // Tab leaves the box. The text stays raw "7,5", and only formattedText, used for painting, is
    // padded to "7,50".
    QTest::keyClick(f.edit, Qt::Key_Tab);
    QVERIFY(f.other->hasFocus());
    QCOMPARE(f.edit->text(), QStringLiteral("7,5"));
    QCOMPARE(f.edit->formattedText(), QStringLiteral("7,50"));
}

void TestNumEdit::mousePressIntoUnfocusedBoxSelectsAll()
{
    Fixture f;
    f.edit->setValue(123456);
    // A press near the left edge would normally set the caret there. Into an unfocused box it must
    // instead focus the box and select the whole text.
    QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(8, f.edit->height() / 2));
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->selectedText(), f.edit->text());

    // A press into the focused box places the caret as usual (once the box
    // has been painted focused, which lays out its text for hit testing).
    QTest::qWait(20);
    // A press near the right end of the focused box leaves no selection and puts the caret after
    // the last character.
    QTest::mouseClick(f.edit, Qt::LeftButton, {},
                      QPoint(f.edit->width() - 4, f.edit->height() / 2));
    QVERIFY(!f.edit->hasSelectedText());
    QCOMPARE(f.edit->cursorPosition(), f.edit->text().size());
}

// Range 1 to 10 makes the shown value 0 out of range. If losing focus to another window counted as
// an exit, the range check would beep.
void TestNumEdit::otherWindowsAreNoExit()
{
    // First in tab order: the box is entered when its window is shown.
    QWidget window;
    auto *edit = new TNumEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(new QLineEdit(&window));
    QSignalSpy entered(edit, &TNumEdit::entered);
    QSignalSpy exited(edit, &TNumEdit::exited);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(edit->hasFocus());
    QCOMPARE(entered.count(), 1);
    // Entering writes value 0 with the default two decimals.
    QCOMPARE(edit->text(), QStringLiteral("0,00"));

    // Another window (a message box, say) takes the focus and gives it
    // back: neither an exit (no range check on the out-of-range 0) nor an
    // enter.
    MessageRecorder recorder;
    {
        // The other window exists only inside this block, so it is destroyed before the first
        // window is activated again.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(edit->hasFocus());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(exited.count(), 0);
    QCOMPARE(recorder.beeps(), 0);
}

// Uses two decimals with group marks. Each row's value must paint as the row's text.
void TestNumEdit::moneyRounding()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    TNumEdit edit;
    edit.setDecimals(2);
    edit.setShowSeparator(true);
    edit.setValue(value);
    QCOMPARE(edit.formattedText(), text);
}

// text() holds no group marks: 1234.5 is written as "1234,50". -0.125 is exact in binary and
// becomes "-0,13", rounded away from zero.
void TestNumEdit::writingValueAndDecimals()
{
    Fixture f;
    f.edit->setValue(1234.5);
    QCOMPARE(f.edit->text(), QStringLiteral("1234,50"));
    f.edit->setValue(-0.125);
    QCOMPARE(f.edit->text(), QStringLiteral("-0,13"));

    // Changing the decimals rounds the existing text again. "1234,567" becomes "1234,57" at two
    // decimals and "1235" at none.
    f.edit->setText(QStringLiteral("1234,567"));
    f.edit->setDecimals(2);
    QCOMPARE(f.edit->text(), QStringLiteral("1234,57"));
    f.edit->setDecimals(0);
    QCOMPARE(f.edit->text(), QStringLiteral("1235"));

    // Focused: writing the value selects all.
    f.focusWith(QStringLiteral("1"), 1, 0);
    // Writing a value while the box has the focus selects all of the new text, so the next key
    // replaces it.
    f.edit->setValue(42);
    QCOMPARE(f.edit->selectedText(), QStringLiteral("42"));
}

// With bounds 1 to 10, leaving "11" by Tab keeps the focus, selects the text, beeps once and emits
// no exited. Focus moves made in code are held the same way, each with one more beep.
void TestNumEdit::rangeCheckHoldsTheFocus()
{
    MessageRecorder recorder;
    Fixture f;
    f.edit->setDecimals(0);
    f.edit->setMinValue(1);
    f.edit->setMaxValue(10);
    QSignalSpy exited(f.edit, &TNumEdit::exited);

    f.focusWith(QString(), 0, 0);
    QTest::keyClicks(f.edit, QStringLiteral("11"));
    QTest::keyClick(f.edit, Qt::Key_Tab);
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->selectedText(), QStringLiteral("11"));
    QCOMPARE(recorder.beeps(), 1);
    QCOMPARE(exited.count(), 0);

    // Taking the focus off by code is held the same way.
    f.other->setFocus();
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(recorder.beeps(), 2);
    f.edit->clearFocus(); // what the report buttons do before a report
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(recorder.beeps(), 3);

    // "11" is still selected, so typing "5" replaces it and the value is now in range.
    QTest::keyClicks(f.edit, QStringLiteral("5"));
    QTest::keyClick(f.edit, Qt::Key_Tab);
    QVERIFY(f.other->hasFocus());
    QCOMPARE(exited.count(), 1);
    QCOMPARE(recorder.beeps(), 3);

    // Both bounds 0: no check at all.
    f.edit->setMinValue(0);
    f.edit->setMaxValue(0);
    f.focusWith(QStringLiteral("999999"), 6, 0);
    QTest::keyClick(f.edit, Qt::Key_Tab);
    QVERIFY(f.other->hasFocus());
    QCOMPARE(exited.count(), 2);
}

// Once a handler is set, an out-of-range exit calls it with the box instead of beeping, and the
// focus is still held. Here -6 is below -5.
void TestNumEdit::rangeCheckCallsTheHandler()
{
    MessageRecorder recorder;
    Fixture f;
    f.edit->setDecimals(0);
    f.edit->setMinValue(-5);
    f.edit->setMaxValue(5);
    QList<TNumEdit *> calls;
    f.edit->setOnOutOfRange([&calls](TNumEdit *box) { calls << box; });
    f.focusWith(QStringLiteral("-6"), 2, 0);
    QTest::keyClick(f.edit, Qt::Key_Tab);
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(calls, QList<TNumEdit *>{f.edit});
    QCOMPARE(recorder.beeps(), 0);
}

namespace {

// Columns of the box's picture that hold dark ink (the painted digits).
struct Ink
{
    // Left and right are the first and last columns with a pixel darker than grey 160, or -1 if no
    // pixel is. Darkest is the lowest grey anywhere in the area, ink or not.
    int left = -1;
    int right = -1;
    int darkest = 255;
};

// Scans column by column from the left, so left is set once at the first inked column and right
// moves to each later one.
Ink inkOf(const QImage &image, const QRect &area)
{
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const int grey = qGray(image.pixel(x, y));
            ink.darkest = std::min(ink.darkest, grey);
            if (grey < 160) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
            }
        }
    }
    return ink;
}

} // namespace

// A 20-pixel font makes the width difference between the grouped and raw text large enough to
// measure. The unfocused box paints formattedText, so the inked width must match "1.234,50" within
// 2 pixels.
void TestNumEdit::paintsFormattedNumberWhenUnfocused()
{
    Fixture f;
    QFont big = f.edit->font();
    big.setPixelSize(20);
    f.edit->setFont(big);
    f.edit->setFixedSize(200, 34);
    f.edit->setDecimals(2);
    f.edit->setValue(1234.5);
    QCOMPARE(f.edit->formattedText(), QStringLiteral("1.234,50"));
    QVERIFY(!f.edit->hasFocus());

    // The 3-pixel inset keeps the dark frame lines out of the ink search.
    const QRect inner = f.edit->rect().adjusted(3, 3, -3, -3);
    const QFontMetrics fm(big);
    const Ink grouped = inkOf(f.edit->grab().toImage(), inner);
    // The painted ink is as wide as "1.234,50", not as the raw "1234,50".
    QVERIFY2(std::abs((grouped.right - grouped.left + 1) -
                      fm.boundingRect(QStringLiteral("1.234,50")).width()) <= 2,
             qPrintable(QString::number(grouped.right - grouped.left + 1)));

    f.edit->setShowSeparator(false);
    QCOMPARE(f.edit->formattedText(), QStringLiteral("1234,50"));
    const Ink plain = inkOf(f.edit->grab().toImage(), inner);
    // Without the group mark the painted number must be narrower by more than 2 pixels.
    QVERIFY(plain.right - plain.left < grouped.right - grouped.left - 2);

    // Focused, the raw text is edited (and painted by the line edit itself).
    f.edit->setFocus();
    QCOMPARE(f.edit->text(), QStringLiteral("1234,50"));
    QCOMPARE(f.edit->selectedText(), QStringLiteral("1234,50"));
}

// With a 120-pixel box, right alignment must put the last ink within 8 pixels of the edge and the
// first ink past pixel 40. Left alignment must start within 8 pixels, and centring must put the
// ink's midpoint within 2 pixels of 60. Disabling must lift the darkest grey by more than 40.
void TestNumEdit::paintsFlushRightAndGreyWhenDisabled()
{
    Fixture f;
    f.edit->setFixedSize(120, 24);
    f.edit->setDecimals(0);
    f.edit->setValue(987654);
    const QRect inner = f.edit->rect().adjusted(3, 3, -3, -3);
    const Ink right = inkOf(f.edit->grab().toImage(), inner);
    // Flush right: a few pixels (frame, margin, one pixel) from the edge,
    // far from the left.
    QVERIFY2(f.edit->width() - 1 - right.right <= 8, qPrintable(QString::number(right.right)));
    QVERIFY(right.left > f.edit->width() / 3);

    f.edit->setAlignment(Qt::AlignLeft);
    const Ink left = inkOf(f.edit->grab().toImage(), inner);
    QVERIFY2(left.left <= 8, qPrintable(QString::number(left.left)));

    f.edit->setAlignment(Qt::AlignHCenter);
    const Ink centre = inkOf(f.edit->grab().toImage(), inner);
    QVERIFY(std::abs((centre.left + centre.right) / 2 - f.edit->width() / 2) <= 2);

    const int enabledDarkest = centre.darkest;
    f.edit->setEnabled(false);
    const Ink grey = inkOf(f.edit->grab().toImage(), inner);
    QVERIFY2(grey.darkest > enabledDarkest + 40,
             qPrintable(QStringLiteral("%1 vs %2").arg(grey.darkest).arg(enabledDarkest)));
}

// The third argument is taken off as the text's width, and the fourth is the margin. Left gives 10
// + 2 = 12. Right gives 110 - 30 - 2 - 1 = 77. Centre gives (20 + 100 - 31) / 2 = 44, which
// ignores the margin.
void TestNumEdit::textStartFollowsAlignment()
{
    const QRect area(10, 0, 100, 20);
    QCOMPARE(numEditTextStart(Qt::AlignLeft, area, 30, 2), 12);
    // One pixel plus the margin from the right edge.
    QCOMPARE(numEditTextStart(Qt::AlignRight, area, 30, 2), 10 + 100 - 30 - 2 - 1);
    QCOMPARE(numEditTextStart(Qt::AlignHCenter, area, 31, 2), (20 + 100 - 31) / 2);
}

// Creates the QApplication that the widgets, the clipboard and the focus checks need.
QTEST_MAIN(TestNumEdit)
#include "test_num_edit.moc"
