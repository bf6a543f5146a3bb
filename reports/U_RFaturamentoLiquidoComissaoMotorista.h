#pragma once

#include "framework/TF_Print_Form5.h"
#include "reports/NetBillingFilters.h"

#include <memory>

namespace Ui {
class TF_RFaturamentoLiquidoComissaoMotorista;
}

namespace korva {

class CodeFilter;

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
    // The selected company code; 0 for all companies or none selected.
    qint64 selectedCompany() const;

    std::unique_ptr<Ui::TF_RFaturamentoLiquidoComissaoMotorista> ui;

private:
    void setUpFilters();
    void setTabOrder();
    QString allText() const;

    CodeFilter *m_cliente = nullptr;
    CodeFilter *m_viagem = nullptr;
    CodeFilter *m_cte = nullptr;
    CodeFilter *m_apuracao = nullptr;
    CodeFilter *m_motorista = nullptr;
    CodeFilter *m_veiculo = nullptr;
};

} // namespace korva
