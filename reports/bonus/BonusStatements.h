#pragma once

#include "core/FieldType.h"

#include <QString>

// The statements of the gross-billing bonus report. Each is one text for both
// database engines, with every value bound (BonusParameters names them).
//
// Every counted CT-e row repeats the stored gross billing and bonus of its
// driver result; both statements keep them on one row per stored result
// (LINHA 1 within ID_APURACAO_GRATIFICAMOTORISTA), so each stored amount
// counts exactly once in any sum, whatever the vehicles' categories and
// however many assessments of a driver the period holds.
namespace korva::bonus {

// qryRelatorio: one row per counted CT-e, with QUEBRA, LINHA,
// VLR_GRATIFICACAO, FATURAMENTO_BRUTO_GERAL and FATURAMENTO_MOTORISTA.
QString analyticStatement();

// qryRelatorioSintetico: one row per assessment, driver, vehicle goal
// category and plate, with the neighbour columns the layout reads.
QString syntheticStatement();

// The types of every column of the two statements above: PostgreSQL's own
// types, declared so that SQLite gives each column the same type in every
// row (the rows go to workbooks; see Query::setColumnTypes).
ColumnTypes analyticColumnTypes();
ColumnTypes syntheticColumnTypes();

} // namespace korva::bonus
