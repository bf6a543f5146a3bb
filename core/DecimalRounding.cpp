/*
 * Rounds non-negative doubles on the text of their 15 significant decimal digits rather than on
 * the binary value, and prints unformatted numbers.
 */
#include "core/DecimalRounding.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korva {

bool RoundedDigits::isZero() const
{
    if (!integer.isEmpty())
        return false;
    for (QChar c : fraction) {
        if (c != u'0')
            return false;
    }
    return true;
}

RoundedDigits roundDecimal(double absValue, int decimals)
{
    RoundedDigits out;
    // Zero, infinity and NaN give an empty integer part and only zeros in the fraction, so
    // isZero() holds for them.
    if (absValue == 0 || !std::isfinite(absValue)) {
        out.fraction = QString(decimals, u'0');
        return out;
    }
    // The 15 significant digits a double holds, and where the point goes.
    char buf[40];
    // %.14e prints one digit, the point, 14 more and the exponent: 1.005 gives
    // 1.00500000000000e+00, so digits become 100500000000000 and integerLength 1.
    std::snprintf(buf, sizeof buf, "%.14e", absValue);
    QByteArray digits;
    digits.append(buf[0]);
    digits.append(buf + 2, 14);
    int integerLength = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    // Below 1, leading zeros put the point after the first digit: 0.05 has exponent -2, so two
    // zeros are prepended and integerLength becomes 1.
    if (integerLength <= 0) {
        digits.prepend(QByteArray(1 - integerLength, '0'));
        integerLength = 1;
    }
    const int needed = integerLength + decimals;
    if (digits.size() < needed + 1)
        digits.append(QByteArray(needed + 1 - digits.size(), '0'));
    // The first dropped digit decides; a carry through nines may add a leading 1, so 9.995 at two
    // places becomes 10.00.
    const bool roundUp = digits[needed] >= '5';
    digits.truncate(needed);
    if (roundUp) {
        int i = needed - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits.prepend('1');
            ++integerLength;
        } else {
            ++digits[i];
        }
    }
    const QByteArray integer = digits.left(integerLength);
    int firstNonZero = 0;
    while (firstNonZero < integer.size() && integer[firstNonZero] == '0')
        ++firstNonZero;
    out.integer = QString::fromLatin1(integer.mid(firstNonZero));
    out.fraction = QString::fromLatin1(digits.mid(integerLength));
    return out;
}

QString plainNumber(double value, QChar decimal)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    QString s = QString::number(value, 'g', 15);
    if (s.contains(u'e'))
        s = s.toUpper();
    s.replace(u'.', decimal);
    return s;
}

} // namespace korva
