#pragma once

#include <QString>

// The statements of the net billing report for driver commission. Each is one
// text for both database engines, with every value bound (see
// NetBillingParameters for the names and bindNetBillingParameters()).
namespace korva::netbilling {

// QryRelatorioFaturamento: one row per CT-e (and differing trip link) that
// counts for a driver's commission, with the driver's totals, effective
// percentage and the header's description columns.
QString analyticStatement();

// qryRelatorioSintetico: one row per company and driver.
QString syntheticStatement();

// Q_Gratificacao: the bonus line of one trip (parameter ID_CTE_VIAGEM), only
// when its average bonus is above 0.
QString tripBonusStatement();

} // namespace korva::netbilling
