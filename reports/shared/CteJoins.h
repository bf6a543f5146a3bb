#pragma once

#include <QString>

namespace korva {

// Choices about a CT-e that the driver billing statements and look-ups
// share, so that every one picks the same payer and the same vehicle.

// The payer of the CT-e aliased `cte`: the one entity that TOMADOR_PAPEL
// names, joined as ENT_TOM.
QString payerEntityJoin(const QString &cte = QStringLiteral("CTE"));

// The CT-e's vehicle link: the one with a tractor unit (rolling type '03')
// first, then any other, ties broken by the link id. A scalar subquery on
// the CT-e aliased CTE giving the chosen link's `column` (a column of
// KORVA_FIS.CTE_VEICULO).
QString chosenVehicleLink(const QString &column);

} // namespace korva
