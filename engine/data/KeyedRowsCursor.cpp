/*
 * Reads every row of a source into per-column storage and serves the rows of one integer key at a
 * time. load() appends each stored row cell by cell and records a (key, row) pair, then
 * stable-sorts the pairs so rows sharing a key keep their read order; select() finds a key's range
 * by binary search, and first(), next() and value() walk that range, mapping each position to its
 * stored row.
 */
#include "engine/data/KeyedRowsCursor.h"

#include "core/Errors.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

qint64 keyOf(const QVariant &v)
{
    // Doubles round to the nearest whole number, halves away from zero: 41.5 and 41.6 both file
    // under 42.
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

bool keyLess(const std::pair<qint64, std::size_t> &a, const std::pair<qint64, std::size_t> &b)
{
    // Keys only: equal_range() ignores the probe's row and stable_sort() keeps equal keys in read
    // order.
    return a.first < b.first;
}

} // namespace

void KeyedRowsCursor::Column::append(const QVariant &v, std::size_t rowsBefore)
{
    const bool null = isNullValue(v);
    // The first non-null value picks the storage; the earlier rows were nulls kept as variants and
    // become zeros, their flags already in nulls. For null, null, then a qlonglong 5, the column
    // holds integers {0, 0, 5} and nulls {true, true, false}.
    if (!null && kind == Empty) {
        const int id = v.typeId();
        if (id == QMetaType::Double || id == QMetaType::LongLong) {
            kind = id == QMetaType::Double ? Doubles : Integers;
            type = v.metaType();
            variants.clear(); // only nulls so far
            if (kind == Doubles)
                doubles.assign(rowsBefore, 0);
            else
                integers.assign(rowsBefore, 0);
        } else {
            kind = Variants; // the nulls so far are kept as they came
        }
    } else if (!null && (kind == Doubles || kind == Integers) && v.metaType() != type) {
        // A value of another kind: from now on every value is kept as it came.
        std::vector<QVariant> all;
        // at() still reads the numbers, as kind changes only after the copy, and gives each
        // earlier null back as a null of the column's type.
        all.reserve(rowsBefore + 1);
        for (std::size_t r = 0; r < rowsBefore; ++r)
            all.push_back(at(r));
        variants = std::move(all);
        doubles = {};
        integers = {};
        kind = Variants;
    }
    nulls.push_back(null);
    switch (kind) {
    case Empty:
    case Variants:
        variants.push_back(v);
        break;
    case Doubles:
        doubles.push_back(null ? 0 : v.toDouble());
        break;
    case Integers:
        integers.push_back(null ? 0 : v.toLongLong());
        break;
    }
}

QVariant KeyedRowsCursor::Column::at(std::size_t row) const
{
    switch (kind) {
    case Doubles:
        return nulls[row] ? QVariant(type) : QVariant(doubles[row]);
    case Integers:
        return nulls[row] ? QVariant(type) : QVariant(qlonglong(integers[row]));
    case Empty:
    case Variants:
        break;
    }
    return variants[row];
}

void KeyedRowsCursor::clear()
{
    m_fields.clear();
    m_columns.clear();
    m_keys.clear();
    m_row = m_begin = m_end = 0;
}

void KeyedRowsCursor::load(DataCursor &source, const QString &keyColumn)
{
    clear();
    source.first();
    const QStringList fields = source.fieldNames();
    int key = -1;
    for (int i = 0; i < fields.size() && key < 0; ++i) {
        if (fields.at(i).compare(keyColumn, Qt::CaseInsensitive) == 0)
            key = i;
    }
    if (key < 0) {
        throw Error(QCoreApplication::translate("korva::KeyedRowsCursor",
                                                "O campo \"%1\" não existe nas linhas lidas.")
                        .arg(keyColumn));
    }
    m_fields = fields;
    m_columns.resize(std::size_t(fields.size()));
    std::size_t rows = 0;
    for (; !source.eof(); source.next()) {
        const QVariant keyValue = source.value(key);
        // Rows with a null key are not stored, so rows stays the index the next stored row gets.
        if (isNullValue(keyValue))
            continue;
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            m_columns[c].append(source.value(int(c)), rows);
        m_keys.emplace_back(keyOf(keyValue), rows);
        ++rows;
    }
    std::stable_sort(m_keys.begin(), m_keys.end(), keyLess);
    m_keys.shrink_to_fit();
    for (Column &c : m_columns) {
        c.doubles.shrink_to_fit();
        c.integers.shrink_to_fit();
        c.variants.shrink_to_fit();
        c.nulls.shrink_to_fit();
    }
}

void KeyedRowsCursor::select(const QVariant &key)
{
    m_begin = m_end = 0;
    if (!isNullValue(key)) {
        // Example: sorted pairs (3,1), (7,0), (7,2) and select(7) give begin 1 and end 3; a null
        // or absent key leaves an empty range, so eof() holds at once.
        const auto range = std::equal_range(m_keys.begin(), m_keys.end(),
                                            std::pair{keyOf(key), std::size_t(0)}, keyLess);
        m_begin = std::size_t(range.first - m_keys.begin());
        m_end = std::size_t(range.second - m_keys.begin());
    }
    m_row = m_begin;
}

void KeyedRowsCursor::first()
{
    m_row = m_begin;
}

void KeyedRowsCursor::next()
{
    if (m_row < m_end)
        ++m_row;
}

QVariant KeyedRowsCursor::value(int index) const
{
    if (eof() || index < 0 || std::size_t(index) >= m_columns.size())
        return {};
    return m_columns[std::size_t(index)].at(m_keys[m_row].second);
}

} // namespace korva
