#pragma once

#include <QString>

// TO_CHAR and TO_DATE as the product's statements use them, for SQLite,
// which has neither. Output matches PostgreSQL's own functions character for
// character, so one statement gives the same text on both engines.
//
// Supported formats:
//  * dates: DD, MM, YYYY, YY, HH24, HH/HH12, MI, SS; other characters and
//    "quoted text" are copied;
//  * numbers: an optional FM prefix, digits 9 and 0, one decimal point
//    ('.' or D); a blank sign place leads unless FM is given, e.g.
//    5 with '09' gives " 05" and -5 gives "-05"; too many digits give '#'.
namespace korva::db {

// A decimal number in text ("-12.5", "3"), formatted with a numeric mask.
bool formatNumber(const QString &decimal, const QString &format, QString *out, QString *error);
// An ISO date or timestamp text ("2026-03-01", "2026-03-01 13:05:00").
bool formatDateTime(const QString &iso, const QString &format, QString *out, QString *error);
// Parses text with a date mask; gives ISO 'YYYY-MM-DD'.
bool parseDate(const QString &text, const QString &format, QString *isoOut, QString *error);
// Shortest decimal text that reads back as the same double ("5.675").
QString shortestDecimal(double value);
// True for 'YYYY-MM-DD' optionally followed by a time of day.
bool looksLikeIsoDate(const QString &text);

} // namespace korva::db
