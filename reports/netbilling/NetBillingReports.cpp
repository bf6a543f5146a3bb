/*
 * Builds the analytic and synthetic report pairs through AnalyticSyntheticReports and adds a bonus
 * query. Before the analytic query opens, the bonus query's rows are read into a KeyedRowsCursor
 * keyed by trip. The events registered in bindEvents then select the bonus line for each printed
 * row, add it to a running total, write that total into both driver footers and clear it
 * afterwards. The caller calls open first, then applyDriverPerPage, then prints the report.
 */
#include "reports/netbilling/NetBillingReports.h"

#include "core/CodeColumns.h"
#include "core/Query.h"
#include "engine/data/KeyedRowsCursor.h"
#include "engine/data/QueryCursor.h"
#include "engine/format/DisplayFormat.h"
#include "engine/generation/Report.h"
#include "reports/netbilling/NetBillingStatements.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace korva {

namespace {

// These are the pipeline names the layouts and the events refer to. The bonus pipeline is fed from
// m_bonusLines rather than from a query.
const QString analyticPipeline = QStringLiteral("pplRelatorio");
const QString bonusPipeline = QStringLiteral("ppDBGratificacao");
const QString syntheticPipeline = QStringLiteral("pplRelatorioSintetico");

// The designed height of the "TOTAL" footer, in the layout's inches.
constexpr double driverTotalFooterHeight = 0.2187;

} // namespace

// Both public constructors only choose how queries are made and then delegate to the private one.
NetBillingReports::NetBillingReports(const QString &databaseName)
    : NetBillingReports(onDatabase(databaseName))
{
}

NetBillingReports::NetBillingReports(const QSqlDatabase &connection)
    : NetBillingReports(onConnection(connection))
{
}

// m_bonus relies on the base class having already stored the query maker, which holds because the
// base is built before the members.
NetBillingReports::NetBillingReports(QueryMaker makeQuery)
    : AnalyticSyntheticReports(std::move(makeQuery),
                               {netbilling::analyticStatement(), netbilling::analyticColumnTypes(),
                                analyticLayoutPath(), analyticPipeline},
                               {netbilling::syntheticStatement(),
                                netbilling::syntheticColumnTypes(), syntheticLayoutPath(),
                                syntheticPipeline}),
      m_bonus(this->makeQuery()), m_bonusLines(std::make_unique<KeyedRowsCursor>())
{
    // Every row-set query runs with hash and merge joins turned off, as rowSetPostgresSettings
    // gives them.
    for (const Mode mode : {Analytic, Synthetic})
        query(mode).setPostgresSettings(netbilling::rowSetPostgresSettings());
    m_bonus->setSql(netbilling::periodBonusStatement());
    m_bonus->setPostgresSettings(netbilling::rowSetPostgresSettings());
    // The sub-report reads the cursor, so printing a row never runs a statement.
    ppRelatorio().setCursor(bonusPipeline, m_bonusLines.get());
    bindEvents();
}

NetBillingReports::~NetBillingReports() = default;

QString NetBillingReports::analyticLayoutPath()
{
    return QStringLiteral(":/layouts/reports/ppRelatorio.report.xml");
}

QString NetBillingReports::syntheticLayoutPath()
{
    return QStringLiteral(":/layouts/reports/ppRelarorioSintetico.report.xml");
}

bool NetBillingReports::open(Mode mode, const NetBillingParameters &parameters)
{
    Query &q = query(mode);
    // Binding closes the query, so the early return below leaves it closed and not showing the
    // previous run's rows.
    bindNetBillingParameters(q, parameters);
    // This is kept for the BeforePrint events, which set the header label at print time.
    m_documentBase = parameters.documentBase;
    // Cleared on every open, so a synthetic run or a rejected code leaves no lines from an earlier
    // analytic run.
    m_bonusLines->clear();
    // A code beyond its column names no record: no rows, as for any unknown
    // code, without a statement that PostgreSQL would refuse.
    for (const qint64 code :
         {parameters.company, parameters.customer, parameters.driver, parameters.vehicle})
        if (!fitsCodeColumn(code)) {
            q.close();
            return false;
        }
    // Only the analytic layout prints bonus lines.
    if (mode == Analytic)
        readBonusLines(parameters);
    q.open();
    return !q.isEmpty();
}

void NetBillingReports::readBonusLines(const NetBillingParameters &parameters)
{
    bindNetBillingParameters(*m_bonus, parameters);
    // The bonus query is closed even if loading throws; the cursor keeps its own copy of the rows.
    const auto closeBonus = qScopeGuard([this] { m_bonus->close(); });
    QueryCursor lines(*m_bonus);
    m_bonusLines->load(lines, QStringLiteral("ID_CTE_VIAGEM"));
}

void NetBillingReports::applyDriverPerPage(bool perDriver)
{
    ppRelatorio().group(QStringLiteral("ppGroup2")).newPage = perDriver;
    Band &driverTotal = ppRelatorio().band(QStringLiteral("ppGroupFooterBand2"));
    driverTotal.visible = perDriver;
    // A hidden footer gets height 0 so it leaves no gap.
    driverTotal.height = perDriver ? driverTotalFooterHeight : 0;
    ppRelatorio().band(QStringLiteral("ppGroupFooterBand1")).height = 0;
}

void NetBillingReports::nameDriverInHeader(bool perDriverStatement)
{
    ppRelatorio().component(QStringLiteral("ppDBDescMotorista")).field =
        perDriverStatement ? QStringLiteral("NOME_MOTORISTA") : QStringLiteral("DESC_MOTORISTA");
}

void NetBillingReports::setDocumentBaseLabel(Report &report, const QString &labelName)
{
    // Any value other than ByCte reads as Viagem.
    report.component(labelName).text = m_documentBase == NetBillingParameters::ByCte
                                           ? QStringLiteral("Documento Base igual CTE")
                                           : QStringLiteral("Documento Base igual Viagem");
}

void NetBillingReports::bindEvents()
{
    ppRelatorio().on(QStringLiteral("ppRelatorioBeforePrint"), [this](ReportContext &) {
        // The logo is loaded once per layout and not again on later prints.
        loadLogoOnce(ppRelatorio(), QStringLiteral("ppLogoEmpresa"));
        setDocumentBaseLabel(ppRelatorio(), QStringLiteral("ppLblFiltrarDataCteViagem2"));
    });
    ppRelarorioSintetico().on(QStringLiteral("ppRelarorioSinteticoBeforePrint"),
                              [this](ReportContext &) {
                                  loadLogoOnce(ppRelarorioSintetico(), QStringLiteral("ppLogo"));
                                  setDocumentBaseLabel(ppRelarorioSintetico(),
                                                       QStringLiteral("ppLblFiltrarDataCteViagem"));
                              });

    ppRelatorio().on(QStringLiteral("ppGroupHeaderBand2BeforePrint"), [](ReportContext &ctx) {
        Component &mark = ctx.component(QStringLiteral("ppLblContinuacao"));
        // The "(continuação)" mark shows only when the engine reprints a driver's heading on a new
        // page.
        mark.visible = ctx.isHeaderReprint();
        mark.text = QCoreApplication::translate("korva::NetBillingReports", "(continuação)");
    });

    // The bonus line follows the trip of the row being printed, from the
    // lines read before the rows (the sub-report starts over on it each time
    // it prints).
    ppRelatorio().on(
        QStringLiteral("QryRelatorioFaturamentoAfterScroll"), [this](ReportContext &ctx) {
            // The trip comes from the pipeline's current row, which is the row being printed, not
            // the query's own row.
            m_bonusLines->select(ctx.value(analyticPipeline, QStringLiteral("ID_CTE_VIAGEM")));
        });

    ppRelatorio().on(QStringLiteral("ppDetailBand2BeforePrint"), [this](ReportContext &ctx) {
        // Each bonus line adds to the total as it prints, so the total covers only the lines that
        // actually printed.
        m_totalGratificacao += ctx.value(bonusPipeline, QStringLiteral("GRATIFICACAO")).toDouble();
    });
    ppRelatorio().on(QStringLiteral("ppGroupFooterBand1BeforePrint"), [this](ReportContext &ctx) {
        // Both driver footers show the same formatted figure, with two decimals.
        const QString text = formatFloat(QStringLiteral("#,##0.00"), m_totalGratificacao);
        ctx.component(QStringLiteral("ppLTotalGratificacao")).text = text;
        ctx.component(QStringLiteral("ppLTotalGratificacao2")).text = text;
    });
    ppRelatorio().on(QStringLiteral("ppGroupFooterBand1AfterPrint"),
                     [this](ReportContext &) { m_totalGratificacao = 0; });
}

} // namespace korva
