/*
 * Drives the gross-billing bonus report from a form. The constructor builds the generated UI in
 * the base form's body, creates the BonusReports that holds the queries and layouts, wires the
 * assessment and driver code filters, and routes Visualiza to the same print handler.
 * B_ImprimeClick turns the form's filters into BonusParameters and header texts, opens the chosen
 * mode's query, then previews or prints that mode's layout, and closes the query however it
 * leaves. The lookup buttons and exit checks keep the assessment and driver boxes consistent with
 * the period and company, and the enter* methods replay typed input through the same checks.
 */
#include "reports/bonus/U_RFaturamentoBrutoGratificacaoMotorista.h"

#include "ui_TF_RFaturamentoBrutoGratificacaoMotorista.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "framework/preview/PreviewViewer.h"
#include "framework/preview/TF_Preview.h"
#include "reports/bonus/BonusLookups.h"
#include "reports/shared/AssessmentDriverChecks.h"
#include "reports/shared/AssessmentDriverLookups.h"
#include "reports/shared/CodeFilter.h"
#include "reports/shared/PeriodCheck.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/CompanyContext.h"
#include "session/MessageService.h"

#include <QRadioButton>
#include <QScopeGuard>

namespace korva {

// Set from outside this file; the destructor clears it only when it points at the form being
// destroyed.
TF_RFaturamentoBrutoGratificacaoMotorista *F_RFaturamentoBrutoGratificacaoMotorista = nullptr;

namespace {

// Both lookups: the word search, "Contendo" preselected, no order; the
// result is the first column, the second preselected.
QVariant openSearch(const QString &sql)
{
    constexpr int contendo = 3;
    return F_PesquisaGlobal5->Open(sql, 1, 2, contendo, pgWordSearch);
}

} // namespace

TF_RFaturamentoBrutoGratificacaoMotorista::TF_RFaturamentoBrutoGratificacaoMotorista(
    QWidget *parent)
    : TF_Print_Form5(parent), ui(std::make_unique<Ui::TF_RFaturamentoBrutoGratificacaoMotorista>()),
      m_reports(std::make_unique<BonusReports>())
{
    // The UI goes into body() rather than into the form itself, inside the frame the base form
    // provides.
    ui->setupUi(body());
    setObjectName(QStringLiteral("F_RFaturamentoBrutoGratificacaoMotorista"));
    setClientSize(625, 247);
    B_Exportar()->setVisible(false);
    B_Envia()->setVisible(false);
    // Passes a function, not a logo: LogotipoEmpresa is not called here but whenever the reports
    // call the function.
    m_reports->setLogoSource([] { return LogotipoEmpresa(); });
    setUpFilters();
    // Both buttons reach B_ImprimeClick with their own sender, and the sender alone decides
    // between preview and print.
    bindVisualiza([this](QObject *sender) { B_ImprimeClick(sender); });
    // The base applied its own texts while this part was not built yet.
    TF_RFaturamentoBrutoGratificacaoMotorista::retranslateForm();
    // Must follow setUpFilters, because the radio buttons in the chain exist only once setItems
    // has run.
    setTabOrder();
}

TF_RFaturamentoBrutoGratificacaoMotorista::~TF_RFaturamentoBrutoGratificacaoMotorista()
{
    if (F_RFaturamentoBrutoGratificacaoMotorista == this)
        F_RFaturamentoBrutoGratificacaoMotorista = nullptr;
}

RadioGroup *TF_RFaturamentoBrutoGratificacaoMotorista::rdgTipoRelatorio() const
{
    return ui->rdgTipoRelatorio;
}

void TF_RFaturamentoBrutoGratificacaoMotorista::setUpFilters()
{
    // Both filters are parented to the form, which owns and deletes them; the members only point
    // at them.
    m_apuracao =
        new CodeFilter(ui->EdtApuracao, ui->BtnApuracao, ui->lblApuracao, tr("<Todas>"), this);
    m_motorista =
        new CodeFilter(ui->edtMotorista, ui->btnMotorista, ui->lblMotorista, tr("<Todos>"), this);
    m_apuracao->bind([this] { EdtApuracaoExit(); }, [this] { BtnApuracaoClick(); });
    m_motorista->bind([this] { edtMotoristaExit(); }, [this] { btnMotoristaClick(); });
    // Two items with empty texts; retranslateForm supplies the texts, and Analytic starts
    // selected.
    ui->rdgTipoRelatorio->setItems({QString(), QString()});
    ui->rdgTipoRelatorio->setItemIndex(BonusReports::Analytic);
}

// Company, start date, end date, assessment, driver, mode.
void TF_RFaturamentoBrutoGratificacaoMotorista::setTabOrder()
{
    QList<QWidget *> chain{ui->cmbEmpresa, ui->edtDataInicial, ui->edtDataFinal, ui->EdtApuracao,
                           ui->edtMotorista};
    for (int i = 0; i < ui->rdgTipoRelatorio->count(); ++i)
        chain << ui->rdgTipoRelatorio->button(i);
    // Links each widget to the next, so Tab walks the chain from the company list to the last
    // radio button.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void TF_RFaturamentoBrutoGratificacaoMotorista::retranslateForm()
{
    TF_Print_Form5::retranslateForm();
    ui->retranslateUi(body());
    setWindowTitle(tr("Relatório de Faturamento Bruto para Gratificação"));
    ui->rdgTipoRelatorio->setItemTexts({tr("Analítico"), tr("Sintético")});
    // Guards against a call made before setUpFilters. m_motorista is created right after
    // m_apuracao, so one check covers both.
    if (m_apuracao) {
        m_apuracao->setAllText(tr("<Todas>"));
        m_motorista->setAllText(tr("<Todos>"));
    }
}

void TF_RFaturamentoBrutoGratificacaoMotorista::FormShow()
{
    TF_Print_Form5::FormShow();
    // Reloads the company list on every show and selects the current company. FormClose empties
    // the list on hide.
    ui->cmbEmpresa->open();
    ui->cmbEmpresa->setKeyValue(EmpresaAtual());
}

void TF_RFaturamentoBrutoGratificacaoMotorista::FormClose()
{
    ui->cmbEmpresa->clear();
}

void TF_RFaturamentoBrutoGratificacaoMotorista::hideEvent(QHideEvent *event)
{
    FormClose();
    TF_Print_Form5::hideEvent(event);
}

qint64 TF_RFaturamentoBrutoGratificacaoMotorista::selectedCompany() const
{
    return ui->cmbEmpresa->requireKeyValue();
}

void TF_RFaturamentoBrutoGratificacaoMotorista::ValidarPeriodo()
{
    korva::ValidarPeriodo(ui->edtDataInicial, ui->edtDataFinal);
}

BonusParameters TF_RFaturamentoBrutoGratificacaoMotorista::parameters() const
{
    BonusParameters p;
    p.company = selectedCompany();
    p.start = ui->edtDataInicial->date();
    p.end = ui->edtDataFinal->date();
    p.driver = m_motorista->value();
    p.assessment = m_apuracao->value();
    return p;
}

BonusReports::HeaderTexts TF_RFaturamentoBrutoGratificacaoMotorista::headerTexts() const
{
    BonusReports::HeaderTexts h;
    h.company = ui->cmbEmpresa->currentText();
    h.period = ui->edtDataInicial->text() + QStringLiteral(" à ") + ui->edtDataFinal->text();
    h.assessment = m_apuracao->value() != 0 ? m_apuracao->text() : QStringLiteral("0 - <Todas>");
    h.driver = m_motorista->value() != 0
                   ? m_motorista->text() + QStringLiteral(" - ") + m_motorista->name()
                   : QStringLiteral("0 - <Todos>");
    return h;
}

// ------------------------------------------------------------------ printing

void TF_RFaturamentoBrutoGratificacaoMotorista::B_ImprimeClick(QObject *sender)
{
    TF_Print_Form5::B_ImprimeClick(sender);
    ValidarPeriodo();  // a message and a silent abort
    selectedCompany(); // likewise without a company
    // Any index other than Synthetic, including no selection, falls back to Analytic.
    const auto mode = ui->rdgTipoRelatorio->itemIndex() == BonusReports::Synthetic
                          ? BonusReports::Synthetic
                          : BonusReports::Analytic;
    Query &query = m_reports->query(mode);
    // Closes the mode's query whenever the method is left, whether after preview or print or by
    // unwinding from a later step.
    const auto closeQuery = qScopeGuard([&query] { query.close(); });
    if (!m_reports->open(mode, parameters())) {
        messages().information(
            tr("Para o período informado não há dados para a Impressão do Relatório!"), this);
        abortSilently();
    }
    m_reports->setHeaderTexts(mode, headerTexts());
    Report &report = m_reports->report(mode);
    if (sender == B_Visualiza()) {
        // Parented to the form and released through deleteLater once Execute returns.
        auto *preview = new TF_Preview(this);
        const auto release = qScopeGuard([preview] { preview->deleteLater(); });
        preview->ppViewer1()->setPrinter(printer()); // the form's printer, as set up
        offerExport(*preview, &query);
        preview->Execute(report);
        return;
    }
    // Any sender other than Visualiza prints directly.
    Print(sender, report);
}

// ------------------------------------------------------------------ lookups

void TF_RFaturamentoBrutoGratificacaoMotorista::BtnApuracaoClick()
{
    ValidarPeriodo();
    // The company is checked before the search opens and captured by value. The dates are read
    // when the search function runs.
    const qint64 company = selectedCompany();
    m_apuracao->pick(
        [this, company] {
            return openSearch(lookups::assessmentSearch(ui->edtDataInicial->date(),
                                                        ui->edtDataFinal->date(), company));
        },
        CodeFilter::CheckAfter::Always, [this] { EdtApuracaoExit(); });
}

void TF_RFaturamentoBrutoGratificacaoMotorista::btnMotoristaClick()
{
    ValidarPeriodo();
    const qint64 company = selectedCompany();
    m_motorista->pick(
        [this, company] {
            // The driver search is narrowed by the assessment currently in its box, 0 when none is
            // chosen.
            return openSearch(bonus::driverSearch(ui->edtDataInicial->date(),
                                                  ui->edtDataFinal->date(), company,
                                                  m_apuracao->value()));
        },
        CodeFilter::CheckAfter::Always, [this] { edtMotoristaExit(); });
}

// -------------------------------------------------------------- exit checks

void TF_RFaturamentoBrutoGratificacaoMotorista::EdtApuracaoExit()
{
    // The company is passed as a function, so selectedCompany and its check run only if the
    // assessment check asks for it.
    AssessmentDriverChecks(*m_apuracao, *m_motorista)
        .checkAssessment(ui->edtDataInicial->date(), ui->edtDataFinal->date(),
                         [this] { return selectedCompany(); });
}

void TF_RFaturamentoBrutoGratificacaoMotorista::edtMotoristaExit()
{
    AssessmentDriverChecks(*m_apuracao, *m_motorista).checkDriver();
}

// ------------------------------------------------------------ typed entries

void TF_RFaturamentoBrutoGratificacaoMotorista::enterCompany(qint64 code)
{
    // The list is empty before the first show and after FormClose, so it is loaded before the key
    // is set.
    if (ui->cmbEmpresa->count() == 0)
        ui->cmbEmpresa->open();
    ui->cmbEmpresa->setKeyValue(code);
}

void TF_RFaturamentoBrutoGratificacaoMotorista::enterPeriod(const QDate &start, const QDate &end)
{
    ui->edtDataInicial->setDate(start);
    ui->edtDataFinal->setDate(end);
}

void TF_RFaturamentoBrutoGratificacaoMotorista::enterAssessment(qint64 code)
{
    // Setting the value and then running the exit check repeats what typing a code and leaving the
    // box does.
    m_apuracao->setValue(code);
    EdtApuracaoExit();
}

void TF_RFaturamentoBrutoGratificacaoMotorista::enterDriver(qint64 code)
{
    m_motorista->setValue(code);
    edtMotoristaExit();
}

} // namespace korva
