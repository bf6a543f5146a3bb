#pragma once

#include <QDate>
#include <QtGlobal>

namespace korva {

class Query;

// The values the bonus report queries are run with: the bonus form's own
// filters, or the net billing form's when it prints the bonus report after
// its own. Every code is 0 for "no restriction".
struct BonusParameters
{
    qint64 company = 0;    // CODIGO_EMPRESA
    QDate start;           // DATA_INICIO
    QDate end;             // DATA_FIM
    qint64 driver = 0;     // CODIGO_MOTORISTA
    qint64 assessment = 0; // APURACAO_GRATIFICACAO
};

// Closes the query and sets every parameter of a bonus report query.
void bindBonusParameters(Query &query, const BonusParameters &parameters);

} // namespace korva
