#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The search statements and exit-check look-ups of the net billing filters.
// Search statements take only validated values (dates, numbers), which they
// write themselves; the look-ups bind every value as a parameter. All run on
// "Data_Base"; database errors propagate. A `company` is the chosen one, or
// for 0 every company the connected user may see (core/CompanyCondition.h).
// The assessment and driver look-ups both windows use are in
// reports/shared/AssessmentDriverLookups.h.
namespace korva::netbilling {

// --- search statements for TF_PesquisaGlobal5::Open (column aliases are the grid titles)
QString customerSearch();
QString tripSearch();
// CT-es of `company` issued from `from` to `to`, both included.
QString cteSearch(const QDate &from, const QDate &to, qint64 company);
// Every employee, or those with a result in `assessment` when above 0.
QString driverSearch(qint64 assessment);
QString vehicleSearch();

// --- exit checks: the name label's text, or nothing when the code is refused
// (also a customer, driver or vehicle code beyond its 32-bit column)
std::optional<QString> customerName(qint64 code);
// "Emissão: dd/mm/yyyy - Entrega: dd/mm/yyyy" of a trip not cancelled.
std::optional<QString> tripDates(qint64 trip);
// "Série: S -  Chave: ID_CTE -  Tomador: NAME" of a CT-e of `company`.
std::optional<QString> cteLabel(qint64 cte, qint64 company);
// The first 30 characters of the vehicle's description.
std::optional<QString> vehicleDescription(qint64 code);

} // namespace korva::netbilling
