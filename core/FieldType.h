#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <initializer_list>

class QSqlField;

namespace korva {

// The type of a result column, as the module's windows and exports tell
// columns apart (a money column is a Float, a small integer is not an
// Integer). See Field::fieldType() for how each engine's columns map.
enum class FieldType {
    Unknown,
    String,
    SmallInt, // 16-bit integer
    Integer,  // 32-bit integer
    LargeInt, // 64-bit integer
    Float,    // floating point and exact numerics (money, weights, percentages)
    Date,
    DateTime,
    Time,
    Boolean,
    Blob,
};

// Declared types of a statement's result columns, by name (see
// Query::setColumnTypes).
using ColumnTypes = QHash<QString, FieldType>;

// Adds `type` for each of `names` (a statement's declarations read as a table).
void declareColumns(ColumnTypes &types, FieldType type, std::initializer_list<const char *> names);

// The column's type as the driver declares it. PostgreSQL columns map by
// their type (int2, int4, numeric, date, ...); SQLite columns by the type
// their table declares (INTEGER, REAL, ...), and expressions by the storage
// class of their first value. SQLite keeps dates as text, so a String or
// Unknown SQLite column is refined row by row from its values.
FieldType declaredFieldType(const QSqlField &field, bool postgres);

// The type a value shows by its class (QDate → Date, double → Float, ...);
// Unknown for a null value.
FieldType valueFieldType(const QVariant &value);

// Integers of every width and floating point: the values grids align to the
// right and formats print as numbers.
inline bool isNumeric(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer ||
           type == FieldType::LargeInt || type == FieldType::Float;
}

inline bool isNumber(const QVariant &value)
{
    return isNumeric(valueFieldType(value));
}

} // namespace korva
