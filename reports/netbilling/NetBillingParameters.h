#pragma once

#include <QDate>
#include <QtGlobal>

namespace korva {

class Query;

// The values the net-billing report queries are run with, read from the
// window's filters (or from the batch command's options). Every code is 0
// for "no restriction".
struct NetBillingParameters
{
    enum DocumentBase { ByCte = 0, ByTrip = 1 };                           // "Documento Base"
    enum DateFilter { Issue = 0, Departure = 1, Service = 2, Return = 3 }; // "Filtro Data"

    qint64 company = 0;       // CODIGO_EMPRESA
    QDate start;              // DATA_INICIO
    QDate end;                // DATA_FIM
    qint64 customer = 0;      // CODIGO_CLIENTE
    qint64 driver = 0;        // CODIGO_MOTORISTA
    qint64 vehicle = 0;       // CODIGO_VEICULO
    qint64 cte = 0;           // ID_CTE
    qint64 trip = 0;          // ID_CTE_VIAGEM
    int dateFilter = Issue;   // FILTRO_DATA_EMISSAO: item index of "Filtro Data"
    int documentBase = ByCte; // FILTRO_DATA_CTE: item index of "Documento Base"
};

// Sets every parameter of an analytic or synthetic report query (the query
// is closed first, as setting a statement's values on an open query would
// not take effect).
void bindNetBillingParameters(Query &query, const NetBillingParameters &parameters);

} // namespace korva
