#pragma once

#include "reports/netbilling/NetBillingFilters.h"

#include <QList>
#include <QMap>
#include <QString>

#include <utility>

namespace korva {

class CommissionMonthReader;

// What a report workbook records about itself in its custom document
// properties, so that it can be compared with the month later: which report
// made it, the filters it was made with, each driver's bonus total and a
// digest (SHA-256) of those properties and of the rows the comparison reads.
// The digest tells a workbook whose rows or filters were edited after it was
// written; it is a check against changes, not a signature (anyone with the
// program can write a new one).
namespace monthstamp {

using Properties = QList<std::pair<QString, QString>>;

// All KORVA_ properties but the digest, sorted by name.
Properties properties(const NetBillingFilters &filters, const QMap<qint64, qint64> &bonuses);
// The properties with the digest of `rows` (the rows the workbook holds) added.
Properties sealed(const Properties &recorded, const CommissionMonthReader &rows);

// True when the properties come from a report workbook of this kind.
bool isReportWorkbook(const QMap<QString, QString> &properties);
// The filters recorded; false with the property at fault.
bool readFilters(const QMap<QString, QString> &properties, NetBillingFilters *filters,
                 QString *error);
// The bonus totals recorded (driver -> cents); false with the property at fault.
bool readBonuses(const QMap<QString, QString> &properties, QMap<qint64, qint64> *bonuses,
                 QString *error);
// True when the digest recorded matches the properties and `rows`.
bool matches(const QMap<QString, QString> &properties, const CommissionMonthReader &rows);

} // namespace monthstamp

} // namespace korva
