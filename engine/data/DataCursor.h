#pragma once

#include <QStringList>
#include <QVariant>

namespace korva {

// The engine's only view of data: a forward cursor over rows with named
// columns. The engine never sees SQL; QueryCursor adapts the module's query
// class and MemoryCursor serves rows held in memory.
class DataCursor
{
public:
    virtual ~DataCursor() = default;

    // Puts the cursor on the first row (opening or re-running its source as
    // needed). eof() is true at once when there is no row.
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Column names, valid after first().
    virtual QStringList fieldNames() const = 0;
    // Value of a column of the current row, by position in fieldNames().
    virtual QVariant value(int index) const = 0;
};

} // namespace korva
