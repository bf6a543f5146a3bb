#pragma once

#include "reports/netbilling/NetBillingParameters.h"
#include "reports/shared/AnalyticSyntheticReports.h"

#include <QVariant>

#include <memory>

namespace korva {

class KeyedRowsCursor;

// The data side of the net billing report for driver commission: the three
// queries, the two layouts and the events that print them. The report window
// owns one and its print handler drives it; nothing here opens a window.
//
//  * QryRelatorioFaturamento feeds ppRelatorio (analytic, A4 landscape).
//    Q_Gratificacao reads the bonus lines of the period's trips before it,
//    and the sub-report prints the line of the trip of the row ppRelatorio
//    prints (not of the query's own row, which the report has already moved
//    one row further on), so no statement runs while the rows stream.
//  * qryRelatorioSintetico feeds ppRelarorioSintetico (synthetic, A4 portrait).
//  * v_total_gratificacao sums the bonus lines printed for the current driver
//    and is shown in both driver footers.
//  * A page that goes on with a driver's rows starts with his heading again,
//    marked "(continuação)" in the module's language.
class NetBillingReports : public AnalyticSyntheticReports
{
public:
    // The queries run on the database component of that name.
    explicit NetBillingReports(const QString &databaseName = QStringLiteral("Data_Base"));
    // The queries run on an explicit connection (tools, tests).
    explicit NetBillingReports(const QSqlDatabase &connection);
    ~NetBillingReports() override;

    Query &QryRelatorioFaturamento() { return query(Analytic); }
    Query &qryRelatorioSintetico() { return query(Synthetic); }
    Query &Q_Gratificacao() { return *m_bonus; }
    Report &ppRelatorio() { return report(Analytic); }
    Report &ppRelarorioSintetico() { return report(Synthetic); }

    // Closes the mode's query, binds the filters and opens it (the analytic
    // one after reading the bonus lines). False when it has no row. The
    // header label follows the parameters' "Documento Base".
    bool open(Mode mode, const NetBillingParameters &parameters);

    // One driver per page (analytic layout): the driver-name group starts a
    // new page and its "TOTAL" footer shows exactly when asked; the
    // driver-code footer keeps its designed content at a height of 0.
    void applyDriverPerPage(bool perDriver);

    // A statement per driver (one file per driver of the analytic report)
    // names its driver on the header's "Motorista:" line (NOME_MOTORISTA);
    // the whole report shows the driver filter there (DESC_MOTORISTA).
    void nameDriverInHeader(bool perDriverStatement);

    double v_total_gratificacao() const { return m_totalGratificacao; }
    void resetTotalGratificacao() { m_totalGratificacao = 0; }

    // Where the layouts are read from (compiled into the library).
    static QString analyticLayoutPath();
    static QString syntheticLayoutPath();

private:
    explicit NetBillingReports(QueryMaker makeQuery);
    void bindEvents();
    void readBonusLines(const NetBillingParameters &parameters);
    void setDocumentBaseLabel(Report &report, const QString &labelName);

    std::unique_ptr<Query> m_bonus;
    std::unique_ptr<KeyedRowsCursor> m_bonusLines; // Q_Gratificacao's rows by trip
    int m_documentBase = NetBillingParameters::ByCte;
    double m_totalGratificacao = 0;
};

} // namespace korva
