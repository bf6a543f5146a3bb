#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The assessment and driver look-ups both driver billing windows use: an
// assessment is offered within the period and the company, and names its own
// drivers. Search statements take only validated values, which they write
// themselves; the look-ups bind every value. All run on "Data_Base";
// database errors propagate. A `company` of 0 means every company the
// connected user may see (core/CompanyCondition.h).
namespace korva::lookups {

// Search statement for TF_PesquisaGlobal5::Open (column aliases are the grid
// titles): assessments of `company` lying inside the period, with driver
// results.
QString assessmentSearch(const QDate &from, const QDate &to, qint64 company);

// "dd/mm/yyyy à dd/mm/yyyy" of an assessment the assessment search offers
// (null dates find nothing).
std::optional<QString> assessmentPeriod(qint64 assessment, const QDate &from, const QDate &to,
                                        qint64 company);

// An employee; one with a result in `assessment` when that is above 0 (also
// nothing for a code beyond its 32-bit column).
std::optional<QString> driverName(qint64 code, qint64 assessment);

} // namespace korva::lookups
