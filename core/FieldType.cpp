/*
 * Maps a result column or a single value to the module's FieldType: PostgreSQL columns by their
 * type OID, other drivers' columns and all values by their Qt meta type.
 */
#include "core/FieldType.h"

#include "core/PostgresTypes.h"

#include <QSqlField>

namespace korva {

namespace {

FieldType postgresFieldType(int oid)
{
    // Any OID not listed here reads as String, so a PostgreSQL column never comes out Unknown.
    switch (unsigned(oid)) {
    case pgtype::Bool:
        return FieldType::Boolean;
    case pgtype::Bytea:
        return FieldType::Blob;
    case pgtype::Int8:
        return FieldType::LargeInt;
    case pgtype::Int2:
        return FieldType::SmallInt;
    case pgtype::Int4:
    case pgtype::OidType:
        return FieldType::Integer;
    case pgtype::Float4:
    case pgtype::Float8:
    // Money and numeric are exact on the server but map to Float, the one type the enum keeps for
    // both floating point and exact numerics.
    case pgtype::Money:
    case pgtype::Numeric:
        return FieldType::Float;
    case pgtype::Date:
        return FieldType::Date;
    case pgtype::Time:
    case pgtype::TimeTz:
        return FieldType::Time;
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return FieldType::DateTime;
    default:
        return FieldType::String;
    }
}

FieldType metaFieldType(int typeId)
{
    // Unlike the PostgreSQL map, an unlisted meta type gives Unknown, which callers may refine
    // from the column's values.
    switch (typeId) {
    case QMetaType::Short:
    case QMetaType::UShort:
    // Character types count as SmallInt, so isNumeric() treats them as numbers.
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
    // Each name is read as Latin-1; a name given twice keeps the last type, as QHash::insert
    // replaces the earlier entry.
    for (const char *name : names)
        types.insert(QString::fromLatin1(name), type);
}

FieldType declaredFieldType(const QSqlField &field, bool postgres)
{
    // PostgreSQL columns go by the type OID that typeID() reports; every other driver by the
    // field's meta type.
    if (postgres)
        return postgresFieldType(field.typeID());
    return metaFieldType(field.metaType().id());
}

FieldType valueFieldType(const QVariant &value)
{
    // An invalid or null variant gives Unknown, so a null cell says nothing about its column's
    // type.
    if (!value.isValid() || value.isNull())
        return FieldType::Unknown;
    // SQLite hands every integer over as a 64-bit one, whatever the column
    // holds; a value alone says "integer", not its width.
    if (value.typeId() == QMetaType::LongLong)
        return FieldType::Integer;
    return metaFieldType(value.typeId());
}

} // namespace korva
