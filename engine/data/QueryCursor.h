#pragma once

#include "engine/data/DataCursor.h"

namespace korva {

class Query;

// Feeds a korva::Query to the engine. The query stays the owner's: the form
// sets its statement and parameters and usually opens it first (to tell the
// user when there is nothing to print). first() opens it when closed, keeps
// it when it already stands on its first row, and runs it again otherwise.
class QueryCursor : public DataCursor
{
public:
    explicit QueryCursor(Query &query) : m_query(query) {}

    void first() override;
    void next() override;
    bool eof() const override;
    QStringList fieldNames() const override;
    QVariant value(int index) const override;

private:
    Query &m_query;
};

} // namespace korva
