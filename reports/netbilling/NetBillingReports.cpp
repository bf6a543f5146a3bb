#include "reports/netbilling/NetBillingReports.h"

#include "core/Query.h"
#include "engine/data/QueryCursor.h"
#include "engine/format/DisplayFormat.h"
#include "engine/generation/Report.h"
#include "reports/netbilling/NetBillingStatements.h"

namespace korva {

namespace {

const QString analyticPipeline = QStringLiteral("pplRelatorio");
const QString bonusPipeline = QStringLiteral("ppDBGratificacao");
const QString syntheticPipeline = QStringLiteral("pplRelatorioSintetico");

// The designed height of the "TOTAL" footer, in the layout's inches.
constexpr double driverTotalFooterHeight = 0.2187;

} // namespace

NetBillingReports::NetBillingReports(const QString &databaseName)
{
    createQueries([&databaseName] { return std::make_unique<Query>(databaseName); });
}

NetBillingReports::NetBillingReports(const QSqlDatabase &connection)
{
    createQueries([&connection] { return std::make_unique<Query>(connection); });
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

void NetBillingReports::createQueries(const std::function<std::unique_ptr<Query>()> &make)
{
    m_analytic = make();
    m_analytic->setSql(netbilling::analyticStatement());
    m_synthetic = make();
    m_synthetic->setSql(netbilling::syntheticStatement());
    m_bonus = make();
    m_bonus->setSql(netbilling::tripBonusStatement());
    m_analyticCursor = std::make_unique<QueryCursor>(*m_analytic);
    m_syntheticCursor = std::make_unique<QueryCursor>(*m_synthetic);
    m_bonusCursor = std::make_unique<QueryCursor>(*m_bonus);

    m_ppRelatorio = std::make_unique<Report>(Report::fromFile(analyticLayoutPath()));
    m_ppRelatorio->setCursor(analyticPipeline, m_analyticCursor.get());
    m_ppRelatorio->setCursor(bonusPipeline, m_bonusCursor.get());
    m_ppSintetico = std::make_unique<Report>(Report::fromFile(syntheticLayoutPath()));
    m_ppSintetico->setCursor(syntheticPipeline, m_syntheticCursor.get());
    bindEvents();
}

bool NetBillingReports::open(Mode mode, const NetBillingParameters &parameters)
{
    Query &q = query(mode);
    bindNetBillingParameters(q, parameters);
    m_documentBase = parameters.documentBase;
    m_bonusTrip = QVariant();
    q.open();
    return !q.isEmpty();
}

void NetBillingReports::applyDriverPerPage(bool perDriver)
{
    m_ppRelatorio->group(QStringLiteral("ppGroup2")).newPage = perDriver;
    Band &driverTotal = m_ppRelatorio->band(QStringLiteral("ppGroupFooterBand2"));
    driverTotal.visible = perDriver;
    driverTotal.height = perDriver ? driverTotalFooterHeight : 0;
    m_ppRelatorio->band(QStringLiteral("ppGroupFooterBand1")).height = 0;
}

void NetBillingReports::loadLogoOnce(Report &report, const QString &imageName)
{
    Component &logo = report.component(imageName);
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

void NetBillingReports::setDocumentBaseLabel(Report &report, const QString &labelName)
{
    report.component(labelName).text = m_documentBase == NetBillingParameters::ByCte
                                           ? QStringLiteral("Documento Base igual CTE")
                                           : QStringLiteral("Documento Base igual Viagem");
}

void NetBillingReports::bindEvents()
{
    m_ppRelatorio->on(QStringLiteral("ppRelatorioBeforePrint"), [this](ReportContext &) {
        loadLogoOnce(*m_ppRelatorio, QStringLiteral("ppLogoEmpresa"));
        setDocumentBaseLabel(*m_ppRelatorio, QStringLiteral("ppLblFiltrarDataCteViagem2"));
    });
    m_ppSintetico->on(QStringLiteral("ppRelarorioSinteticoBeforePrint"), [this](ReportContext &) {
        loadLogoOnce(*m_ppSintetico, QStringLiteral("ppLogo"));
        setDocumentBaseLabel(*m_ppSintetico, QStringLiteral("ppLblFiltrarDataCteViagem"));
    });

    // The bonus line follows the trip of the row being printed. Rows of one
    // trip give the same bonus line, so the query runs again only when the
    // trip changes (the sub-report re-reads a query it has used up).
    m_ppRelatorio->on(
        QStringLiteral("QryRelatorioFaturamentoAfterScroll"), [this](ReportContext &ctx) {
            const QVariant trip = ctx.value(analyticPipeline, QStringLiteral("ID_CTE_VIAGEM"));
            if (m_bonus->isActive() && trip == m_bonusTrip)
                return;
            m_bonus->close();
            m_bonus->setParam(QStringLiteral("ID_CTE_VIAGEM"), trip.toDouble());
            m_bonus->open();
            m_bonusTrip = trip;
        });

    m_ppRelatorio->on(QStringLiteral("ppDetailBand2BeforePrint"), [this](ReportContext &ctx) {
        m_totalGratificacao += ctx.value(bonusPipeline, QStringLiteral("GRATIFICACAO")).toDouble();
    });
    m_ppRelatorio->on(QStringLiteral("ppGroupFooterBand1BeforePrint"), [this](ReportContext &ctx) {
        const QString text = formatFloat(QStringLiteral("#,##0.00"), m_totalGratificacao);
        ctx.component(QStringLiteral("ppLTotalGratificacao")).text = text;
        ctx.component(QStringLiteral("ppLTotalGratificacao2")).text = text;
    });
    m_ppRelatorio->on(QStringLiteral("ppGroupFooterBand1AfterPrint"),
                      [this](ReportContext &) { m_totalGratificacao = 0; });
}

} // namespace korva
