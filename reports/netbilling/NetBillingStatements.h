#pragma once

#include "core/FieldType.h"
#include "core/PostgresSettingsScope.h"

#include <QString>

// The statements of the net billing report for driver commission. Each is one
// text for both database engines, with every value bound (see
// NetBillingParameters for the names and bindNetBillingParameters()).
namespace korva::netbilling {

// QryRelatorioFaturamento: one row per CT-e (and differing trip link) that
// counts for a driver's commission, with the driver's totals, effective
// percentage and the header's description columns.
QString analyticStatement();

// qryRelatorioSintetico: one row per company and driver. Each of the
// driver's trips adds its net billing and average bonus once, so the bonus
// equals the sum of the driver's bonus lines in the analytic layout.
QString syntheticStatement();

// The types of every column of the two statements above: PostgreSQL's own
// types, declared so that SQLite gives each column the same type in every
// row (the rows go to workbooks; see Query::setColumnTypes).
ColumnTypes analyticColumnTypes();
ColumnTypes syntheticColumnTypes();

// What PostgreSQL plans the two statements above with. They read one period
// through the date indexes and then look up each CT-e's links, trip, vehicle
// and driver by key, so their cost follows the period's rows. With tens of
// thousands of CT-es in the period, PostgreSQL's cost model prefers reading
// the whole link tables into hash tables instead, and the same month then
// costs more on a larger database; without hash and merge joins it keeps
// the per-row lookups.
PostgresSettingsScope::Settings rowSetPostgresSettings();

// The bonus line of one trip (parameter ID_CTE_VIAGEM), only when its
// average bonus is above 0.
QString tripBonusStatement();

// Q_Gratificacao: the bonus line of every trip the period's rows can reach,
// only when its average bonus is above 0 (at most one line a trip), read
// once before the report's rows; takes the parameters of the two statements
// above. The analytic report prints the line of each row's trip from it, so
// the sub-report needs no statement while the rows stream.
QString periodBonusStatement();

} // namespace korva::netbilling
