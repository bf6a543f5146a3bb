/*
 * Builds the message "file:line:column: description", or "file: description" when the line is zero
 * or less, and keeps each part for callers.
 */
#include "engine/layout/LayoutError.h"

namespace korva {

namespace {
QString composeMessage(const QString &file, int line, int column, const QString &description)
{
    if (line <= 0)
        return file + QStringLiteral(": ") + description;
    return QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(column).arg(description);
}
} // namespace

LayoutError::LayoutError(QString file, int line, int column, QString description)
    : Error(composeMessage(file, line, column, description)), m_file(std::move(file)), m_line(line),
      m_column(column), m_description(std::move(description))
{
}

} // namespace korva
