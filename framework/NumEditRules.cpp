/*
 * Text rules of the numeric edit box, with no widget involved. Two readers turn the text into a
 * double or an exact 64-bit whole number. The key filter decides, for each typed character, what
 * becomes of the key, the text and the caret: filter parses the text, refuses unlisted keys, then
 * runs the sign, separator and decimal-limit steps, each reading and writing one shared
 * NumEditKeyOutcome. numEditTextStart places the painted number.
 */
#include "framework/NumEditRules.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace korva {

double parseNumEditText(const QString &text, const QString &placeholder, QChar decimalSeparator)
{
    if (!placeholder.isEmpty() && text == placeholder)
        return 0.0;
    // The accumulator always holds a valid number: "0", digits and at most
    // one separator (written as a C-locale point for the conversion).
    QString accumulator = QStringLiteral("0");
    bool hasSeparator = false;
    // Example with separator ',': "-1.234,5" builds "01234.5", because the '.' is skipped like any
    // other character. That reads as 1234.5, and the leading minus turns it into -1234.5.
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            accumulator += c;
        } else if (c == decimalSeparator && !hasSeparator) {
            accumulator += QLatin1Char('.');
            hasSeparator = true;
        }
    }
    QString number = accumulator;
    if (number.endsWith(QLatin1Char('.')))
        number += QLatin1Char('0');
    const double value = QLocale::c().toDouble(number);
    // The accumulator is still "0" only when no digit or separator was seen, so a lone "-" or an
    // empty text gives plain 0, while "-0" gives a negative zero.
    if (accumulator != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        return -value;
    return value;
}

std::optional<qint64> parseNumEditWholeNumber(const QString &text, const QString &placeholder,
                                              QChar decimalSeparator)
{
    if (!placeholder.isEmpty() && text == placeholder)
        return 0;
    // Accumulated as a negative number, whose range reaches one further.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    const bool negative = text.startsWith(QLatin1Char('-'));
    qint64 accumulator = 0;
    bool inFraction = false;
    for (const QChar c : text) {
        if (c == decimalSeparator) {
            inFraction = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const int digit = c.unicode() - '0';
        if (inFraction) {
            if (digit != 0)
                return std::nullopt;
            continue;
        }
        // Overflow test before the step: accumulator * 10 - digit must stay at or above lowest,
        // and the division, truncating toward zero, gives exactly that bound for these negative
        // values. From -922337203685477580, digit 8 passes and reaches lowest, digit 9 fails.
        if (accumulator < (lowest + digit) / 10)
            return std::nullopt;
        accumulator = accumulator * 10 - digit;
    }
    if (negative)
        return accumulator;
    // lowest has no positive counterpart, so 9223372036854775808 written without a minus does not
    // fit.
    if (accumulator == lowest)
        return std::nullopt;
    return -accumulator;
}

NumEditKeyFilter::NumEditKeyFilter(int decimals, QChar decimalSeparator, QString placeholder)
    : m_decimals(decimals), m_separator(decimalSeparator), m_placeholder(std::move(placeholder))
{
}

bool NumEditKeyFilter::acceptable(QChar key, const NumEditState &state, double value) const
{
    const char16_t code = key.unicode();
    const bool listed = code == numkey::CtrlC || code == numkey::Backspace ||
                        code == numkey::CtrlV || code == numkey::CtrlX ||
                        (key >= QLatin1Char('0') && key <= QLatin1Char('9')) ||
                        key == QLatin1Char('-') ||
                        (key == m_separator &&
                         (m_separator == QLatin1Char(',') || m_separator == QLatin1Char('.')));
    if (!listed)
        return false;
    // Nothing may be typed in front of the minus sign.
    if (value < 0 && state.selStart == 0 && state.selLength == 0 && key != QLatin1Char('-'))
        return false;
    return !(key == m_separator && m_decimals == 0);
}

void NumEditKeyFilter::toggleSign(const NumEditState &state, double value,
                                  NumEditKeyOutcome &out) const
{
    QString text = state.text;
    // A negative value only comes from text that starts with '-', so removing the first character
    // drops that sign. Zero, "-0" included, leaves the text as it is and only the caret is
    // reported.
    if (value > 0)
        text.prepend(QLatin1Char('-'));
    else if (value < 0)
        text.remove(0, 1);
    // The caret follows the change in length, so it stays on the same digit.
    out.caret = std::max(0, state.selStart + int(text.size() - state.text.size()));
    out.caretMoved = true;
    if (text != state.text) {
        out.textChanged = true;
        out.text = text;
    }
    // The key is consumed because the sign change is its whole effect: "12,5" with the caret at 2
    // becomes "-12,5" with the caret at 3.
    out.key = QChar();
}

void NumEditKeyFilter::placeSeparator(const NumEditState &state, NumEditKeyOutcome &out) const
{
    // An empty box also counts as wholly selected (0 == 0), so there the separator is typed as a
    // plain key.
    const bool wholeSelected = state.selLength == state.text.size();
    const qsizetype existing = state.text.indexOf(m_separator);
    if (existing >= 0 && !wholeSelected) {
        out.caret = int(existing) + 1;
        out.caretMoved = true;
        out.key = QChar();
        return;
    }
    // Digits past caret + decimals would become surplus decimals: cut them.
    if (!wholeSelected && state.selStart + m_decimals < state.text.size()) {
        // Example with 2 decimals: "12345" with the caret at 1 is cut to "123", and the separator
        // then typed at 1 gives "1,23".
        out.text = state.text.left(state.selStart + m_decimals);
        out.textChanged = true;
        out.caret = state.selStart;
        out.caretMoved = true;
    }
}

void NumEditKeyFilter::limitDecimals(const NumEditState &state, NumEditKeyOutcome &out) const
{
    const QString text = out.textChanged ? out.text : state.text;
    const int caret = out.caretMoved ? out.caret : state.selStart;
    const bool nothingSelected = out.textChanged || out.caretMoved || state.selLength == 0;
    const int p = int(text.indexOf(m_separator)) + 1; // 1-based; 0 when absent
    // Returns when there is no separator, the caret is in the whole part (at or before the
    // separator), the decimals still have room, or a selection is about to be replaced.
    if (p == 0 || caret < p || text.size() - p < m_decimals || !nothingSelected)
        return;
    // Only keys that put text in are limited. Backspace, copy and cut take
    // nothing away here and go on as they are.
    const char16_t code = out.key.unicode();
    if (code == numkey::Backspace || code == numkey::CtrlC || code == numkey::CtrlX)
        return;
    // At the end of a full decimal part there is no digit after the caret to push out, so the key
    // is refused.
    if (caret == text.size()) {
        out.beep = true;
        out.key = QChar();
        return;
    }
    // Inside a full decimal part the last digit makes room for the new one.
    out.text = text.left(text.size() - 1);
    // Example with 2 decimals: "1,25" with the caret before '5' becomes "1,2" with the same caret,
    // and typing 7 then gives "1,27".
    out.textChanged = true;
    out.caret = caret;
    out.caretMoved = true;
}

NumEditKeyOutcome NumEditKeyFilter::filter(const NumEditState &state, QChar key) const
{
    NumEditKeyOutcome out;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = m_separator;
    const double value = parseNumEditText(state.text, m_placeholder, m_separator);

    if (!acceptable(key, state, value)) {
        out.beep = true;
        return out;
    }
    out.key = key;

    if (key == QLatin1Char('-')) {
        if (state.selLength == state.text.size())
            return out; // replaces the whole text
        toggleSign(state, value, out);
        return out;
    }
    if (key == m_separator) {
        placeSeparator(state, out);
        // A null key means placeSeparator consumed it; otherwise the separator still passes
        // through the decimal limit.
        if (out.key.isNull())
            return out;
    }
    limitDecimals(state, out);
    return out;
}

int numEditTextStart(Qt::Alignment alignment, const QRect &area, int textWidth, int margin)
{
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        // Example: area left 2, width 100, text width 40 and margin 3 give 2 + 100 - 40 - 3 - 1 =
        // 58.
        return area.left() + area.width() - textWidth - margin - 1;
    // The margin plays no part when centred: left 2, width 101 and text width 40 give (4 + 101 -
    // 40) / 2 = 32.
    case Qt::AlignHCenter:
        // Integer division rounds toward zero, as the spacing rule wants.
        return (2 * area.left() + area.width() - textWidth) / 2;
    default:
        return area.left() + margin;
    }
}

} // namespace korva
