#pragma once

#include "engine/data/DataCursor.h"

#include <QList>

namespace korva {

// Rows held in memory, for tests and for small data sets made in code. The
// rows may be replaced at any time (for instance by the handler that keeps a
// detail pipeline on its master's row); the cursor then starts over.
class MemoryCursor : public DataCursor
{
public:
    MemoryCursor() = default;
    MemoryCursor(QStringList fields, QList<QVariantList> rows);

    void setRows(QList<QVariantList> rows);
    const QList<QVariantList> &rows() const { return m_rows; }

    void first() override { m_index = 0; }
    void next() override;
    bool eof() const override { return m_index >= m_rows.size(); }
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(int index) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_index = 0;
};

} // namespace korva
