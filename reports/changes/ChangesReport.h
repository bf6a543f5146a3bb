#pragma once

#include "engine/output/OutputResult.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

namespace korva {

class OutputSet;
struct MonthChanges;
struct NetBillingFilters;

// The changes since a month was paid as a short printed report of the
// engine ("Diferenças desde o pagamento", layouts/reports/ppDiferencas):
// the filters, each driver whose figures changed with his paid and current
// totals and his CT-e rows under him, and the totals. Texts follow the
// module's language.
class ChangesReport
{
    Q_DECLARE_TR_FUNCTIONS(korva::ChangesReport)

public:
    // filterLines: up to five lines that say what the month was made with.
    // Given a set, the file is one of its files, moved into place when the
    // caller commits it.
    static OutputResult writePdf(const MonthChanges &changes, const QStringList &filterLines,
                                 const QString &path, OutputSet *outputs = nullptr,
                                 const QDateTime &printTime = {});

    // The header's lines for a month made with `filters` and paid with the
    // workbook `paidFile`.
    static QStringList filterLines(const NetBillingFilters &filters, const QString &paidFile);
    // One line: how many drivers changed and the total commission difference.
    static QString summaryLine(const MonthChanges &changes);

    static QString layoutPath();
};

} // namespace korva
