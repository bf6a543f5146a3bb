#include "reports/U_RFaturamentoLiquidoComissaoMotorista.h"

namespace korva {

TF_RFaturamentoLiquidoComissaoMotorista::TF_RFaturamentoLiquidoComissaoMotorista(QWidget *parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RFaturamentoLiquidoComissaoMotorista"));
    setClientSize(634, 415);
    // The base applied its own texts while this part was not built yet.
    TF_RFaturamentoLiquidoComissaoMotorista::retranslateForm();
}

void TF_RFaturamentoLiquidoComissaoMotorista::retranslateForm()
{
    TF_Print_Form5::retranslateForm();
    setWindowTitle(tr("Relatório de Faturamento Liquido para Comissão"));
}

} // namespace korva
