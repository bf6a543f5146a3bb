#pragma once

#include "framework/TF_Print_Form5.h"

namespace korva {

// The net billing report for driver commission: "Relatório de Faturamento
// Liquido para Comissão". A report form with the tool bar of its base;
// "Visualiza", "Imprime" and "Sair" are shown.
class TF_RFaturamentoLiquidoComissaoMotorista : public TF_Print_Form5
{
    Q_OBJECT

public:
    explicit TF_RFaturamentoLiquidoComissaoMotorista(QWidget *parent = nullptr);

protected:
    void retranslateForm() override;
};

} // namespace korva
