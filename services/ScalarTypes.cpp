/*
 * Converts between QVariant values and the text of XML scalar types, chosen by type name. format
 * picks the conversion from the declared type, or from the value's own Qt type when the type is
 * anyType or empty. parse goes the other way, reading trimmed text. Both throw a ServiceError
 * naming the place (where) when a value does not fit. Integers pass through toInteger, which also
 * serves integral decimal values.
 */
#include "services/ScalarTypes.h"

#include "services/ServiceError.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace korva::services::ScalarTypes {

namespace {

constexpr QLatin1String kBoolean("boolean");
constexpr QLatin1String kInt("int");
constexpr QLatin1String kLong("long");
constexpr QLatin1String kDouble("double");
constexpr QLatin1String kDecimal("decimal");
constexpr QLatin1String kDateTime("dateTime");
constexpr QLatin1String kDate("date");
constexpr QLatin1String kBase64("base64Binary");

[[noreturn]] void doesNotFit(const QString &text, const QString &type, const QString &where)
{
    throw ServiceError(
        QStringLiteral("%1: \"%2\" não é um valor do tipo %3.").arg(where, text, type));
}

bool isDecimalText(const QString &text)
{
    // Optional sign, digits with an optional fraction, or a fraction alone: '12', '-3.' and '.5'
    // match; '1e3', '' and '1,5' do not.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return decimal.match(text).hasMatch();
}

// Re-expressing the value at its own offset keeps the instant but makes the ISO text carry the
// offset; milliseconds appear only when nonzero.
QString formatDateTime(const QDateTime &value)
{
    // Always with the offset, so the service never has to guess the zone.
    const QDateTime withOffset = value.toOffsetFromUtc(value.offsetFromUtc());
    return withOffset.toString(withOffset.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

// Strings are trimmed and read in base 10; other types use QVariant's conversion. A double must be
// whole (2.0 passes, 2.5 fails), and a bool is refused even though it converts. Example:
// 3000000000 fits long but fails for int because it exceeds INT_MAX.
qlonglong toInteger(const QVariant &value, const QString &type, const QString &where)
{
    bool ok = false;
    const qlonglong number = value.typeId() == QMetaType::QString
                                 ? value.toString().trimmed().toLongLong(&ok, 10)
                                 : value.toLongLong(&ok);
    const bool isDouble = value.typeId() == QMetaType::Double;
    if (!ok || (isDouble && value.toDouble() != double(number)) ||
        value.typeId() == QMetaType::Bool)
        doesNotFit(value.toString(), type, where);
    if (type == kInt && (number < INT_MIN || number > INT_MAX))
        doesNotFit(value.toString(), type, where);
    return number;
}

} // namespace

bool isScalar(const QString &type)
{
    static const QStringList all = {kAnyType, kString,  kBoolean,  kInt,  kLong,
                                    kDouble,  kDecimal, kDateTime, kDate, kBase64};
    return all.contains(type);
}

// An empty result means the Qt type has no XML counterpart; unsigned int maps to long because its
// range exceeds int.
QString typeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return kString;
    case QMetaType::Bool:
        return kBoolean;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return kInt;
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
        return kLong;
    case QMetaType::Double:
    case QMetaType::Float:
        return kDouble;
    case QMetaType::QDateTime:
        return kDateTime;
    case QMetaType::QDate:
        return kDate;
    case QMetaType::QByteArray:
        return kBase64;
    default:
        return {};
    }
}

QString format(const QVariant &value, const QString &type, const QString &where)
{
    // Recurses once with the value's own type; typeOf never yields anyType or a non-empty unknown,
    // so the recursion ends.
    if (type == kAnyType || type.isEmpty()) {
        const QString own = typeOf(value);
        if (own.isEmpty())
            throw ServiceError(
                QStringLiteral("%1: valor sem tipo XML (%2).").arg(where, value.typeName()));
        return format(value, own, where);
    }
    if (type == kString)
        return value.toString();
    if (type == kBoolean) {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        const QString text = value.toString();
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return text;
        doesNotFit(text, type, where);
    }
    if (type == kInt || type == kLong)
        return QString::number(toInteger(value, type, where));
    if (type == kDouble) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || value.typeId() == QMetaType::Bool)
            doesNotFit(value.toString(), type, where);
        // Shortest digits that read back to the same double, e.g. 0.1 gives '0.1' rather than a
        // long expansion.
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    if (type == kDecimal) {
        // Decimal values travel as text so no binary rounding touches them.
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        // Non-string values must be whole integers, e.g. 42 becomes '42'.
        const QString text = value.typeId() == QMetaType::QString
                                 ? value.toString().trimmed()
                                 : QString::number(toInteger(value, type, where));
        if (!isDecimalText(text))
            doesNotFit(text, type, where);
        return text;
    }
    if (type == kDateTime) {
        if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
            doesNotFit(value.toString(), type, where);
        return formatDateTime(value.toDateTime());
    }
    if (type == kDate) {
        if (value.typeId() != QMetaType::QDate || !value.toDate().isValid())
            doesNotFit(value.toString(), type, where);
        return value.toDate().toString(Qt::ISODate);
    }
    if (type == kBase64) {
        if (value.typeId() != QMetaType::QByteArray)
            doesNotFit(value.toString(), type, where);
        return QString::fromLatin1(value.toByteArray().toBase64());
    }
    throw ServiceError(QStringLiteral("%1: tipo XML desconhecido %2.").arg(where, type));
}

QVariant parse(const QString &text, const QString &type, const QString &where)
{
    // These types keep the text untouched, whitespace included; all others parse the trimmed text.
    if (type == kString || type == kAnyType || type.isEmpty())
        return text;
    const QString trimmed = text.trimmed();
    bool ok = false;
    // Reads the four forms true, false, 1 and 0, while format writes only true or false.
    if (type == kBoolean) {
        if (trimmed == QLatin1String("true") || trimmed == QLatin1String("1"))
            return true;
        if (trimmed == QLatin1String("false") || trimmed == QLatin1String("0"))
            return false;
        doesNotFit(text, type, where);
    }
    if (type == kInt) {
        const int number = trimmed.toInt(&ok, 10);
        if (ok)
            return number;
        doesNotFit(text, type, where);
    }
    if (type == kLong) {
        const qlonglong number = trimmed.toLongLong(&ok, 10);
        if (ok)
            return number;
        doesNotFit(text, type, where);
    }
    if (type == kDouble) {
        const double number = trimmed.toDouble(&ok);
        if (ok)
            return number;
        doesNotFit(text, type, where);
    }
    if (type == kDecimal) {
        if (isDecimalText(trimmed))
            return trimmed;
        doesNotFit(text, type, where);
    }
    if (type == kDateTime) {
        // Text without an offset is read as local time.
        const QDateTime value = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        if (value.isValid())
            return value;
        doesNotFit(text, type, where);
    }
    if (type == kDate) {
        // Only the first ten characters count, so a zone suffix such as 'Z' or '+02:00' after the
        // date is dropped.
        const QDate value = QDate::fromString(trimmed.left(10), Qt::ISODate);
        if (value.isValid())
            return value;
        doesNotFit(text, type, where);
    }
    if (type == kBase64) {
        // Services break long base64 text into lines.
        QByteArray compact = trimmed.toLatin1();
        compact.replace('\n', QByteArray()).replace('\r', QByteArray()).replace(' ', QByteArray());
        // Aborting on errors makes leftover characters the line above does not strip, such as
        // tabs, fail instead of being skipped.
        const auto decoded =
            QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return *decoded;
        doesNotFit(text, type, where);
    }
    throw ServiceError(QStringLiteral("%1: tipo XML desconhecido %2.").arg(where, type));
}

} // namespace korva::services::ScalarTypes
