#pragma once

#include <QtGlobal>

#include <limits>

namespace korva {

// Codes of customers (CODIGO_ENTIDADE), employees and drivers
// (CODIGO_FUNCIONARIO), vehicles (CODIGO_EQUIPAMENTO) and companies are 32-bit
// integer columns of the product database; ids of CT-es, trips and
// assessments are 64-bit. A code beyond its column's range names no record:
// look-ups and reports take it for an unknown code rather than send it to a
// database that refuses it ("integer out of range" on PostgreSQL).
constexpr bool fitsCodeColumn(qint64 code)
{
    return code >= std::numeric_limits<qint32>::min() && code <= std::numeric_limits<qint32>::max();
}

} // namespace korva
