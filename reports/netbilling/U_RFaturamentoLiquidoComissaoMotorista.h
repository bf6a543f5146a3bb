#pragma once

#include "framework/TF_Print_Form5.h"
#include "reports/netbilling/NetBillingFilters.h"
#include "reports/shared/ReportPrintJob.h"

#include <memory>

namespace Ui {
class TF_RFaturamentoLiquidoComissaoMotorista;
}

namespace korva {

class CodeFilter;
class NetBillingReports;
class Query;

// The net billing report for driver commission: "Relatório de Faturamento
// Liquido para Comissão". A report form whose body holds the filters:
// company, period, six code filters (customer, trip, CT-e, bonus assessment,
// driver, vehicle) with their look-ups, the period's document and date, the
// layout, and whether the bonus report follows and each driver starts a page.
// "Visualiza", "Imprime" and "Sair" are shown.
class TF_RFaturamentoLiquidoComissaoMotorista : public TF_Print_Form5
{
    Q_OBJECT

public:
    explicit TF_RFaturamentoLiquidoComissaoMotorista(QWidget *parent = nullptr);
    ~TF_RFaturamentoLiquidoComissaoMotorista() override;

    // The filters as the window holds them now.
    NetBillingFilters filters() const;

    // --- the report (NetBillingPrinting.cpp)
    // Bound to "Visualiza" and "Imprime", told apart by the sender: period
    // check, the chosen layout's query, the no-data message, the bonus
    // report's query, the page rules, preview or print, the bonus report.
    void B_ImprimeClick(QObject *sender) override;
    // The gross-billing bonus report that follows this one when "Imprimir
    // Bônus" is ticked: its query loaded for "Modo" on a hidden bonus-report
    // form (step 7), then previewed or printed like this report (step 10).
    // (NetBillingBonusPrinting.cpp; the instance is the module's
    // F_RFaturamentoBrutoGratificacaoMotorista, freed after the second call
    // whatever happens; an empty bonus result prints nothing and says nothing.)
    void CarregaQueryFaturamentoBrutoGratificacao(int modo);
    void ImprimeFaturamentoBrutoGratificacaoMotorista(QObject *sender);

    NetBillingReports &reports() { return *m_reports; }
    Query &QryRelatorioFaturamento();
    Query &qryRelatorioSintetico();
    Query &Q_Gratificacao();
    static QString noDataMessage(); // "Não há dados para a Impressão do Relatório! "

    // "Imprime" goes to the printer through the print dialog unless the
    // batch command sends the report (or the bonus report) to files.
    void setPrintDestination(const PrintDestination &destination) { m_print = destination; }
    const PrintDestination &printDestination() const { return m_print; }
    void setBonusPrintDestination(const PrintDestination &destination)
    {
        m_bonusPrint = destination;
    }
    const PrintDestination &bonusPrintDestination() const { return m_bonusPrint; }

    // What a user types and clicks, for the batch command. Each code passes
    // the box's own exit check (a rejected code gives its warning message).
    enum class FilterBox { Cliente, Viagem, CTe, Apuracao, Motorista, Veiculo };
    bool enterCompany(qint64 code); // false when the list does not offer it
    void enterPeriod(const QDate &start, const QDate &end);
    void enterChoices(int documentBase, int dateField, int layout, bool printBonus,
                      bool driverPerPage);
    void enterCode(FilterBox box, qint64 code);

    // --- handlers, bound to the controls
    void btnClienteClick();
    void btnViagemClick();
    void btnCTeClick();
    void BtnApuracaoClick();
    void btnMotoristaClick();
    void btnVeiculoClick();
    void edtClienteExit();
    void edtViagemExit();
    void edtCTeExit();
    void EdtApuracaoExit();
    void edtMotoristaExit();
    void edtVeiculoExit();
    void ckbImprimirBonusClick();
    void rdgTipoRelatorioClick();

protected:
    void FormShow() override;
    void retranslateForm() override;

    // Both dates given and in order, else a message and a silent abort.
    void ValidarPeriodo();
    // The selected company code, 0 for all the user may see; with none
    // selected a message, the focus on the list and a silent abort.
    qint64 selectedCompany() const;

    std::unique_ptr<Ui::TF_RFaturamentoLiquidoComissaoMotorista> ui;

private:
    void createReports();
    void setUpFilters();
    void setTabOrder();
    QString allText() const;
    // Sends the report to the destination; a cancelled run says so and
    // aborts silently, a failed one throws its message.
    void runPrintJob(Report &report, Query &query, const PrintDestination &destination);

    CodeFilter *m_cliente = nullptr;
    CodeFilter *m_viagem = nullptr;
    CodeFilter *m_cte = nullptr;
    CodeFilter *m_apuracao = nullptr;
    CodeFilter *m_motorista = nullptr;
    CodeFilter *m_veiculo = nullptr;

    std::unique_ptr<NetBillingReports> m_reports;
    PrintDestination m_print;
    PrintDestination m_bonusPrint;
};

} // namespace korva
