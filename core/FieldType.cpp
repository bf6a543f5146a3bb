#include "core/FieldType.h"

#include <QSqlField>

namespace korva {

namespace {

// PostgreSQL type identifiers (pg_type.oid), fixed by the server's catalogue.
enum PostgresType : int {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    MoneyOid = 790,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    TimeTzOid = 1266,
    NumericOid = 1700,
};

FieldType postgresFieldType(int oid)
{
    switch (oid) {
    case BoolOid:
        return FieldType::Boolean;
    case ByteaOid:
        return FieldType::Blob;
    case Int8Oid:
        return FieldType::LargeInt;
    case Int2Oid:
        return FieldType::SmallInt;
    case Int4Oid:
    case OidOid:
        return FieldType::Integer;
    case Float4Oid:
    case Float8Oid:
    case MoneyOid:
    case NumericOid:
        return FieldType::Float;
    case DateOid:
        return FieldType::Date;
    case TimeOid:
    case TimeTzOid:
        return FieldType::Time;
    case TimestampOid:
    case TimestampTzOid:
        return FieldType::DateTime;
    default:
        return FieldType::String;
    }
}

FieldType metaFieldType(int typeId)
{
    switch (typeId) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return FieldType::SmallInt;
    case QMetaType::Int:
    case QMetaType::UInt:
        return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QTime:
        return FieldType::Time;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::QString:
        return FieldType::String;
    default:
        return FieldType::Unknown;
    }
}

} // namespace

void declareColumns(ColumnTypes &types, FieldType type, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        types.insert(QString::fromLatin1(name), type);
}

FieldType declaredFieldType(const QSqlField &field, bool postgres)
{
    if (postgres)
        return postgresFieldType(field.typeID());
    return metaFieldType(field.metaType().id());
}

FieldType valueFieldType(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return FieldType::Unknown;
    // SQLite hands every integer over as a 64-bit one, whatever the column
    // holds; a value alone says "integer", not its width.
    if (value.typeId() == QMetaType::LongLong)
        return FieldType::Integer;
    return metaFieldType(value.typeId());
}

} // namespace korva
