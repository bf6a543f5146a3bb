/*
 * Holds one process-wide ModuleFormats and converts dates and numbers to the module's text, and
 * text back to numbers, under its own separators.
 */
#include "core/ModuleFormats.h"

#include "core/DecimalRounding.h"

#include <QLocale>

#include <cmath>

namespace korva {

ModuleFormats &ModuleFormats::instance()
{
    static ModuleFormats formats;
    return formats;
}

QString ModuleFormats::formatDate(const QDate &date) const
{
    return date.isValid() ? date.toString(shortDateFormat) : QString();
}

QString ModuleFormats::formatDateTime(const QDateTime &dateTime) const
{
    return dateTime.isValid() ? dateTime.toString(shortDateFormat + QStringLiteral(" hh:mm:ss"))
                              : QString();
}

bool ModuleFormats::parseNumber(const QString &text, double *value) const
{
    // Like a plain string-to-float conversion under the module's settings:
    // only the module's decimal separator is a decimal point, no grouping.
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    // With a separator other than '.', any '.' makes the text invalid, and the separator is turned
    // into '.' for the C locale: "1234,5" reads as 1234.5.
    if (decimalSeparator != QLatin1Char('.')) {
        if (s.contains(QLatin1Char('.')))
            return false;
        s.replace(decimalSeparator, QLatin1Char('.'));
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

QString ModuleFormats::formatNumber(double value, int decimals, bool grouped) const
{
    if (!std::isfinite(value))
        return plainNumber(value, decimalSeparator);
    const RoundedDigits digits = roundDecimal(std::abs(value), decimals);
    QString intPart = digits.integer.isEmpty() ? QStringLiteral("0") : digits.integer;
    if (grouped) {
        // Separators go in from the right every three digits: "1234567" gets them at index 4 and
        // then 1, giving "1.234.567".
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, thousandSeparator);
    }
    // The sign is added only when the rounded digits are not all zero, so -0.001 at two places
    // prints "0,00".
    QString out = (value < 0 && !digits.isZero()) ? QStringLiteral("-") : QString();
    out += intPart;
    if (decimals > 0)
        out += decimalSeparator + digits.fraction;
    return out;
}

} // namespace korva
