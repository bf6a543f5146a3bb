#pragma once

#include "core/Errors.h"

namespace korva {

// A layout file that cannot be used: says which file, where in it (1-based
// line and column; 0 when the file itself could not be read) and what is wrong.
class LayoutError : public Error
{
public:
    LayoutError(QString file, int line, int column, QString description);

    const QString &file() const { return m_file; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    const QString &description() const { return m_description; }

private:
    QString m_file;
    int m_line;
    int m_column;
    QString m_description;
};

} // namespace korva
