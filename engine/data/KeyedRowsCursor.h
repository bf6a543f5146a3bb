#pragma once

#include "engine/data/DataCursor.h"

#include <QMetaType>

#include <utility>
#include <vector>

namespace korva {

// Rows read ahead from another cursor and served one key at a time: a
// sub-report whose rows follow its master's row reads them all once, before
// the master's rows stream, instead of running its statement for every
// master row. select() chooses the key whose rows first() starts over; the
// key is a whole number (an id).
//
// The rows are kept by column, each as numbers where all its values are
// numbers of one kind, so many small rows cost a few bytes a cell.
class KeyedRowsCursor : public DataCursor
{
public:
    // Reads every row of `source` from its first one and files it under its
    // value of `keyColumn` (rows with a null key are left out). Throws
    // Error when the source has no such column.
    void load(DataCursor &source, const QString &keyColumn);
    void clear();
    qsizetype rowCount() const { return qsizetype(m_keys.size()); }

    // The rows first() serves from now on: those filed under `key`.
    void select(const QVariant &key);

    void first() override;
    void next() override;
    bool eof() const override { return m_row >= m_end; }
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(int index) const override;

private:
    // One column's values in row order, by the kind they all share.
    struct Column
    {
        enum Kind { Empty, Doubles, Integers, Variants };
        Kind kind = Empty;
        QMetaType type;                 // of the values kept as numbers
        std::vector<double> doubles;    // Kind Doubles
        std::vector<qint64> integers;   // Kind Integers
        std::vector<QVariant> variants; // Kind Variants, or every value so far
        std::vector<bool> nulls;

        void append(const QVariant &v, std::size_t rowsBefore);
        QVariant at(std::size_t row) const;
    };

    QStringList m_fields;
    std::vector<Column> m_columns;
    std::vector<std::pair<qint64, std::size_t>> m_keys; // (key, row), sorted by key
    std::size_t m_row = 0;                              // index into m_keys
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

} // namespace korva
