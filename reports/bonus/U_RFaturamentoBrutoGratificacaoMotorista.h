#pragma once

#include "framework/TF_Print_Form5.h"
#include "reports/bonus/BonusReports.h"

#include <memory>

namespace Ui {
class TF_RFaturamentoBrutoGratificacaoMotorista;
}

namespace korva {

class CodeFilter;
class CompanyList;
class DateBox;
class RadioGroup;

// The gross-billing bonus report: "Relatório de Faturamento Bruto para
// Gratificação". A report form with its own filters (company, period,
// assessment, driver, mode) and the report's queries and layouts
// (BonusReports). In the module it is used hidden, from the net billing
// form, which loads its queries with its own filters and prints it after the
// net billing report; shown, it prints the report from its own filters.
class TF_RFaturamentoBrutoGratificacaoMotorista : public TF_Print_Form5
{
    Q_OBJECT

public:
    explicit TF_RFaturamentoBrutoGratificacaoMotorista(QWidget *parent = nullptr);
    ~TF_RFaturamentoBrutoGratificacaoMotorista() override;

    BonusReports &reports() { return *m_reports; }
    Query &qryRelatorio() { return m_reports->qryRelatorio(); }
    Query &qryRelatorioSintetico() { return m_reports->qryRelatorioSintetico(); }
    RadioGroup *rdgTipoRelatorio() const;

    // Bound to "Visualiza" and "Imprime", told apart by the sender: period
    // check, the mode's query from the form's filters, the no-data message,
    // the header texts, preview (owned by this form) or print.
    void B_ImprimeClick(QObject *sender) override;

    // --- handlers, bound to the controls
    void BtnApuracaoClick();
    void btnMotoristaClick();
    void EdtApuracaoExit();
    void edtMotoristaExit();

    // The form's own filters as the queries take them.
    BonusParameters parameters() const;
    // The header texts from the form's own filters.
    BonusReports::HeaderTexts headerTexts() const;

    // What a user types, for the batch command and the tests: each code
    // passes its box's exit check.
    void enterCompany(qint64 code);
    void enterPeriod(const QDate &start, const QDate &end);
    void enterAssessment(qint64 code);
    void enterDriver(qint64 code);

protected:
    void FormShow() override;
    void FormClose();
    void hideEvent(QHideEvent *event) override;
    void retranslateForm() override;

    void ValidarPeriodo();

private:
    void setUpFilters();
    void setTabOrder();
    // The selected company code, 0 for all the user may see; with none
    // selected a message, the focus on the list and a silent abort.
    qint64 selectedCompany() const;

    std::unique_ptr<Ui::TF_RFaturamentoBrutoGratificacaoMotorista> ui;
    std::unique_ptr<BonusReports> m_reports;
    CodeFilter *m_apuracao = nullptr;
    CodeFilter *m_motorista = nullptr;
};

// The module's bonus-form reference: the hidden instance the net billing
// form creates to print the bonus report after its own; null otherwise.
extern TF_RFaturamentoBrutoGratificacaoMotorista *F_RFaturamentoBrutoGratificacaoMotorista;

} // namespace korva
