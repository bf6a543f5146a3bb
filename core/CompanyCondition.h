#pragma once

#include <QString>

namespace korva {

// The company condition of every statement that takes a company code: rows
// of the companies the connected user may see (KORVA.PERMISSAO_EMPRESA), all
// of them for code 0, else only the chosen one. A user without any grant
// sees no row; code 0 never means "every company of the database".
//
// `column` is the row's company column (with its alias); `code` is the
// chosen code as a parameter (":CODIGO_EMPRESA") or as a number the caller
// wrote from a validated value. The permission function runs once per
// company, not once per row: the companies come from an uncorrelated
// subquery, which both engines evaluate once (a list on SQLite, a hashed
// subplan on PostgreSQL), and the period indexes carry the company column,
// so the test costs no table read.
QString companyCondition(const QString &column, const QString &code);

} // namespace korva
