#pragma once

#include <QChar>
#include <QString>

namespace korva {

// The digits of a non-negative value rounded half away from zero to a number
// of decimal places, on the value's 15 significant decimal digits: the value
// as a user typed it, not its binary neighbour. So 1.005 rounds to 1.01 and
// 2.675 to 2.68, the way money is rounded everywhere in the module.
struct RoundedDigits
{
    QString integer;  // without leading zeros; empty for a value below 1
    QString fraction; // exactly the requested number of digits
    bool isZero() const;
};

RoundedDigits roundDecimal(double absValue, int decimals);

// A number without a format: up to 15 significant digits, `decimal` as the
// decimal separator, an upper-case exponent when one is needed; NAN, INF, -INF.
QString plainNumber(double value, QChar decimal);

} // namespace korva
