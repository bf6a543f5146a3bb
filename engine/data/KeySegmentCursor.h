#pragma once

#include "engine/data/DataCursor.h"

#include <QCoreApplication>

namespace korva {

// The rows of a cursor ordered by a key column, one key value at a time: a
// report run over this cursor sees only the rows of the current key, and
// nextSegment() moves on to the next value. The source is read once, in
// order, whatever the number of segments.
class KeySegmentCursor : public DataCursor
{
    Q_DECLARE_TR_FUNCTIONS(korva::KeySegmentCursor)

public:
    KeySegmentCursor(DataCursor &source, QString keyField);

    // Starts the first segment (the source from its first row), then each
    // following one; false when no row is left. A segment not read to its
    // end is skipped.
    bool nextSegment();
    const QVariant &key() const { return m_key; }
    // A column of the segment's first row (by name, in any case).
    QVariant firstRowValue(const QString &field) const;

    // The segment's rows; first() keeps the segment's position (a run reads
    // its rows once).
    void first() override {}
    void next() override;
    bool eof() const override;
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(int index) const override { return m_source.value(index); }

private:
    int indexOf(const QString &field) const;

    DataCursor &m_source;
    QString m_keyField;
    QStringList m_fields;
    int m_keyIndex = -1;
    bool m_started = false;
    QVariant m_key;
    QVariantList m_firstRow;
};

} // namespace korva
