#include "core/CompanyCondition.h"

namespace korva {

QString companyCondition(const QString &column, const QString &code)
{
    // "IS TRUE" keeps PostgreSQL from turning the test into a join: it cannot
    // estimate the permission function, takes the companies for one row and
    // puts them outside, so the whole period ran once per company. As a
    // hashed subplan the companies are read once and each row is a probe.
    return QStringLiteral("(%1 IN (SELECT PE.CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA PE"
                          " WHERE (%2 = 0 OR PE.CODIGO_EMPRESA = %2)"
                          " AND KORVA.PERMISSAO_EMPRESA(PE.CODIGO_EMPRESA) = 1)) IS TRUE")
        .arg(column, code);
}

} // namespace korva
