/*
 * Keeps the previous, current and next rows of a cursor: open() reads the first row into the
 * look-ahead, and each advance() rotates the three buffers and reads one more.
 */
#include "engine/data/Pipeline.h"

namespace korva {

Pipeline::Pipeline(QString name, DataCursor *cursor) : m_name(std::move(name)), m_cursor(cursor) {}

void Pipeline::open()
{
    m_cursor->first();
    ++m_openCount;
    m_fields = m_cursor->fieldNames();
    m_index.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        // Names match regardless of case; with duplicate names the first column wins.
        const QString key = m_fields.at(i).toUpper();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
    m_previous.clear();
    m_current.clear();
    m_hasCurrent = false;
    m_next.clear();
    m_hasNext = false;
    if (!m_cursor->eof()) {
        readAhead();
    }
}

void Pipeline::readAhead()
{
    const int count = static_cast<int>(m_fields.size());
    m_next.resize(count);
    for (int i = 0; i < count; ++i)
        m_next[i] = m_cursor->value(i);
    m_hasNext = true;
}

void Pipeline::advance()
{
    if (!m_hasNext)
        return;
    m_previous.swap(m_current);
    m_current.swap(m_next);
    m_hasCurrent = true;
    m_hasNext = false;
    // The cursor moves before the callback, so the callback sees it one row past current.
    m_cursor->next();
    if (!m_cursor->eof())
        readAhead();
    if (m_afterScroll)
        m_afterScroll(*this);
}

int Pipeline::fieldIndex(const QString &field) const
{
    return m_index.value(field.toUpper(), -1);
}

} // namespace korva
