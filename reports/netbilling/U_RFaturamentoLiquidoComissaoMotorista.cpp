/*
 * Builds the report form for net billing by driver commission and turns its controls into a
 * NetBillingFilters record for printing. Each code box, look-up button and label is wrapped in a
 * CodeFilter that is wired to a search and to an exit check; both may need the period and the
 * company, which they validate first. The driver search is narrowed by the chosen assessment.
 * Ticking the bonus box switches the form into a mode that filters only by assessment and driver,
 * with the trip's return date forced. The constructor builds the filters before retranslateForm
 * runs, because that method sets the filters' texts.
 */
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"

#include "ui_TF_RFaturamentoLiquidoComissaoMotorista.h"

#include "reports/netbilling/NetBillingLookups.h"
#include "reports/netbilling/NetBillingReports.h"
#include "reports/shared/AssessmentDriverChecks.h"
#include "reports/shared/AssessmentDriverLookups.h"
#include "reports/shared/CodeFilter.h"
#include "reports/shared/PeriodCheck.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/CompanyContext.h"
#include "session/HandlerGuard.h"

#include <QRadioButton>

namespace korva {

namespace {

// Every lookup of this form: the word search, "Contendo" preselected, no order.
QVariant openSearch(const QString &sql, int resultField, int defaultField)
{
    constexpr int contendo = 3;
    return F_PesquisaGlobal5->Open(sql, resultField, defaultField, contendo, pgWordSearch);
}

// Copies one filter's current code, the text shown beside it and its name into the Code record, in
// the order of that record's fields.
NetBillingFilters::Code codeOf(const CodeFilter *filter)
{
    return {filter->value(), filter->text(), filter->name()};
}

} // namespace

TF_RFaturamentoLiquidoComissaoMotorista::TF_RFaturamentoLiquidoComissaoMotorista(QWidget *parent)
    : TF_Print_Form5(parent), ui(std::make_unique<Ui::TF_RFaturamentoLiquidoComissaoMotorista>())
{
    // The designer's widgets go into the base form's body, not onto the window, so the base form's
    // own buttons stay in place.
    ui->setupUi(body());
    setObjectName(QStringLiteral("F_RFaturamentoLiquidoComissaoMotorista"));
    setClientSize(634, 415);
    B_Exportar()->setVisible(false);
    B_Envia()->setVisible(false);
    // The filters must exist before retranslateForm below, which writes their texts only once
    // m_cliente is set.
    setUpFilters();
    createReports();
    // The base applied its own texts while this part was not built yet.
    TF_RFaturamentoLiquidoComissaoMotorista::retranslateForm();
    // This runs last because it walks the radio buttons that setUpFilters created.
    setTabOrder();
}

TF_RFaturamentoLiquidoComissaoMotorista::~TF_RFaturamentoLiquidoComissaoMotorista() = default;

void TF_RFaturamentoLiquidoComissaoMotorista::setUpFilters()
{
    // Five filters share this text. The assessment filter gets its own text, "<Todas>", which
    // retranslateForm keeps apart.
    const QString all = tr("<Todos>");
    m_cliente = new CodeFilter(ui->edtCliente, ui->btnCliente, ui->lblCliente, all, this);
    m_viagem = new CodeFilter(ui->edtViagem, ui->btnViagem, ui->txtViagem, all, this);
    m_cte = new CodeFilter(ui->edtCTe, ui->btnCTe, ui->txtCTe, all, this);
    m_apuracao =
        new CodeFilter(ui->EdtApuracao, ui->BtnApuracao, ui->lblApuracao, tr("<Todas>"), this);
    m_motorista = new CodeFilter(ui->edtMotorista, ui->btnMotorista, ui->lblMotorista, all, this);
    m_veiculo = new CodeFilter(ui->edtVeiculo, ui->btnVeiculo, ui->txtVeiculo, all, this);

    m_cliente->bind([this] { edtClienteExit(); }, [this] { btnClienteClick(); });
    m_viagem->bind([this] { edtViagemExit(); }, [this] { btnViagemClick(); });
    m_cte->bind([this] { edtCTeExit(); }, [this] { btnCTeClick(); });
    m_apuracao->bind([this] { EdtApuracaoExit(); }, [this] { BtnApuracaoClick(); });
    m_motorista->bind([this] { edtMotoristaExit(); }, [this] { btnMotoristaClick(); });
    m_veiculo->bind([this] { edtVeiculoExit(); }, [this] { btnVeiculoClick(); });
    // The assessment filter stays disabled until the bonus box is ticked (see
    // ckbImprimirBonusClick).
    m_apuracao->setEnabled(false);

    // The empty strings only create the buttons, 2, 4 and 2 of them, and retranslateForm fills in
    // their texts. Those text lists must keep the same counts.
    ui->rdgFiltroCTE->setItems({QString(), QString()});
    ui->rdgFiltroData->setItems({QString(), QString(), QString(), QString()});
    ui->rdgTipoRelatorio->setItems({QString(), QString()});
    // The defaults are the first item of each group: the CT-e base, the issue date and the
    // analytic layout.
    ui->rdgFiltroCTE->setItemIndex(0);
    ui->rdgFiltroData->setItemIndex(0);
    ui->rdgTipoRelatorio->setItemIndex(0);

    QPalette black = ui->cmbEmpresa->palette();
    black.setColor(QPalette::Text, Qt::black);
    black.setColor(QPalette::ButtonText, Qt::black);
    ui->cmbEmpresa->setPalette(black);

    // QCheckBox::clicked is emitted by user clicks and not by setChecked, so the handler runs only
    // on user clicks.
    connect(ui->ckbImprimirBonus, &QCheckBox::clicked, this,
            guard([this] { ckbImprimirBonusClick(); }));
    connect(ui->rdgTipoRelatorio, &RadioGroup::itemIndexChanged, this,
            guard([this] { rdgTipoRelatorioClick(); }));
}

// Company, period, the six code boxes, the three groups, the two check boxes.
void TF_RFaturamentoLiquidoComissaoMotorista::setTabOrder()
{
    // These are the nine editors; the buttons of the three groups and the two check boxes are
    // appended below.
    QList<QWidget *> chain{ui->cmbEmpresa,  ui->edtDataInicial, ui->edtDataFinal,
                           ui->edtCliente,  ui->edtViagem,      ui->edtCTe,
                           ui->EdtApuracao, ui->edtMotorista,   ui->edtVeiculo};
    for (const RadioGroup *group : {ui->rdgFiltroCTE, ui->rdgFiltroData, ui->rdgTipoRelatorio})
        for (int i = 0; i < group->count(); ++i)
            chain << group->button(i);
    chain << ui->ckbImprimirBonus << ui->ckbImprimirMotoristaPagina;
    // Each widget is linked to the one after it. With 9 editors, 2 + 4 + 2 buttons and 2 check
    // boxes, that makes 19 widgets and 18 links.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void TF_RFaturamentoLiquidoComissaoMotorista::retranslateForm()
{
    // The base texts come first and retranslateUi follows. The radio texts are set afterwards,
    // because setItems left them empty.
    TF_Print_Form5::retranslateForm();
    ui->retranslateUi(body());
    setWindowTitle(tr("Relatório de Faturamento Liquido para Comissão"));
    ui->rdgFiltroCTE->setItemTexts({tr("Cte"), tr("Viagem")});
    ui->rdgFiltroData->setItemTexts(
        {tr("Emissão"), tr("Saída"), tr("Prestação Serviço"), tr("Retorno")});
    ui->rdgTipoRelatorio->setItemTexts({tr("Analítico"), tr("Sintético")});
    // The base form calls this before setUpFilters has run. All six filters are created together,
    // so checking one of them is enough.
    if (m_cliente) {
        for (CodeFilter *filter : {m_cliente, m_viagem, m_cte, m_motorista, m_veiculo})
            filter->setAllText(tr("<Todos>"));
        m_apuracao->setAllText(tr("<Todas>"));
    }
}

void TF_RFaturamentoLiquidoComissaoMotorista::FormShow()
{
    TF_Print_Form5::FormShow();
    // The company list is opened before the session's current company is selected in it.
    ui->cmbEmpresa->open();
    ui->cmbEmpresa->setKeyValue(EmpresaAtual());
}

NetBillingFilters TF_RFaturamentoLiquidoComissaoMotorista::filters() const
{
    NetBillingFilters f;
    f.company = ui->cmbEmpresa->keyValue();
    f.companyText = ui->cmbEmpresa->currentText();
    f.startDate = ui->edtDataInicial->date();
    f.endDate = ui->edtDataFinal->date();
    // An invalid date gives an empty text, so the header does not print whatever the editor shows.
    f.startText = f.startDate.isValid() ? ui->edtDataInicial->text() : QString();
    f.endText = f.endDate.isValid() ? ui->edtDataFinal->text() : QString();
    f.customer = codeOf(m_cliente);
    f.trip = codeOf(m_viagem);
    f.cte = codeOf(m_cte);
    f.assessment = codeOf(m_apuracao);
    f.driver = codeOf(m_motorista);
    f.vehicle = codeOf(m_veiculo);
    // These are raw item indexes. Other code compares them with NetBillingFilters values such as
    // TripReturn, TripDates and Synthetic, so the order of the groups' items must match those
    // values.
    f.documentBase = ui->rdgFiltroCTE->itemIndex();
    f.dateField = ui->rdgFiltroData->itemIndex();
    f.layout = ui->rdgTipoRelatorio->itemIndex();
    f.printBonus = ui->ckbImprimirBonus->isChecked();
    f.driverPerPage = ui->ckbImprimirMotoristaPagina->isChecked();
    return f;
}

qint64 TF_RFaturamentoLiquidoComissaoMotorista::selectedCompany() const
{
    return ui->cmbEmpresa->requireKeyValue();
}

void TF_RFaturamentoLiquidoComissaoMotorista::ValidarPeriodo()
{
    korva::ValidarPeriodo(ui->edtDataInicial, ui->edtDataFinal);
}

// ------------------------------------------------------------------ lookups

void TF_RFaturamentoLiquidoComissaoMotorista::btnClienteClick()
{
    // Field 1 of the chosen row is returned. The customer, assessment, driver and vehicle look-ups
    // use CheckAfter::Always, while the trip and CT-e look-ups use WhenChosen.
    m_cliente->pick([] { return openSearch(netbilling::customerSearch(), 1, 2); },
                    CodeFilter::CheckAfter::Always, [this] { edtClienteExit(); });
}

void TF_RFaturamentoLiquidoComissaoMotorista::btnViagemClick()
{
    m_viagem->pick([] { return openSearch(netbilling::tripSearch(), 1, 4); },
                   CodeFilter::CheckAfter::WhenChosen, [this] { edtViagemExit(); });
}

void TF_RFaturamentoLiquidoComissaoMotorista::btnCTeClick()
{
    // A missing or reversed period aborts here, before the search opens. The company is read
    // outside the lambda, so its message and abort also come before the search.
    ValidarPeriodo();
    const qint64 company = selectedCompany();
    m_cte->pick(
        [this, company] {
            // This look-up returns field 3 of the chosen row, unlike the others, which return
            // field 1.
            return openSearch(netbilling::cteSearch(ui->edtDataInicial->date(),
                                                    ui->edtDataFinal->date(), company),
                              3, 1);
        },
        CodeFilter::CheckAfter::WhenChosen, [this] { edtCTeExit(); });
}

void TF_RFaturamentoLiquidoComissaoMotorista::BtnApuracaoClick()
{
    ValidarPeriodo();
    const qint64 company = selectedCompany();
    m_apuracao->pick(
        [this, company] {
            return openSearch(lookups::assessmentSearch(ui->edtDataInicial->date(),
                                                        ui->edtDataFinal->date(), company),
                              1, 2);
        },
        CodeFilter::CheckAfter::Always, [this] { EdtApuracaoExit(); });
}

void TF_RFaturamentoLiquidoComissaoMotorista::btnMotoristaClick()
{
    m_motorista->pick(
        [this] { return openSearch(netbilling::driverSearch(m_apuracao->value()), 1, 2); },
        CodeFilter::CheckAfter::Always, [this] { edtMotoristaExit(); });
}

void TF_RFaturamentoLiquidoComissaoMotorista::btnVeiculoClick()
{
    m_veiculo->pick([] { return openSearch(netbilling::vehicleSearch(), 1, 2); },
                    CodeFilter::CheckAfter::Always, [this] { edtVeiculoExit(); });
}

// -------------------------------------------------------------- exit checks

void TF_RFaturamentoLiquidoComissaoMotorista::edtClienteExit()
{
    m_cliente->check(netbilling::customerName, tr("Cliente inválido ou não cadastrado."));
}

void TF_RFaturamentoLiquidoComissaoMotorista::edtViagemExit()
{
    m_viagem->check(netbilling::tripDates, tr("Viagem inválida ou não cadastrada."));
}

void TF_RFaturamentoLiquidoComissaoMotorista::edtCTeExit()
{
    // The company is asked for only when there is a code to look up.
    m_cte->check([this](qint64 cte) { return netbilling::cteLabel(cte, selectedCompany()); },
                 tr("CTe inválido ou não cadastrado."));
}

void TF_RFaturamentoLiquidoComissaoMotorista::EdtApuracaoExit()
{
    // The company is passed as a function, so the check can ask for it only when it needs it, as
    // edtCTeExit does.
    AssessmentDriverChecks(*m_apuracao, *m_motorista)
        .checkAssessment(ui->edtDataInicial->date(), ui->edtDataFinal->date(),
                         [this] { return selectedCompany(); });
}

void TF_RFaturamentoLiquidoComissaoMotorista::edtMotoristaExit()
{
    AssessmentDriverChecks(*m_apuracao, *m_motorista).checkDriver();
}

void TF_RFaturamentoLiquidoComissaoMotorista::edtVeiculoExit()
{
    m_veiculo->check(netbilling::vehicleDescription, tr("Veículo inválido ou não cadastrado."));
}

// ---------------------------------------------------------- modes of the form

void TF_RFaturamentoLiquidoComissaoMotorista::ckbImprimirBonusClick()
{
    // In bonus mode only the assessment and driver filters are active. The driver filter is never
    // disabled here.
    const bool bonus = ui->ckbImprimirBonus->isChecked();
    m_apuracao->setEnabled(bonus);
    for (CodeFilter *filter : {m_cliente, m_viagem, m_cte, m_veiculo})
        filter->setEnabled(!bonus);
    if (!bonus) {
        // Each cleared filter runs its exit check, so its label follows the new value of 0.
        m_apuracao->setValue(0);
        EdtApuracaoExit();
        ui->rdgFiltroData->setEnabled(true);
        ui->rdgFiltroCTE->setEnabled(true);
        return;
    }
    // In bonus mode the period is read by the trip's return date on the trip base, and both groups
    // are locked until the box is cleared.
    if (ui->rdgFiltroData->itemIndex() != NetBillingFilters::TripReturn)
        ui->rdgFiltroData->setItemIndex(NetBillingFilters::TripReturn);
    if (ui->rdgFiltroCTE->itemIndex() != NetBillingFilters::TripDates)
        ui->rdgFiltroCTE->setItemIndex(NetBillingFilters::TripDates);
    ui->rdgFiltroData->setEnabled(false);
    ui->rdgFiltroCTE->setEnabled(false);
    // Filters disabled in bonus mode are reset to 0, so values entered earlier cannot narrow the
    // bonus run.
    m_cliente->setValue(0);
    edtClienteExit();
    m_viagem->setValue(0);
    edtViagemExit();
    m_cte->setValue(0);
    edtCTeExit();
    m_veiculo->setValue(0);
    edtVeiculoExit();
}

void TF_RFaturamentoLiquidoComissaoMotorista::rdgTipoRelatorioClick()
{
    // The synthetic layout has one row per company and driver. The page-per-driver option is
    // cleared and locked there, and it is unlocked again for the analytic layout.
    const bool synthetic = ui->rdgTipoRelatorio->itemIndex() == NetBillingFilters::Synthetic;
    if (synthetic)
        ui->ckbImprimirMotoristaPagina->setChecked(false);
    ui->ckbImprimirMotoristaPagina->setEnabled(!synthetic);
}

} // namespace korva
