/*
 * Builds the analytic and synthetic queries, their cursors and their report layouts from one query
 * maker, and loads a layout's logo on demand. The build order matters: each cursor reads a query,
 * and each report keeps a pointer to a cursor owned here.
 */
#include "reports/shared/AnalyticSyntheticReports.h"

#include "core/Query.h"
#include "engine/data/QueryCursor.h"
#include "engine/generation/Report.h"

namespace korva {

AnalyticSyntheticReports::QueryMaker
AnalyticSyntheticReports::onDatabase(const QString &databaseName)
{
    // The name is captured by value, so each call makes a fresh query on that database.
    return [databaseName] { return std::make_unique<Query>(databaseName); };
}

AnalyticSyntheticReports::QueryMaker
AnalyticSyntheticReports::onConnection(const QSqlDatabase &connection)
{
    return [connection] { return std::make_unique<Query>(connection); };
}

AnalyticSyntheticReports::AnalyticSyntheticReports(QueryMaker makeQuery, const ModeLayout &analytic,
                                                   const ModeLayout &synthetic)
    : m_makeQuery(std::move(makeQuery))
{
    m_analytic = m_makeQuery();
    m_analytic->setSql(analytic.statement);
    m_analytic->setColumnTypes(analytic.columnTypes);
    m_synthetic = m_makeQuery();
    m_synthetic->setSql(synthetic.statement);
    m_synthetic->setColumnTypes(synthetic.columnTypes);
    // The cursors are made only after both queries have their SQL and column types.
    m_analyticCursor = std::make_unique<QueryCursor>(*m_analytic);
    m_syntheticCursor = std::make_unique<QueryCursor>(*m_synthetic);

    m_analyticReport = std::make_unique<Report>(Report::fromFile(analytic.layoutPath));
    m_analyticReport->setCursor(analytic.pipeline, m_analyticCursor.get());
    m_syntheticReport = std::make_unique<Report>(Report::fromFile(synthetic.layoutPath));
    m_syntheticReport->setCursor(synthetic.pipeline, m_syntheticCursor.get());
}

// Members are destroyed in reverse order of declaration: reports first, then cursors, then
// queries, so no report outlives its cursor.
AnalyticSyntheticReports::~AnalyticSyntheticReports() = default;

std::unique_ptr<Query> AnalyticSyntheticReports::makeQuery() const
{
    return m_makeQuery();
}

void AnalyticSyntheticReports::loadLogoOnce(Report &report, const QString &imageName)
{
    Component &logo = report.component(imageName);
    // A tag other than 0 marks a logo as already tried. It is set before the source is asked, so a
    // failure or null image is not retried.
    if (!logo.visible || logo.tag != 0)
        return;
    logo.tag = 1;
    if (!m_logoSource)
        return;
    try {
        const QImage image = m_logoSource();
        if (!image.isNull())
            logo.image = image;
    } catch (...) {
        // A report prints without its logo rather than not at all.
    }
}

} // namespace korva
