#pragma once

#include "core/FieldType.h"

#include <QImage>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace korva {

class Query;
class QueryCursor;
class Report;

// A report printed in an analytic or a synthetic layout, each fed by its own
// query through the layout's pipeline, with the company logo loaded once per
// layout. The driver billing reports build on it and add their own queries
// and events; nothing here opens a window.
class AnalyticSyntheticReports
{
public:
    enum Mode { Analytic = 0, Synthetic = 1 }; // item index of "Modo"

    virtual ~AnalyticSyntheticReports();
    AnalyticSyntheticReports(const AnalyticSyntheticReports &) = delete;
    AnalyticSyntheticReports &operator=(const AnalyticSyntheticReports &) = delete;

    Query &query(Mode mode) { return mode == Analytic ? *m_analytic : *m_synthetic; }
    Report &report(Mode mode) { return mode == Analytic ? *m_analyticReport : *m_syntheticReport; }

    // Where the company logo comes from (the session's LogotipoEmpresa); it
    // is asked at most once per layout for the life of this object. A null
    // image, or an exception, leaves the logo empty and is not reported.
    void setLogoSource(std::function<QImage()> source) { m_logoSource = std::move(source); }

protected:
    // Makes a query on the report's connection.
    using QueryMaker = std::function<std::unique_ptr<Query>()>;
    // On the database component of that name.
    static QueryMaker onDatabase(const QString &databaseName);
    // On an explicit connection (tools, tests).
    static QueryMaker onConnection(const QSqlDatabase &connection);

    struct ModeLayout
    {
        QString statement;
        ColumnTypes columnTypes;
        QString layoutPath;
        QString pipeline;
    };
    AnalyticSyntheticReports(QueryMaker makeQuery, const ModeLayout &analytic,
                             const ModeLayout &synthetic);

    // A further query on the same connection, for a sub-report.
    std::unique_ptr<Query> makeQuery() const;
    void loadLogoOnce(Report &report, const QString &imageName);

private:
    QueryMaker m_makeQuery;
    std::unique_ptr<Query> m_analytic;
    std::unique_ptr<Query> m_synthetic;
    std::unique_ptr<QueryCursor> m_analyticCursor;
    std::unique_ptr<QueryCursor> m_syntheticCursor;
    std::unique_ptr<Report> m_analyticReport;
    std::unique_ptr<Report> m_syntheticReport;
    std::function<QImage()> m_logoSource;
};

} // namespace korva
