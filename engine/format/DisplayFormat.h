#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace korva {

// The separators a display format writes. By default the module's own
// (korva::moduleFormats(): ',' decimal, '.' thousands) and '/' and ':' for
// dates and times.
struct FormatSymbols
{
    QChar decimal = QLatin1Char(',');
    QChar thousands = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');

    static FormatSymbols module();
};

// A Delphi-style number mask ("#,0.00;-#,0.00", '#0.00 "%"', "#,##0.00",
// "0", "Total:,0"), parsed once and applied to many values.
//  - Up to three sections separated by ';': positive, negative, zero. The
//    negative section prints the absolute value (it carries its own sign);
//    without one, the first section is used with a leading '-'.
//  - '0' a digit always shown, '#' a digit shown when significant, the first
//    '.' the decimal separator, any ',' turns on thousands grouping, text in
//    single or double quotes and any other character is copied as it stands.
//  - Rounding is half away from zero on the value's 15 significant decimal
//    digits, so 2.675 shows as 2,68 and 1.005 as 1,01.
//  - A value that rounds to zero prints as zero: never "-0,00".
class NumberFormat
{
public:
    explicit NumberFormat(const QString &mask = QString());
    QString format(double value, const FormatSymbols &symbols) const;
    bool isEmpty() const { return m_sections.empty(); }

private:
    struct Token
    {
        enum Kind { Digit, OptionalDigit, Point, Literal } kind;
        QString text;
    };
    struct Section
    {
        std::vector<Token> tokens;
        bool grouping = false;
        int integerPlaceholders = 0;
        int minIntegerDigits = 0;
        int decimalPlaceholders = 0;
        int minDecimals = 0;
    };
    static Section parseSection(QStringView text);
    QString apply(const Section &section, double absValue, bool minus,
                  const FormatSymbols &symbols) const;

    std::vector<Section> m_sections; // an empty section means "use the first"
};

// A Delphi-style date and time mask ("dd/mm/yyyy h:nn", "dd/mm/yyyy"): d dd
// ddd dddd ddddd, m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh,
// n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, '/' and ':' as the separators,
// quoted text, anything else as it stands. Letters in either case.
class DateTimeFormat
{
public:
    explicit DateTimeFormat(const QString &mask = QString());
    QString format(const QDateTime &value, const FormatSymbols &symbols) const;

private:
    struct Token
    {
        enum Kind {
            Literal,
            DateSeparator,
            TimeSeparator,
            Day,
            DayName,
            ShortDate,
            Month,
            MonthName,
            Year,
            Hour,
            Minute,
            Second,
            Millisecond,
            AmPm,
            ShortTime,
            LongTime,
            DateAndTime
        } kind;
        int width = 0; // digits or name length
        QString text;  // Literal text; AmPm pattern
    };
    std::vector<Token> m_tokens;
    bool m_twelveHour = false;
};

// How a data field shows a value with a display format: numbers through the
// number mask, dates and times through the date mask, text as it stands,
// null as nothing. An empty mask gives the plain form (numbers without
// grouping with up to 15 significant digits, dates as "dd/mm/yyyy", date and
// time as "dd/mm/yyyy hh:nn:ss" unless the time is midnight).
class DisplayFormat
{
public:
    explicit DisplayFormat(const QString &mask = QString());
    QString format(const QVariant &value, const FormatSymbols &symbols) const;
    QString format(const QVariant &value) const { return format(value, FormatSymbols::module()); }
    const QString &mask() const { return m_mask; }

private:
    QString m_mask;
    NumberFormat m_number;
    DateTimeFormat m_dateTime;
};

// One-off conveniences with the module's separators.
QString formatFloat(const QString &mask, double value);
QString formatDateTime(const QString &mask, const QDateTime &value);

} // namespace korva
