#pragma once

#include "reports/bonus/BonusParameters.h"

#include <QImage>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace korva {

class Query;
class QueryCursor;
class Report;

// The data side of the gross-billing bonus report: its two queries, its two
// layouts and the events that print them. The bonus form owns one; the batch
// command and the tests use one directly. Nothing here opens a window.
//
//  * qryRelatorio feeds ppRelatorio (analytic, A4 landscape);
//  * qryRelatorioSintetico feeds ppRelarorioSintetico (synthetic, A4
//    portrait), whose detail rows show the driver, the bonus cell and the
//    driver's subtotal by the neighbour columns of the query.
class BonusReports
{
public:
    enum Mode { Analytic = 0, Synthetic = 1 }; // item index of "Modo"

    // The queries run on the database component of that name.
    explicit BonusReports(const QString &databaseName = QStringLiteral("Data_Base"));
    // The queries run on an explicit connection (tools, tests).
    explicit BonusReports(const QSqlDatabase &connection);
    ~BonusReports();
    BonusReports(const BonusReports &) = delete;
    BonusReports &operator=(const BonusReports &) = delete;

    Query &qryRelatorio() { return *m_analytic; }
    Query &qryRelatorioSintetico() { return *m_synthetic; }
    Report &ppRelatorio() { return *m_ppRelatorio; }
    Report &ppRelarorioSintetico() { return *m_ppSintetico; }
    Query &query(Mode mode) { return mode == Analytic ? *m_analytic : *m_synthetic; }
    Report &report(Mode mode) { return mode == Analytic ? *m_ppRelatorio : *m_ppSintetico; }

    // Where the company logo comes from (the session's LogotipoEmpresa); it
    // is asked at most once per layout for the life of this object. A null
    // image, or an exception, leaves the logo empty and is not reported.
    void setLogoSource(std::function<QImage()> source) { m_logoSource = std::move(source); }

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
    void createQueries(const std::function<std::unique_ptr<Query>()> &make);
    void bindEvents();
    void loadLogoOnce(Report &report, const QString &imageName);

    std::unique_ptr<Query> m_analytic;
    std::unique_ptr<Query> m_synthetic;
    std::unique_ptr<QueryCursor> m_analyticCursor;
    std::unique_ptr<QueryCursor> m_syntheticCursor;
    std::unique_ptr<Report> m_ppRelatorio;
    std::unique_ptr<Report> m_ppSintetico;
    std::function<QImage()> m_logoSource;
};

} // namespace korva
