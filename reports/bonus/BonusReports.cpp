/*
 * Runs the two bonus reports, analytic and synthetic, each with its own statement, column types,
 * layout and pipeline, on a query made by the given maker. open binds the parameters and opens one
 * mode's query. setHeaderTexts and setGroupPerPage adjust that mode's layout before it prints.
 * bindEvents attaches the print-time handlers that load the logos and decide, row by row, which
 * synthetic cells and bands show.
 */
#include "reports/bonus/BonusReports.h"

#include "core/CodeColumns.h"
#include "core/Query.h"
#include "engine/generation/Report.h"
#include "reports/bonus/BonusStatements.h"

namespace korva {

namespace {

// These are the data pipeline names the layouts use; the synthetic row handler reads its fields
// through syntheticPipeline.
const QString analyticPipeline = QStringLiteral("pplRelatorio");
const QString syntheticPipeline = QStringLiteral("pplRelatorioSintetico");

// The synthetic assessment header's height after a detail row, in the
// layout's inches; a dynamic band still grows to fit its contents.
constexpr double assessmentHeaderAfterDetail = 0.1;

// A neighbour column that is empty (first or last row) counts as 0, which
// differs from every driver and assessment.
qint64 codeOf(const QVariant &value)
{
    // An empty neighbour value maps to 0, so the first and last rows always differ from a real
    // code in the comparisons below.
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

// Both public constructors only choose where the queries run and then delegate to the QueryMaker
// constructor.
BonusReports::BonusReports(const QString &databaseName) : BonusReports(onDatabase(databaseName)) {}

BonusReports::BonusReports(const QSqlDatabase &connection) : BonusReports(onConnection(connection))
{
}

BonusReports::BonusReports(QueryMaker makeQuery)
    : AnalyticSyntheticReports(std::move(makeQuery),
                               {bonus::analyticStatement(), bonus::analyticColumnTypes(),
                                analyticLayoutPath(), analyticPipeline},
                               {bonus::syntheticStatement(), bonus::syntheticColumnTypes(),
                                syntheticLayoutPath(), syntheticPipeline})
{
    // The handlers are bound once, after both reports exist.
    bindEvents();
}

QString BonusReports::analyticLayoutPath()
{
    return QStringLiteral(":/layouts/reports/bonus/ppRelatorio.report.xml");
}

QString BonusReports::syntheticLayoutPath()
{
    // The resource name is spelled as the layout file is named.
    return QStringLiteral(":/layouts/reports/bonus/ppRelarorioSintetico.report.xml");
}

bool BonusReports::open(Mode mode, const BonusParameters &parameters)
{
    Query &q = query(mode);
    // Binding happens before the range check, so a refused call also leaves the query closed.
    bindBonusParameters(q, parameters);
    // A code beyond its column names no record (see NetBillingReports::open).
    if (!fitsCodeColumn(parameters.company) || !fitsCodeColumn(parameters.driver)) {
        q.close();
        return false;
    }
    q.open();
    // True only when the query returned rows.
    return !q.isEmpty();
}

void BonusReports::setHeaderTexts(Mode mode, const HeaderTexts &texts)
{
    // The analytic and synthetic layouts name their header labels differently, so each label is
    // picked by mode.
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
    // Only the outermost group is changed: ppGroup1 in the analytic layout and ppGroup4 in the
    // synthetic one.
    GroupLayout &first = report(mode).group(mode == Analytic ? QStringLiteral("ppGroup1")
                                                             : QStringLiteral("ppGroup4"));
    first.newPage = perPage;
    // With one group per page, keeping the group together is turned off; without it, the group is
    // kept together instead.
    first.keepTogether = !perPage;
}

void BonusReports::bindEvents()
{
    // Each report loads its company logo through loadLogoOnce before printing, into its own logo
    // component.
    ppRelatorio().on(QStringLiteral("ppRelatorioBeforePrint"), [this](ReportContext &) {
        loadLogoOnce(ppRelatorio(), QStringLiteral("ppLogoEmpresa"));
    });
    ppRelarorioSintetico().on(QStringLiteral("ppRelarorioSinteticoBeforePrint"),
                              [this](ReportContext &) {
                                  loadLogoOnce(ppRelarorioSintetico(), QStringLiteral("ppLogo"));
                              });

    ppRelarorioSintetico().on(QStringLiteral("ppHeaderBand2BeforePrint"), [](ReportContext &ctx) {
        // After a page header, the assessment group header takes no height.
        ctx.band(QStringLiteral("ppGroupHeaderBand3")).height = 0;
    });
    ppRelarorioSintetico().on(QStringLiteral("ppDetailBand3AfterPrint"), [](ReportContext &ctx) {
        // After a detail row, the assessment group header gets its small height back, which
        // separates consecutive assessments on a page.
        ctx.band(QStringLiteral("ppGroupHeaderBand3")).height = assessmentHeaderAfterDetail;
    });

    // A driver's code and name print on the driver's first row; the bonus
    // cell on the driver's only row and on the rows at an assessment's edge;
    // otherwise the subtotal, which prints after a driver's second and later
    // rows, carries the bonus.
    ppRelarorioSintetico().on(QStringLiteral("ppDetailBand3BeforePrint"), [](ReportContext &ctx) {
        const auto value = [&ctx](const char *field) {
            return ctx.value(syntheticPipeline, QString::fromLatin1(field));
        };
        const qint64 driver = codeOf(value("CODIGO_MOTORISTA"));
        const qint64 previousDriver = codeOf(value("ANTERIOR_CODIGO_MOTORISTA"));
        const qint64 nextDriver = codeOf(value("PROXIMO_CODIGO_MOTORISTA"));
        const qint64 assessment = codeOf(value("ID_APURACAO_GRATIFICACAO"));
        const qint64 previousAssessment = codeOf(value("ANTERIOR_APURACAO"));
        const qint64 nextAssessment = codeOf(value("PROXIMO_APURACAO"));

        // For driver 7 on assessment 1 twice, then driver 8, trace the first row: previous driver
        // 0, so the footer is hidden, the code and name show, and the bonus shows because the
        // previous assessment 0 differs from 1. On the second row the footer shows and the cells
        // are hidden. On the third row, driver 8 differs from both neighbours, so the bonus, code
        // and name show.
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
