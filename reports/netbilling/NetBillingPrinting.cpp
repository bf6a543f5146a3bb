// The print side of the net billing report window: the print handler with
// its ten steps, the hooks of the bonus report, and the batch entry points.

#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"

#include "ui_TF_RFaturamentoLiquidoComissaoMotorista.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "core/ReadSnapshot.h"
#include "engine/generation/Report.h"
#include "framework/preview/TF_Preview.h"
#include "reports/changes/WorkbookStamp.h"
#include "reports/netbilling/NetBillingReports.h"
#include "reports/shared/CodeFilter.h"
#include "session/CompanyContext.h"
#include "session/MessageService.h"

#include <QCheckBox>
#include <QScopeGuard>

namespace korva {

void TF_RFaturamentoLiquidoComissaoMotorista::createReports()
{
    // The window owns the reports for its whole life; the logo is fetched only when a layout asks
    // for it.
    m_reports = std::make_unique<NetBillingReports>();
    m_reports->setLogoSource([] { return LogotipoEmpresa(); });
    // The preview button goes through the same handler as printing, and the sender tells the two
    // apart at step 9.
    bindVisualiza([this](QObject *sender) { B_ImprimeClick(sender); });
}

Query &TF_RFaturamentoLiquidoComissaoMotorista::QryRelatorioFaturamento()
{
    return m_reports->QryRelatorioFaturamento();
}

Query &TF_RFaturamentoLiquidoComissaoMotorista::qryRelatorioSintetico()
{
    return m_reports->qryRelatorioSintetico();
}

Query &TF_RFaturamentoLiquidoComissaoMotorista::Q_Gratificacao()
{
    return m_reports->Q_Gratificacao();
}

QString TF_RFaturamentoLiquidoComissaoMotorista::noDataMessage()
{
    // The trailing space is part of the text shown to the user.
    return tr("Não há dados para a Impressão do Relatório! ");
}

void TF_RFaturamentoLiquidoComissaoMotorista::B_ImprimeClick(QObject *sender)
{
    TF_Print_Form5::B_ImprimeClick(sender); // 1
    ValidarPeriodo();                       // 2: a message and a silent abort
    selectedCompany();                      //    likewise without a company
    // The footer total adds up across rows and is cleared after each driver's footer, so a run
    // that stopped part-way would leave a remainder here.
    m_reports->resetTotalGratificacao();    // 3

    // The filters are read once, so every later step works from the same choices.
    const NetBillingFilters f = filters();
    if (f.layout != NetBillingReports::Analytic && f.layout != NetBillingReports::Synthetic)
        return; // 4
    // This cast is valid only because the check above limits the layout to the two modes.
    const auto mode = NetBillingReports::Mode(f.layout);
    // The report, its bonus report and what the preview exports read one
    // state of the database.
    const ReadSnapshot snapshot(Query().database());

    // A false result means no rows, or a code too large for its column. The abort then ends the
    // handler, so no later step runs on an empty query.
    if (!m_reports->open(mode, netBillingParameters(f))) { // 5, 6
        messages().information(noDataMessage(), this);
        abortSilently();
    }
    if (f.printBonus)
        CarregaQueryFaturamentoBrutoGratificacao(f.layout); // 7
    if (mode == NetBillingReports::Analytic)
        m_reports->applyDriverPerPage(f.driverPerPage); // 8

    Report &report = m_reports->report(mode); // 9
    Query &query = m_reports->query(mode);
    if (sender == B_Visualiza()) {
        auto *preview = new TF_Preview(this);
        F_Preview = preview;
        // The guard runs on any exit from this block, including an exception. It clears F_Preview
        // only while F_Preview still points at this preview, then closes the query.
        const auto release = qScopeGuard([preview, &query] {
            if (F_Preview == preview)
                F_Preview = nullptr;
            preview->deleteLater();
            query.close();
        });
        // The export is offered on the same open query the preview shows, stamped from the filters
        // and that query's database.
        offerExport(*preview, &query, monthstamp::WorkbookStamp(f, query.database()).options());
        preview->Execute(report);
    } else {
        runPrintJob(report, query, m_print);
    }

    if (f.printBonus)
        ImprimeFaturamentoBrutoGratificacaoMotorista(sender); // 10
}

void TF_RFaturamentoLiquidoComissaoMotorista::runPrintJob(Report &report, Query &query,
                                                          const PrintDestination &destination)
{
    // Success returns normally; every other outcome leaves through an abort or an OutputError.
    const OutputResult printed = ReportPrintJob::run(report, query, destination, this);
    switch (printed.outcome) {
    case OutputResult::Success:
        break;
    case OutputResult::Cancelled:
        if (printed.declinedInDialog)
            abortSilently(); // the user said no in the dialog: nothing more to say
        // This message is shown only when the cancellation did not come from the user's own answer
        // in the dialog.
        messages().information(tr("Impressão cancelada: nada foi impresso nem gravado."), this);
        abortSilently();
    case OutputResult::FileError:
    case OutputResult::PrintError:
        throw OutputError(printed.message);
    }
}

// ------------------------------------------------------------ batch entry

bool TF_RFaturamentoLiquidoComissaoMotorista::enterCompany(qint64 code)
{
    ui->cmbEmpresa->setKeyValue(code);
    // Reads the value back, so a code the combo does not accept returns false instead of leaving a
    // different company selected.
    return ui->cmbEmpresa->keyValue().toLongLong() == code;
}

void TF_RFaturamentoLiquidoComissaoMotorista::enterPeriod(const QDate &start, const QDate &end)
{
    ui->edtDataInicial->setDate(start);
    ui->edtDataFinal->setDate(end);
}

void TF_RFaturamentoLiquidoComissaoMotorista::enterChoices(int documentBase, int dateField,
                                                           int layout, bool printBonus,
                                                           bool driverPerPage)
{
    // The layout is set first because its click handler changes which of the later boxes are
    // enabled.
    ui->rdgTipoRelatorio->setItemIndex(layout); // its click handler follows the change
    // click() is used instead of setChecked() so that the box's handler runs.
    if (printBonus != ui->ckbImprimirBonus->isChecked())
        ui->ckbImprimirBonus->click(); // fixes the date groups and clears four boxes
    // With the bonus report chosen, the date groups are left as the bonus click set them.
    if (!printBonus) {
        ui->rdgFiltroCTE->setItemIndex(documentBase);
        ui->rdgFiltroData->setItemIndex(dateField);
    }
    // A disabled box keeps its current state.
    if (ui->ckbImprimirMotoristaPagina->isEnabled())
        ui->ckbImprimirMotoristaPagina->setChecked(driverPerPage);
}

void TF_RFaturamentoLiquidoComissaoMotorista::enterCode(FilterBox box, qint64 code)
{
    struct Entry
    {
        CodeFilter *filter;
        void (TF_RFaturamentoLiquidoComissaoMotorista::*exitCheck)();
    };
    // Each entry pairs a filter with the exit check of its field, so a batch code is validated as
    // if the user had left that field. The entries are indexed by FilterBox's integer value, so
    // the enum must list the boxes in this order, from 0 to 5.
    const Entry entries[] = {
        {m_cliente, &TF_RFaturamentoLiquidoComissaoMotorista::edtClienteExit},
        {m_viagem, &TF_RFaturamentoLiquidoComissaoMotorista::edtViagemExit},
        {m_cte, &TF_RFaturamentoLiquidoComissaoMotorista::edtCTeExit},
        {m_apuracao, &TF_RFaturamentoLiquidoComissaoMotorista::EdtApuracaoExit},
        {m_motorista, &TF_RFaturamentoLiquidoComissaoMotorista::edtMotoristaExit},
        {m_veiculo, &TF_RFaturamentoLiquidoComissaoMotorista::edtVeiculoExit},
    };
    const Entry &e = entries[static_cast<int>(box)];
    e.filter->setValue(code);
    (this->*e.exitCheck)();
}

} // namespace korva
