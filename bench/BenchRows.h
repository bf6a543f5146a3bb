#pragma once

#include "engine/data/DataCursor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows of the benchmark, made on the fly from the row number: no data
// set is held anywhere, so the engine's memory is all that is measured.
// 18 printed columns (dates, numbers, names, amounts) and a driver that
// changes every 500 rows.
class BenchRows : public korva::DataCursor
{
public:
    explicit BenchRows(int rows) : m_rows(rows) {}

    static QStringList columns();
    static QVariant value(int row, int column);
    // The text the bare loop prints for a cell (plain Qt conversions).
    static QString plainText(int row, int column);

    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_rows; }
    QStringList fieldNames() const override { return columns(); }
    QVariant value(int column) const override { return value(m_row, column); }

private:
    int m_rows;
    int m_row = 0;
};
