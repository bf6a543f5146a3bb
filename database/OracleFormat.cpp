/*
 * Formats numbers and dates as text, and reads dates, following the product's format masks. A
 * number arrives as decimal text: parseMask splits its mask, roundDecimal rounds the digit
 * strings, and formatNumber lays them out, so no binary floating point enters the rounding. Dates
 * travel as ISO text, checked by looksLikeIsoDate and parseIso. Each public function reports
 * failure by returning false with a message in error rather than by throwing.
 */
#include "database/OracleFormat.h"

#include <QDate>

#include <charconv>

namespace korva::db {

namespace {

struct NumberMask
{
    bool fillMode = false; // FM: no padding
    QString intPart;       // '9' and '0'
    bool hasPoint = false;
    QString fracPart;
};

// For example, "FM999.00" gives fillMode, intPart "999", a point and fracPart "00". The point may
// be '.' or 'D' in either case, and only once; any other character, or a mask with no digit
// places, is an error.
bool parseMask(const QString &format, NumberMask *mask, QString *error)
{
    QString f = format;
    if (f.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        mask->fillMode = true;
        f = f.mid(2);
    }
    for (QChar c : f) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            (mask->hasPoint ? mask->fracPart : mask->intPart) += c;
        } else if ((c == QLatin1Char('.') || c.toUpper() == QLatin1Char('D')) && !mask->hasPoint) {
            mask->hasPoint = true;
        } else {
            *error = QStringLiteral("formato numérico não suportado: \"%1\"").arg(format);
            return false;
        }
    }
    if (mask->intPart.isEmpty() && mask->fracPart.isEmpty()) {
        *error = QStringLiteral("formato numérico não suportado: \"%1\"").arg(format);
        return false;
    }
    return true;
}

// Rounds the digit strings half away from zero to `places` decimals.
void roundDecimal(QString *intDigits, QString *fracDigits, int places)
{
    // Too few digits are padded with zeros: "5" at 2 places becomes "50".
    if (fracDigits->size() <= places) {
        *fracDigits = fracDigits->leftJustified(places, QLatin1Char('0'));
        return;
    }
    // Works on the joined digits so a carry crosses the point. For 99.96 at 1 place: "999" rounds
    // up to "000", a '1' is prepended giving "1000", which splits into int "100" and frac "0".
    const bool up = fracDigits->at(places) >= QLatin1Char('5');
    QString all = *intDigits + fracDigits->left(places);
    if (up) {
        int i = int(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[i] == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    *fracDigits = all.right(places);
    *intDigits = all.left(all.size() - places);
}

struct DateParts
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool parseIso(const QString &s, DateParts *p)
{
    if (!looksLikeIsoDate(s))
        return false;
    // Fields are read at fixed offsets. The time is read only from texts of 19 or more characters
    // and stays zero otherwise. QDate then rejects impossible days such as the 30th of February.
    p->year = s.mid(0, 4).toInt();
    p->month = s.mid(5, 2).toInt();
    p->day = s.mid(8, 2).toInt();
    if (s.size() >= 19) {
        p->hour = s.mid(11, 2).toInt();
        p->minute = s.mid(14, 2).toInt();
        p->second = s.mid(17, 2).toInt();
    }
    return QDate(p->year, p->month, p->day).isValid();
}

bool startsWithToken(const QString &format, qsizetype i, const char *token)
{
    // mid() clips at the end of the mask, so a token longer than the remaining text never matches.
    return format.mid(i, qsizetype(qstrlen(token)))
               .compare(QLatin1String(token), Qt::CaseInsensitive) == 0;
}

QString pad(int value, int width)
{
    // Pads with leading zeros, e.g. pad(7, 2) gives "07". A wider value is not cut: pad(12345, 4)
    // gives "12345".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString shortestDecimal(double value)
{
    // std::to_chars with no precision writes the shortest digits that read back to the same
    // double, e.g. 0.1 gives "0.1". The buffer is large enough for any double in fixed notation.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value, 'f', 15);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

bool looksLikeIsoDate(const QString &s)
{
    // Accepts exactly 10 characters, or 19 and more with ' ' or 'T' at position 10. Only the form
    // is checked, not the ranges, and characters past position 18 are ignored.
    if (s.size() != 10 && s.size() < 19)
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!s[i].isDigit())
            return false;
    }
    if (s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-'))
        return false;
    if (s.size() == 10)
        return true;
    if (s[10] != QLatin1Char(' ') && s[10] != QLatin1Char('T'))
        return false;
    for (int i : {11, 12, 14, 15, 17, 18}) {
        if (!s[i].isDigit())
            return false;
    }
    return s[13] == QLatin1Char(':') && s[16] == QLatin1Char(':');
}

bool formatNumber(const QString &decimal, const QString &format, QString *out, QString *error)
{
    NumberMask mask;
    if (!parseMask(format, &mask, error))
        return false;

    QString text = decimal.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1Char('+'))) {
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString intDigits = point < 0 ? text : text.left(point);
    QString fracDigits = point < 0 ? QString() : text.mid(point + 1);
    const QString allDigits = intDigits + fracDigits;
    for (QChar c : allDigits) {
        if (!c.isDigit()) {
            *error = QStringLiteral("valor numérico inválido: \"%1\"").arg(decimal);
            return false;
        }
    }
    // Trace of -1234.5 with "999999.99": rounds to "1234" and "50", pads the body to "  1234.50",
    // then the minus replaces the blank before the first digit, giving "  -1234.50".
    roundDecimal(&intDigits, &fracDigits, int(mask.fracPart.size()));
    while (intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    // A value that rounds to zero prints without a minus, e.g. -0.004 under "9.99".
    bool zero = intDigits.isEmpty();
    for (QChar c : fracDigits)
        zero = zero && c == QLatin1Char('0');
    // With a point in the mask, a zero integer part stays empty: 0.5 under "9.99" gives "  .50",
    // but under "0.99" gives " 0.50".
    if (intDigits.isEmpty() && !mask.hasPoint)
        intDigits = QStringLiteral("0");

    const qsizetype n = mask.intPart.size();
    QString body;
    if (intDigits.size() > n) {
        // The value does not fit: every digit place shows '#'.
        body = QString(n, QLatin1Char('#'));
        if (mask.hasPoint)
            body += QLatin1Char('.') + QString(mask.fracPart.size(), QLatin1Char('#'));
        *out = mask.fillMode ? body : QLatin1Char(' ') + body;
        return true;
    }
    // Places from the mask's first '0' onward are zero-filled and earlier ones are blank: 5 under
    // "9099" gives body " 005".
    qsizetype firstZero = mask.intPart.indexOf(QLatin1Char('0'));
    if (firstZero < 0)
        firstZero = n;
    for (qsizetype p = 0; p < n; ++p) {
        const qsizetype d = p - (n - intDigits.size());
        if (d >= 0)
            body += intDigits[d];
        else
            body += p >= firstZero ? QLatin1Char('0') : QLatin1Char(' ');
    }
    QString frac = fracDigits;
    if (mask.hasPoint) {
        if (mask.fillMode) {
            // FM drops the trailing zeros that stand on '9' places.
            qsizetype keep = frac.size();
            while (keep > 0 && mask.fracPart[keep - 1] == QLatin1Char('9') &&
                   frac[keep - 1] == QLatin1Char('0'))
                --keep;
            frac.truncate(keep);
        }
        body += QLatin1Char('.') + frac;
    }

    // The leading blank reserves a sign position, so k is at least 1 and the minus always has a
    // place before the first non-blank.
    QString result = QLatin1Char(' ') + body;
    if (negative && !zero) {
        qsizetype k = 0;
        while (k < result.size() && result[k] == QLatin1Char(' '))
            ++k;
        result[k - 1] = QLatin1Char('-');
    }
    if (mask.fillMode)
        result = result.trimmed();
    *out = result;
    return true;
}

bool formatDateTime(const QString &iso, const QString &format, QString *out, QString *error)
{
    DateParts p;
    if (!parseIso(iso, &p)) {
        *error = QStringLiteral("data inválida: \"%1\"").arg(iso);
        return false;
    }
    QString r;
    // Text inside double quotes is copied literally, and an unclosed quote runs to the end. Longer
    // tokens are tested before their prefixes (YYYY before YY, HH24 before HH12 and HH), and any
    // other character is copied as it is.
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            r += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
        } else if (startsWithToken(format, i, "YYYY")) {
            r += pad(p.year, 4);
            i += 4;
        } else if (startsWithToken(format, i, "YY")) {
            r += pad(p.year % 100, 2);
            i += 2;
        } else if (startsWithToken(format, i, "HH24")) {
            r += pad(p.hour, 2);
            i += 4;
        } else if (startsWithToken(format, i, "HH12") || startsWithToken(format, i, "HH")) {
            // 12-hour clock: hour 0 shows 12 and hour 13 shows 01.
            const int h = p.hour % 12 == 0 ? 12 : p.hour % 12;
            r += pad(h, 2);
            i += startsWithToken(format, i, "HH12") ? 4 : 2;
        } else if (startsWithToken(format, i, "MI")) {
            r += pad(p.minute, 2);
            i += 2;
        } else if (startsWithToken(format, i, "MM")) {
            r += pad(p.month, 2);
            i += 2;
        } else if (startsWithToken(format, i, "DD")) {
            r += pad(p.day, 2);
            i += 2;
        } else if (startsWithToken(format, i, "SS")) {
            r += pad(p.second, 2);
            i += 2;
        } else {
            r += format[i];
            ++i;
        }
    }
    *out = r;
    return true;
}

bool parseDate(const QString &text, const QString &format, QString *isoOut, QString *error)
{
    // Fields missing from the mask keep their default of 1, so a mask with no YYYY yields year 1.
    int day = 1, month = 1, year = 1;
    qsizetype pos = 0;
    // Skips blanks, then reads up to maxDigits digits, so a one-digit day followed by '/' reads as
    // that digit. No digit at all is an error that quotes the text found there.
    auto readNumber = [&](int maxDigits, const char *field, int *value) {
        while (pos < text.size() && text[pos] == QLatin1Char(' '))
            ++pos;
        qsizetype start = pos;
        while (pos < text.size() && pos - start < maxDigits && text[pos].isDigit())
            ++pos;
        if (pos == start) {
            *error = QStringLiteral("valor inválido \"%1\" para \"%2\"")
                         .arg(text.mid(start, maxDigits), QLatin1String(field));
            return false;
        }
        *value = text.mid(start, pos - start).toInt();
        return true;
    };
    for (qsizetype i = 0; i < format.size();) {
        if (startsWithToken(format, i, "YYYY")) {
            if (!readNumber(4, "YYYY", &year))
                return false;
            i += 4;
        } else if (startsWithToken(format, i, "MM")) {
            if (!readNumber(2, "MM", &month))
                return false;
            i += 2;
        } else if (startsWithToken(format, i, "DD")) {
            if (!readNumber(2, "DD", &day))
                return false;
            i += 2;
        } else {
            // A separator of the mask matches one non-digit of the text.
            if (pos < text.size() && !text[pos].isDigit())
                ++pos;
            ++i;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid()) {
        *error = QStringLiteral("data fora do intervalo válido: \"%1\"").arg(text);
        return false;
    }
    *isoOut = date.toString(Qt::ISODate);
    return true;
}

} // namespace korva::db
