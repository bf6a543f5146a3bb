#include "reports/bonus/BonusReports.h"

#include "core/Query.h"
#include "engine/data/QueryCursor.h"
#include "engine/generation/Report.h"
#include "reports/bonus/BonusStatements.h"

namespace korva {

namespace {

const QString analyticPipeline = QStringLiteral("pplRelatorio");
const QString syntheticPipeline = QStringLiteral("pplRelatorioSintetico");

// The synthetic assessment header's height after a detail row, in the
// layout's inches; a dynamic band still grows to fit its contents.
constexpr double assessmentHeaderAfterDetail = 0.1;

// A neighbour column that is empty (first or last row) counts as 0, which
// differs from every driver and assessment.
qint64 codeOf(const QVariant &value)
{
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

BonusReports::BonusReports(const QString &databaseName)
{
    createQueries([&databaseName] { return std::make_unique<Query>(databaseName); });
}

BonusReports::BonusReports(const QSqlDatabase &connection)
{
    createQueries([&connection] { return std::make_unique<Query>(connection); });
}

BonusReports::~BonusReports() = default;

QString BonusReports::analyticLayoutPath()
{
    return QStringLiteral(":/layouts/reports/bonus/ppRelatorio.report.xml");
}

QString BonusReports::syntheticLayoutPath()
{
    return QStringLiteral(":/layouts/reports/bonus/ppRelarorioSintetico.report.xml");
}

void BonusReports::createQueries(const std::function<std::unique_ptr<Query>()> &make)
{
    m_analytic = make();
    m_analytic->setSql(bonus::analyticStatement());
    m_synthetic = make();
    m_synthetic->setSql(bonus::syntheticStatement());
    m_analyticCursor = std::make_unique<QueryCursor>(*m_analytic);
    m_syntheticCursor = std::make_unique<QueryCursor>(*m_synthetic);

    m_ppRelatorio = std::make_unique<Report>(Report::fromFile(analyticLayoutPath()));
    m_ppRelatorio->setCursor(analyticPipeline, m_analyticCursor.get());
    m_ppSintetico = std::make_unique<Report>(Report::fromFile(syntheticLayoutPath()));
    m_ppSintetico->setCursor(syntheticPipeline, m_syntheticCursor.get());
    bindEvents();
}

bool BonusReports::open(Mode mode, const BonusParameters &parameters)
{
    Query &q = query(mode);
    bindBonusParameters(q, parameters);
    q.open();
    return !q.isEmpty();
}

void BonusReports::setHeaderTexts(Mode mode, const HeaderTexts &texts)
{
    const bool analytic = mode == Analytic;
    Report &r = report(mode);
    r.component(analytic ? QStringLiteral("ppLblDesc_Empresa")
                         : QStringLiteral("ppLblSinteticoDesc_Empresa"))
        .text = texts.company;
    r.component(analytic ? QStringLiteral("ppLblDesc_periodo")
                         : QStringLiteral("ppLblSinteticoDesc_Periodo"))
        .text = texts.period;
    r.component(analytic ? QStringLiteral("ppLbDesc_Apuracao")
                         : QStringLiteral("ppLblSinteticoDesc_Apuracao"))
        .text = texts.assessment;
    r.component(analytic ? QStringLiteral("ppLblDesc_Motorista")
                         : QStringLiteral("ppLblSinteticoDesc_Motorista"))
        .text = texts.driver;
}

void BonusReports::setGroupPerPage(Mode mode, bool perPage)
{
    GroupLayout &first = report(mode).group(mode == Analytic ? QStringLiteral("ppGroup1")
                                                             : QStringLiteral("ppGroup4"));
    first.newPage = perPage;
    first.keepTogether = !perPage;
}

void BonusReports::loadLogoOnce(Report &report, const QString &imageName)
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

void BonusReports::bindEvents()
{
    m_ppRelatorio->on(QStringLiteral("ppRelatorioBeforePrint"), [this](ReportContext &) {
        loadLogoOnce(*m_ppRelatorio, QStringLiteral("ppLogoEmpresa"));
    });
    m_ppSintetico->on(QStringLiteral("ppRelarorioSinteticoBeforePrint"), [this](ReportContext &) {
        loadLogoOnce(*m_ppSintetico, QStringLiteral("ppLogo"));
    });

    m_ppSintetico->on(QStringLiteral("ppHeaderBand2BeforePrint"), [](ReportContext &ctx) {
        ctx.band(QStringLiteral("ppGroupHeaderBand3")).height = 0;
    });
    m_ppSintetico->on(QStringLiteral("ppDetailBand3AfterPrint"), [](ReportContext &ctx) {
        ctx.band(QStringLiteral("ppGroupHeaderBand3")).height = assessmentHeaderAfterDetail;
    });

    // A driver's code and name print on the driver's first row; the bonus
    // cell on the driver's only row and on the rows at an assessment's edge;
    // otherwise the subtotal, which prints after a driver's second and later
    // rows, carries the bonus.
    m_ppSintetico->on(QStringLiteral("ppDetailBand3BeforePrint"), [](ReportContext &ctx) {
        const auto value = [&ctx](const char *field) {
            return ctx.value(syntheticPipeline, QString::fromLatin1(field));
        };
        const qint64 driver = codeOf(value("CODIGO_MOTORISTA"));
        const qint64 previousDriver = codeOf(value("ANTERIOR_CODIGO_MOTORISTA"));
        const qint64 nextDriver = codeOf(value("PROXIMO_CODIGO_MOTORISTA"));
        const qint64 assessment = codeOf(value("ID_APURACAO_GRATIFICACAO"));
        const qint64 previousAssessment = codeOf(value("ANTERIOR_APURACAO"));
        const qint64 nextAssessment = codeOf(value("PROXIMO_APURACAO"));

        ctx.band(QStringLiteral("ppGroupFooterBand5")).visible =
            previousDriver == driver && previousAssessment == assessment;
        ctx.component(QStringLiteral("ppDBText18")).visible =
            (previousDriver != driver && nextDriver != driver) ||
            previousAssessment != assessment || nextAssessment != assessment;
        const bool firstOfDriver = previousDriver != driver;
        ctx.component(QStringLiteral("ppDBCodigoMotorista")).visible = firstOfDriver;
        ctx.component(QStringLiteral("ppDBMotorista")).visible = firstOfDriver;
    });
}

} // namespace korva
