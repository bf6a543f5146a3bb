/*
 * Splits a source cursor ordered by a key column into runs of equal key values, read as separate
 * data sets in one pass over the source. The first nextSegment() opens the source and finds the
 * key column; eof() ends a segment at the first row whose key differs from the captured one.
 */
#include "engine/data/KeySegmentCursor.h"

#include "core/Errors.h"

namespace korva {

KeySegmentCursor::KeySegmentCursor(DataCursor &source, QString keyField)
    : m_source(source), m_keyField(std::move(keyField))
{
}

// Fields by name regardless of case, as the engine's pipelines find them
// (an engine may hand over the names in lower case).
int KeySegmentCursor::indexOf(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool KeySegmentCursor::nextSegment()
{
    if (!m_started) {
        m_started = true;
        m_source.first();
        m_fields = m_source.fieldNames();
        m_keyIndex = indexOf(m_keyField);
        if (m_keyIndex < 0)
            throw Error(tr("Campo \"%1\" não existe nos dados.").arg(m_keyField));
    } else {
        // eof() here is the segment's own, so unread rows are skipped only up to the next key.
        while (!eof())
            m_source.next();
    }
    if (m_source.eof())
        return false;
    m_key = m_source.value(m_keyIndex);
    m_firstRow.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        m_firstRow << m_source.value(i);
    return true;
}

QVariant KeySegmentCursor::firstRowValue(const QString &field) const
{
    return m_firstRow.value(indexOf(field));
}

void KeySegmentCursor::next()
{
    if (!eof())
        m_source.next();
}

bool KeySegmentCursor::eof() const
{
    return !m_started || m_source.eof() || m_source.value(m_keyIndex) != m_key;
}

} // namespace korva
