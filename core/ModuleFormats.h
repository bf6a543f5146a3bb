#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace korva {

// The module's own date and number settings. They are the module's, not the
// host's: start-up sets the short date format, and every date-to-text or
// number-to-text conversion of the module goes through here.
struct ModuleFormats
{
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');

    QString formatDate(const QDate &date) const;
    QString formatDateTime(const QDateTime &dateTime) const;

    // Reads a number written with the module's decimal separator ("1234,5"),
    // without grouping. Returns false when it is not a number.
    bool parseNumber(const QString &text, double *value) const;
    // Fixed decimals with the module's separators, with or without grouping;
    // rounded half away from zero on the decimal value (roundDecimal), and
    // never "-0,00".
    QString formatNumber(double value, int decimals, bool grouped) const;

    static ModuleFormats &instance();
};

inline ModuleFormats &moduleFormats()
{
    return ModuleFormats::instance();
}

} // namespace korva
