#pragma once

#include <QVariantList>

#include <vector>

namespace korva {

// The break fields of a report's groups, outermost first, as columns of the
// data pipeline. The one rule for group breaks: between two rows, the
// outermost group whose key differs breaks, and every group inside it breaks
// with it.
class GroupKeys
{
public:
    void setColumns(std::vector<int> columns) { m_columns = std::move(columns); }
    int count() const { return static_cast<int>(m_columns.size()); }

    // Index of the outermost group that breaks between rows a and b, or
    // count() when they belong to the same innermost group.
    int firstBreak(const QVariantList &a, const QVariantList &b) const;

private:
    std::vector<int> m_columns;
};

} // namespace korva
