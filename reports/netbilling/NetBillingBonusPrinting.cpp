// The net billing window's two operations that print the gross-billing bonus
// report after its own (its print handler calls them at steps 7 and 10).

#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"

#include "ui_TF_RFaturamentoLiquidoComissaoMotorista.h"

#include "core/Query.h"
#include "framework/preview/TF_Preview.h"
#include "reports/bonus/U_RFaturamentoBrutoGratificacaoMotorista.h"

#include <QScopeGuard>

namespace korva {

namespace {

BonusReports::Mode bonusMode(int layout)
{
    return layout == BonusReports::Synthetic ? BonusReports::Synthetic : BonusReports::Analytic;
}

} // namespace

void TF_RFaturamentoLiquidoComissaoMotorista::CarregaQueryFaturamentoBrutoGratificacao(
    int P_TipoRelatorio)
{
    // A run whose own report failed to print left its instance behind.
    delete F_RFaturamentoBrutoGratificacaoMotorista;
    auto *bonus = new TF_RFaturamentoBrutoGratificacaoMotorista(this);
    F_RFaturamentoBrutoGratificacaoMotorista = bonus;
    bonus->rdgTipoRelatorio()->setItemIndex(P_TipoRelatorio);

    const NetBillingFilters f = filters();
    BonusParameters p;
    p.company = f.company.toLongLong();
    p.start = f.startDate;
    p.end = f.endDate;
    p.driver = f.driver.code;
    p.assessment = f.assessment.code;
    bonus->reports().open(bonusMode(P_TipoRelatorio), p);
}

void TF_RFaturamentoLiquidoComissaoMotorista::ImprimeFaturamentoBrutoGratificacaoMotorista(
    QObject *sender)
{
    TF_RFaturamentoBrutoGratificacaoMotorista *bonus = F_RFaturamentoBrutoGratificacaoMotorista;
    if (!bonus)
        return;
    // The instance lives for this call only, whatever happens in it.
    const auto release = qScopeGuard([bonus] {
        if (F_RFaturamentoBrutoGratificacaoMotorista == bonus)
            F_RFaturamentoBrutoGratificacaoMotorista = nullptr;
        delete bonus;
    });

    const NetBillingFilters f = filters();
    const BonusReports::Mode mode = bonusMode(f.layout);
    BonusReports &reports = bonus->reports();
    Query &query = reports.query(mode);
    if (!query.isActive() || query.isEmpty())
        return; // nothing to print, and nothing to say

    BonusReports::HeaderTexts header;
    header.company = f.companyText;
    header.period = f.startText + QStringLiteral(" à ") + f.endText;
    header.assessment = f.assessment.code != 0 ? f.assessment.text : QStringLiteral("0 - <Todas>");
    header.driver = f.driver.text + QStringLiteral(" - ") + f.driver.name;
    reports.setHeaderTexts(mode, header);
    reports.setGroupPerPage(mode, f.driverPerPage);

    Report &report = reports.report(mode);
    if (sender == B_Visualiza()) {
        auto *preview = new TF_Preview(this);
        const auto closePreview = qScopeGuard([preview, &query] {
            preview->deleteLater();
            query.close();
        });
        offerExport(*preview, &query);
        preview->Execute(report);
        return;
    }
    // A batch run that sends its report to files and asks for no bonus file
    // prints no bonus report either.
    if (m_bonusPrint.isPrinter() && !m_print.isPrinter())
        return;
    runPrintJob(report, query, m_bonusPrint);
}

} // namespace korva
