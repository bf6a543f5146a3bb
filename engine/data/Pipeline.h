#pragma once

#include "engine/data/DataCursor.h"

#include <QHash>

#include <functional>

namespace korva {

// The engine's side of a data cursor: the row being printed (current), the
// row before it and the row after it (read ahead, so the engine knows that a
// row closes its groups before the group footers print). Only these three
// rows are held; nothing else of the data set is copied.
//
// The owner's code follows the pipeline, not the cursor: the after-scroll
// callback runs each time `current` changes, with the cursor already one row
// further on.
class Pipeline
{
public:
    Pipeline(QString name, DataCursor *cursor);

    const QString &name() const { return m_name; }
    // Goes up on every open(), so cached column positions know to look again.
    int openCount() const { return m_openCount; }
    DataCursor *cursor() const { return m_cursor; }

    // Starts over at the first row; no row is current until advance().
    void open();
    bool hasNext() const { return m_hasNext; }
    bool hasCurrent() const { return m_hasCurrent; }
    // Makes the next row current and reads the one after it.
    void advance();

    int fieldIndex(const QString &field) const; // -1 when the cursor has no such column
    const QStringList &fieldNames() const { return m_fields; }
    const QVariantList &current() const { return m_current; }
    const QVariantList &previous() const { return m_previous; }
    const QVariantList &next() const { return m_next; }
    QVariant value(int index) const
    {
        return index >= 0 && index < m_current.size() ? m_current.at(index) : QVariant();
    }
    QVariant value(const QString &field) const { return value(fieldIndex(field)); }

    void setAfterScroll(std::function<void(Pipeline &)> handler)
    {
        m_afterScroll = std::move(handler);
    }

private:
    void readAhead();

    QString m_name;
    DataCursor *m_cursor;
    QStringList m_fields;
    QHash<QString, int> m_index; // upper-case name -> column
    QVariantList m_previous;
    QVariantList m_current;
    QVariantList m_next;
    bool m_hasCurrent = false;
    bool m_hasNext = false;
    int m_openCount = 0;
    std::function<void(Pipeline &)> m_afterScroll;
};

} // namespace korva
