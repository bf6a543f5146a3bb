#pragma once

#include "reports/bonus/BonusParameters.h"
#include "reports/shared/AnalyticSyntheticReports.h"

namespace korva {

// The data side of the gross-billing bonus report: its two queries, its two
// layouts and the events that print them. The bonus form owns one; the batch
// command and the tests use one directly. Nothing here opens a window.
//
//  * qryRelatorio feeds ppRelatorio (analytic, A4 landscape);
//  * qryRelatorioSintetico feeds ppRelarorioSintetico (synthetic, A4
//    portrait), whose detail rows show the driver, the bonus cell and the
//    driver's subtotal by the neighbour columns of the query.
class BonusReports : public AnalyticSyntheticReports
{
public:
    // The queries run on the database component of that name.
    explicit BonusReports(const QString &databaseName = QStringLiteral("Data_Base"));
    // The queries run on an explicit connection (tools, tests).
    explicit BonusReports(const QSqlDatabase &connection);

    Query &qryRelatorio() { return query(Analytic); }
    Query &qryRelatorioSintetico() { return query(Synthetic); }
    Report &ppRelatorio() { return report(Analytic); }
    Report &ppRelarorioSintetico() { return report(Synthetic); }

    // Closes the mode's query, binds the filters and opens it. False when it
    // has no row.
    bool open(Mode mode, const BonusParameters &parameters);

    // The four header texts of a layout: company, period, assessment, driver.
    struct HeaderTexts
    {
        QString company;
        QString period;
        QString assessment;
        QString driver;
    };
    void setHeaderTexts(Mode mode, const HeaderTexts &texts);

    // The layout's first group (assessment and driver in the analytic
    // layout, assessment in the synthetic one): each group on a new page, or
    // no new page and each group kept together where it fits.
    void setGroupPerPage(Mode mode, bool perPage);

    // Where the layouts are read from (compiled into the library).
    static QString analyticLayoutPath();
    static QString syntheticLayoutPath();

private:
    explicit BonusReports(QueryMaker makeQuery);
    void bindEvents();
};

} // namespace korva
