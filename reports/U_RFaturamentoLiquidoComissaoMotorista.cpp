#include "reports/U_RFaturamentoLiquidoComissaoMotorista.h"

namespace korva {

TF_RFaturamentoLiquidoComissaoMotorista::TF_RFaturamentoLiquidoComissaoMotorista(QWidget *parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RFaturamentoLiquidoComissaoMotorista"));
    setClientSize(634, 415);
    retranslateForm();
}

void TF_RFaturamentoLiquidoComissaoMotorista::retranslateForm()
{
    TF_Print_Form5::retranslateForm();
    setWindowTitle(tr("Relatório de Faturamento Liquido para Comissão"));
}

} // namespace korva
