/*
 * Turns values into display text from a mask. NumberFormat splits the mask at unquoted ';' into up
 * to three sections, for positive, negative and zero values, parses each into literal, digit and
 * point tokens with placeholder counts, and renders rounded digits into them. DateTimeFormat turns
 * runs of letters into date and time tokens once, in its constructor, and renders them with the
 * given separators. DisplayFormat holds both, built from one mask, and picks one by the value's
 * type.
 */
#include "engine/format/DisplayFormat.h"

#include "core/DecimalRounding.h"
#include "core/FieldType.h"
#include "core/ModuleFormats.h"

#include <QLocale>

#include <cmath>

namespace korva {

using namespace Qt::StringLiterals;

// Only the two number separators come from the module's formats; the date and time separators keep
// their initial values.
FormatSymbols FormatSymbols::module()
{
    const ModuleFormats &f = moduleFormats();
    FormatSymbols s;
    s.decimal = f.decimalSeparator;
    s.thousands = f.thousandSeparator;
    return s;
}

// ------------------------------------------------------------------ numbers

namespace {

// Splits a mask at the ';' that are not inside quotes.
QList<QStringView> splitSections(QStringView mask)
{
    // Example: 0.00;"a;b"0 gives two sections, as the second ';' is quoted; a quote never closed
    // hides every later ';', and a trailing ';' leaves an empty last section.
    QList<QStringView> out;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << mask.mid(start, i - start);
            start = i + 1;
        }
    }
    out << mask.mid(start);
    return out;
}

} // namespace

NumberFormat::NumberFormat(const QString &mask)
{
    // No mask leaves no sections, and format() then prints the plain number.
    if (mask.isEmpty())
        return;
    const QList<QStringView> parts = splitSections(mask);
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i)
        m_sections.push_back(parseSection(parts[i]));
}

NumberFormat::Section NumberFormat::parseSection(QStringView text)
{
    Section s;
    bool afterPoint = false;
    bool zeroSeen = false;
    auto literal = [&s](const QString &t) {
        if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
            s.tokens.back().text += t;
        else
            s.tokens.push_back({Token::Literal, t});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Quoted text is a literal; i stops on the closing quote and the loop's ++i steps past it,
        // and an unclosed quote takes the rest of the section.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            literal(text.mid(i + 1, stop - i - 1).toString());
            i = stop;
        } else if (c == u'0' || c == u'#') {
            const bool required = c == u'0';
            s.tokens.push_back({required ? Token::Digit : Token::OptionalDigit, {}});
            if (afterPoint) {
                // minDecimals is the position of the last '0' after the point, so "0.#0#" requires
                // two of its three decimals.
                ++s.decimalPlaceholders;
                if (required)
                    s.minDecimals = s.decimalPlaceholders;
            } else {
                ++s.integerPlaceholders;
                // Once a '0' is seen, every later integer placeholder is required too: "#0#" gives
                // minIntegerDigits 2, while a '#' before the first '0' stays optional.
                if (required || zeroSeen) {
                    zeroSeen = true;
                    ++s.minIntegerDigits;
                }
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({Token::Point, {}});
        } else if (c == u',') {
            // A ',' anywhere only turns grouping on; it adds no token and no placeholder.
            s.grouping = true;
        } else if (c == u'.') {
            // a second '.' means nothing
        } else {
            literal(QString(c));
        }
    }
    return s;
}

QString NumberFormat::format(double value, const FormatSymbols &symbols) const
{
    // With no usable first section the value goes to plainNumber() with the decimal separator
    // only.
    if (m_sections.empty() || m_sections.front().tokens.empty())
        return plainNumber(value, symbols.decimal);
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value < 0 ? u"-INF"_s : u"INF"_s;

    const Section &positive = m_sections.front();
    const bool negative = value < 0;
    const double absValue = std::abs(value);

    // Which section: by the sign, but a value that rounds to zero is zero.
    const Section *section = &positive;
    // The negative section is taken only when present and non-empty; the zero test then rounds to
    // its own count of decimals.
    if (negative && m_sections.size() > 1 && !m_sections[1].tokens.empty())
        section = &m_sections[1];
    const RoundedDigits probe = roundDecimal(absValue, section->decimalPlaceholders);
    // When the probe reports zero, the value prints through the zero section if there is one, else
    // through the positive one without a sign.
    if (probe.isZero()) {
        if (m_sections.size() > 2 && !m_sections[2].tokens.empty())
            return apply(m_sections[2], 0.0, false, symbols);
        return apply(positive, 0.0, false, symbols);
    }
    // The negative section prints the absolute value with no '-', so its own literals carry the
    // sign, as in "(0.00)".
    if (section != &positive)
        return apply(*section, absValue, false, symbols);
    // Only the positive section, used for a negative value when no negative section exists, gets a
    // leading '-'.
    return apply(positive, absValue, negative, symbols);
}

QString NumberFormat::apply(const Section &s, double absValue, bool minus,
                            const FormatSymbols &symbols) const
{
    RoundedDigits d = roundDecimal(absValue, s.decimalPlaceholders);
    // Trailing zeros past the required decimals are dropped: with "0.0#" a fraction of "50"
    // becomes "5".
    while (d.fraction.size() > s.minDecimals && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    QString integer = d.integer;
    // Short integer parts are padded to the required digits, so "000" prints 7 as 007.
    if (integer.size() < s.minIntegerDigits)
        integer.prepend(QString(s.minIntegerDigits - integer.size(), u'0'));

    QString out;
    if (minus)
        out += u'-';
    const int digitCount = static_cast<int>(integer.size());
    // A separator follows a digit when a non-zero multiple of three digits remains after it:
    // 1234567 becomes 1,234,567 with ',' as the thousands symbol.
    auto emitDigit = [&](int index) {
        out += integer[index];
        const int remaining = digitCount - 1 - index;
        if (s.grouping && remaining > 0 && remaining % 3 == 0)
            out += symbols.thousands;
    };
    auto emitIntegerPart = [&] {
        for (int i = 0; i < digitCount; ++i)
            emitDigit(i);
    };

    int integerSlot = 0;
    int decimalSlot = 0;
    bool afterPoint = false;
    for (const Token &t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Point:
            // A mask with no integer placeholders, such as ".00", prints the whole integer part
            // just before the point.
            if (s.integerPlaceholders == 0)
                emitIntegerPart();
            afterPoint = true;
            // The separator appears only when fraction digits follow, so "0.##" prints 3 as 3.
            if (!d.fraction.isEmpty())
                out += symbols.decimal;
            break;
        case Token::Digit:
        case Token::OptionalDigit:
            if (afterPoint) {
                if (decimalSlot < d.fraction.size())
                    out += d.fraction[decimalSlot];
                ++decimalSlot;
            } else {
                // offset is how many placeholders exceed the digits. When negative, the surplus
                // leading digits print at the first slot: "#0" with 1234 prints 1 and 2 there,
                // then slots 0 and 1 map to indexes 2 and 3. When positive, the first offset slots
                // print nothing.
                const int offset = s.integerPlaceholders - digitCount;
                if (integerSlot == 0 && offset < 0) {
                    for (int i = 0; i < -offset; ++i)
                        emitDigit(i);
                }
                const int index = integerSlot - offset;
                if (index >= 0 && index < digitCount)
                    emitDigit(index);
                ++integerSlot;
            }
            break;
        }
    }
    // A section with neither a point nor integer placeholders appends the integer part after its
    // literals.
    if (s.integerPlaceholders == 0 && !afterPoint)
        emitIntegerPart();
    return out;
}

// ------------------------------------------------------------ dates, times

DateTimeFormat::DateTimeFormat(const QString &mask)
{
    // An empty mask means "c", the short date plus the time when it is not midnight.
    const QString m = mask.isEmpty() ? u"c"_s : mask;
    bool lastWasHour = false;
    auto literal = [this](const QString &text) {
        if (!m_tokens.empty() && m_tokens.back().kind == Token::Literal)
            m_tokens.back().text += text;
        else
            m_tokens.push_back({Token::Literal, 0, text});
    };
    for (qsizetype i = 0; i < m.size();) {
        const QChar c = m[i];
        const QChar lower = c.toLower();
        qsizetype run = 1;
        // run counts the same letter in either case, so "dD" is a run of two.
        while (i + run < m.size() && m[i + run].toLower() == lower)
            ++run;
        const QStringView rest = QStringView(m).mid(i);

        if (c == u'"' || c == u'\'') {
            const qsizetype end = m.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? m.size() : end;
            literal(m.mid(i + 1, stop - i - 1));
            // stop + 1 skips the closing quote; an unclosed quote takes the rest of the mask as
            // literal text and ends the loop.
            i = stop + 1;
            continue;
        }
        // The AM/PM markers are matched before the letter cases, and any of them makes every hour
        // token in the mask print on the 12-hour clock, including those before it.
        if (rest.startsWith(u"am/pm"_s, Qt::CaseInsensitive) ||
            rest.startsWith(u"ampm"_s, Qt::CaseInsensitive) ||
            rest.startsWith(u"a/p"_s, Qt::CaseInsensitive)) {
            const qsizetype len = rest.startsWith(u"am/pm"_s, Qt::CaseInsensitive)  ? 5
                                  : rest.startsWith(u"ampm"_s, Qt::CaseInsensitive) ? 4
                                                                                    : 3;
            m_tokens.push_back({Token::AmPm, 0, m.mid(i, len)});
            m_twelveHour = true;
            i += len;
            continue;
        }
        switch (lower.unicode()) {
        case u'd':
            // One or two d's are the day number, three or four its name, five or more the short
            // date.
            if (run <= 2)
                m_tokens.push_back({Token::Day, int(run), {}});
            else if (run <= 4)
                m_tokens.push_back({Token::DayName, int(run), {}});
            else
                m_tokens.push_back({Token::ShortDate, 0, {}});
            i += run;
            lastWasHour = false;
            continue;
        case u'm':
            // m or mm after an h token is minutes, since only the letter cases clear lastWasHour,
            // so "hh:mm" and "h mm" both read minutes; otherwise m and mm are the month, and
            // longer runs its name, capped at width 4.
            if (lastWasHour && run <= 2)
                m_tokens.push_back({Token::Minute, int(run), {}});
            else if (run <= 2)
                m_tokens.push_back({Token::Month, int(run), {}});
            else
                m_tokens.push_back({Token::MonthName, int(std::min<qsizetype>(run, 4)), {}});
            i += run;
            lastWasHour = false;
            continue;
        case u'y':
            // One or two y's print two digits; three or more print four.
            m_tokens.push_back({Token::Year, run <= 2 ? 2 : 4, {}});
            i += run;
            lastWasHour = false;
            continue;
        case u'h':
            m_tokens.push_back({Token::Hour, int(std::min<qsizetype>(run, 2)), {}});
            i += run;
            lastWasHour = true;
            continue;
        case u'n':
            m_tokens.push_back({Token::Minute, int(std::min<qsizetype>(run, 2)), {}});
            i += run;
            lastWasHour = false;
            continue;
        case u's':
            m_tokens.push_back({Token::Second, int(std::min<qsizetype>(run, 2)), {}});
            i += run;
            lastWasHour = false;
            continue;
        case u'z':
            // z and zz print the milliseconds unpadded; three or more z's pad them to three
            // digits.
            m_tokens.push_back({Token::Millisecond, run >= 3 ? 3 : 1, {}});
            i += run;
            lastWasHour = false;
            continue;
        case u't':
            m_tokens.push_back({run >= 2 ? Token::LongTime : Token::ShortTime, 0, {}});
            // At most two t's are taken per token, so "ttt" is the long time followed by the short
            // time.
            i += std::min<qsizetype>(run, 2);
            lastWasHour = false;
            continue;
        case u'c':
            m_tokens.push_back({Token::DateAndTime, 0, {}});
            i += 1;
            lastWasHour = false;
            continue;
        case u'/':
            m_tokens.push_back({Token::DateSeparator, 0, {}});
            i += 1;
            continue;
        case u':':
            m_tokens.push_back({Token::TimeSeparator, 0, {}});
            i += 1;
            continue;
        default:
            literal(QString(c));
            i += 1;
            continue;
        }
    }
}

QString DateTimeFormat::format(const QDateTime &value, const FormatSymbols &symbols) const
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    // Day and month names are always Brazilian Portuguese, whatever symbols are passed.
    static const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    auto two = [](int v) -> QString { return QString::number(v).rightJustified(2, u'0'); };
    auto shortDate = [&]() -> QString {
        return two(date.day()) + symbols.dateSeparator + two(date.month()) + symbols.dateSeparator +
               QString::number(date.year()).rightJustified(4, u'0');
    };
    auto longTime = [&]() -> QString {
        return two(time.hour()) + symbols.timeSeparator + two(time.minute()) +
               symbols.timeSeparator + two(time.second());
    };

    QString out;
    for (const Token &t : m_tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::DateSeparator:
            out += symbols.dateSeparator;
            break;
        case Token::TimeSeparator:
            out += symbols.timeSeparator;
            break;
        case Token::Day:
            out += t.width == 2 ? two(date.day()) : QString::number(date.day());
            break;
        case Token::DayName:
            out += portuguese.dayName(date.dayOfWeek(),
                                      t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Token::ShortDate:
            out += shortDate();
            break;
        case Token::Month:
            out += t.width == 2 ? two(date.month()) : QString::number(date.month());
            break;
        case Token::MonthName:
            out += portuguese.monthName(date.month(),
                                        t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Token::Year:
            out += t.width == 2 ? two(date.year() % 100)
                                : QString::number(date.year()).rightJustified(4, u'0');
            break;
        case Token::Hour: {
            int h = time.hour();
            // On the 12-hour clock hour 0 prints as 12 and hour 13 as 1.
            if (m_twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += t.width == 2 ? two(h) : QString::number(h);
            break;
        }
        case Token::Minute:
            out += t.width == 2 ? two(time.minute()) : QString::number(time.minute());
            break;
        case Token::Second:
            out += t.width == 2 ? two(time.second()) : QString::number(time.second());
            break;
        case Token::Millisecond:
            out += t.width == 3 ? QString::number(time.msec()).rightJustified(3, u'0')
                                : QString::number(time.msec());
            break;
        case Token::AmPm: {
            const bool pm = time.hour() >= 12;
            const QString &p = t.text;
            // The letter printed comes from the mask itself, so "A/P" prints A or P and "a/p"
            // prints a or p.
            if (p.size() == 3) { // a/p, keeping the mask's case
                out += pm ? p[2] : p[0];
            } else {
                // The first letter's case decides: "AM/PM" prints AM or PM, "am/pm" prints am or
                // pm.
                const bool upper = p[0].isUpper();
                const QString word = pm ? u"pm"_s : u"am"_s;
                out += upper ? word.toUpper() : word;
            }
            break;
        }
        case Token::ShortTime:
            out += two(time.hour()) + symbols.timeSeparator + two(time.minute());
            break;
        case Token::LongTime:
            out += longTime();
            break;
        case Token::DateAndTime:
            out += shortDate();
            // The time is left out at exactly midnight, so a QDate formatted through "c" shows the
            // date alone.
            if (time != QTime(0, 0))
                out += u' ' + longTime();
            break;
        }
    }
    return out;
}

// ------------------------------------------------------------------ values

DisplayFormat::DisplayFormat(const QString &mask) : m_mask(mask), m_number(mask), m_dateTime(mask)
{
}

QString DisplayFormat::format(const QVariant &value, const FormatSymbols &symbols) const
{
    if (!value.isValid() || value.isNull())
        return {};
    // Floats always go through the number format; integers do too unless the mask is empty, in
    // which case they print as plain text without separators.
    switch (valueFieldType(value)) {
    case FieldType::Float:
        return m_number.format(value.toDouble(), symbols);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        if (m_mask.isEmpty())
            return value.toString();
        return m_number.format(value.toDouble(), symbols);
    default:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return m_dateTime.format(value.toDate().startOfDay(), symbols);
    case QMetaType::QDateTime:
        return m_dateTime.format(value.toDateTime(), symbols);
    case QMetaType::QTime:
        // A bare time gets the fixed date written here, so date tokens in the mask print that date
        // rather than nothing.
        return m_dateTime.format(QDateTime(QDate(1899, 12, 30), value.toTime()), symbols);
    case QMetaType::Bool:
        // Booleans print as the words True and False, not through the mask.
        return value.toBool() ? u"True"_s : u"False"_s;
    default:
        return value.toString();
    }
}

// Each call parses the mask again and uses the module's number separators.
QString formatFloat(const QString &mask, double value)
{
    return NumberFormat(mask).format(value, FormatSymbols::module());
}

QString formatDateTime(const QString &mask, const QDateTime &value)
{
    return DateTimeFormat(mask).format(value, FormatSymbols::module());
}

} // namespace korva
