#pragma once

#include "reports/netbilling/NetBillingParameters.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace korva {

// The filters of the net billing report for driver commission, as the
// report window holds them (TF_RFaturamentoLiquidoComissaoMotorista::filters())
// or as a batch run gives them. A code of 0 means no restriction.
struct NetBillingFilters
{
    // "Documento Base" (rdgFiltroCTE): whose dates the period applies to.
    enum DocumentBase { CteDates = 0, TripDates = 1 };
    // "Filtro Data" (rdgFiltroData): which date the period applies to.
    enum DateField { Issue = 0, Departure = 1, ServiceProvision = 2, TripReturn = 3 };
    // "Modo" (rdgTipoRelatorio).
    enum Layout { Analytic = 0, Synthetic = 1 };

    // One code filter: the code (0 for none) as the box holds it, the box's
    // text, and the name label beside it ("<Todos>"/"<Todas>" for 0 or a
    // rejected code).
    struct Code
    {
        qint64 code = 0;
        QString text;
        QString name;
    };

    // Selected company code, 0 for all companies; null when none is selected
    // (the current company is not one the user may see).
    QVariant company;
    QString companyText; // "( 09) KORVA DEMONSTRAÇÃO ..."

    // Null dates when a box is empty; the texts as shown ("01/03/2026").
    QDate startDate;
    QDate endDate;
    QString startText;
    QString endText;

    Code customer;   // edtCliente
    Code trip;       // edtViagem
    Code cte;        // edtCTe (ID_CTE)
    Code assessment; // EdtApuracao (ID_APURACAO_GRATIFICACAO)
    Code driver;     // edtMotorista; driver.name is lblMotorista's caption
    Code vehicle;    // edtVeiculo

    int documentBase = CteDates; // item index of rdgFiltroCTE
    int dateField = Issue;       // item index of rdgFiltroData
    int layout = Analytic;       // item index of rdgTipoRelatorio
    bool printBonus = false;     // ckbImprimirBonus
    bool driverPerPage = false;  // ckbImprimirMotoristaPagina
};

// The report queries' parameters from the filters.
inline NetBillingParameters netBillingParameters(const NetBillingFilters &f)
{
    NetBillingParameters p;
    p.company = f.company.toLongLong();
    p.start = f.startDate;
    p.end = f.endDate;
    p.customer = f.customer.code;
    p.driver = f.driver.code;
    p.vehicle = f.vehicle.code;
    p.cte = f.cte.code;
    p.trip = f.trip.code;
    p.dateFilter = f.dateField;
    p.documentBase = f.documentBase;
    return p;
}

} // namespace korva
