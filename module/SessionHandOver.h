#pragma once

#include <QString>

namespace korva {

// Reads and consumes the host's hand-over rows (korva.korva_session, names
// beginning with "*BDE*", in n_value order) on "Data_Base" and returns the
// parameter list they make, one "NAME=value" line each, every line ended by
// CR LF. The rows are deleted: a second read finds nothing until the host
// writes them again. They are the connection's own rows (handOverDdl in
// database/Schema.cpp): another connection's never come in.
QString LeParametrosSessao();

// The parameter-list lines of a LeParametrosSessao text.
QStringList parameterLines(const QString &text);

} // namespace korva
