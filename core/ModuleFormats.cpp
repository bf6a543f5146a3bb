#include "core/ModuleFormats.h"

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
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::abs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    const QString fracPart = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    if (grouped) {
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, thousandSeparator);
    }
    QString out = (value < 0 && rounded != 0.0) ? QStringLiteral("-") : QString();
    out += intPart;
    if (decimals > 0)
        out += decimalSeparator + fracPart;
    return out;
}

} // namespace korva
