#pragma once

#include "core/Query.h"
#include "engine/data/QueryCursor.h"
#include "engine/generation/Report.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

// The test report of layouts/driver_billing.report.xml over a small SQLite
// database made for the test: three drivers, their trips and CT-es, a bonus
// row for some trips. The handlers do what a report form does: load the logo,
// keep the bonus query on the master's trip, total each driver's bonus.
class DriverBillingFixture
{
public:
    DriverBillingFixture();
    ~DriverBillingFixture();

    korva::Report &report() { return *m_report; }
    korva::Query &master() { return *m_master; }
    QSqlDatabase database() const;
    QString tempPath(const QString &name) const { return m_dir.filePath(name); }

    // Sum of a column over the rows matching a SQL condition, for checks made
    // independently of the engine.
    double sum(const QString &column, const QString &where = QStringLiteral("1 = 1")) const;
    int rowCount(const QString &where = QStringLiteral("1 = 1")) const;

    int logoLoads = 0;
    int beforePrintRuns = 0;
    int groupFooters = 0;
    int bonusQueries = 0; // the detail query, run for each master row

private:
    void createDatabase();
    void bindHandlers();

    QTemporaryDir m_dir;
    QString m_connection;
    std::unique_ptr<korva::Query> m_master;
    std::unique_ptr<korva::Query> m_bonus;
    std::unique_ptr<korva::QueryCursor> m_masterCursor;
    std::unique_ptr<korva::QueryCursor> m_bonusCursor;
    std::unique_ptr<korva::Report> m_report;
    double m_driverBonus = 0;
};
