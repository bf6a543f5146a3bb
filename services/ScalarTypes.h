#pragma once

#include <QString>
#include <QVariant>

namespace korva::services {

// The XML Schema types values are written and read as, by local name.
namespace ScalarTypes {

inline constexpr QLatin1String kAnyType("anyType");
inline constexpr QLatin1String kString("string");

bool isScalar(const QString &type);

// The type a value is written as when the contract does not state one.
// Empty for values that are not scalars (lists, data objects, null).
QString typeOf(const QVariant &value);

// The value's text in the XML type; throws ServiceError naming `where` when
// the value does not fit the type.
QString format(const QVariant &value, const QString &type, const QString &where);

// The value of an element's text read as the XML type.
QVariant parse(const QString &text, const QString &type, const QString &where);

} // namespace ScalarTypes
} // namespace korva::services
