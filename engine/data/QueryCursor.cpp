/*
 * Forwards each cursor call to the owner's query; a closed query reads as having no rows.
 */
#include "engine/data/QueryCursor.h"

#include "core/Query.h"

namespace korva {

void QueryCursor::first()
{
    // An open query on record 1, or with no rows, is kept as it is.
    if (!m_query.isActive())
        m_query.open();
    else if (!m_query.isEmpty() && m_query.recordNumber() != 1)
        m_query.first();
}

void QueryCursor::next()
{
    m_query.next();
}

bool QueryCursor::eof() const
{
    return !m_query.isActive() || m_query.eof();
}

QStringList QueryCursor::fieldNames() const
{
    return m_query.fieldNames();
}

QVariant QueryCursor::value(int index) const
{
    return m_query.field(index).value();
}

} // namespace korva
