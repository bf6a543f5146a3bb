/*
 * The export dialog: "Salvar" (the tool bar's B_Localiza) checks the path and, by the combo's
 * index, writes Q_Registro's rows as a workbook (index 0) or a PDF. The PDF comes from `pages`
 * when the opener set them, otherwise from ppRelatorio through the hidden TF_Print_Form5 the
 * dialog holds. A browse button fills the path through a non-native save dialog whose suffix and
 * filter follow the selected format. The opener sets the public pointers before exec; the dialog
 * stays open after saving.
 */
#include "framework/TF_RelatorioExportar.h"

#include "ui_TF_RelatorioExportar.h"

#include "core/Errors.h"
#include "framework/ReportExport.h"
#include "framework/TF_Print_Form5.h"
#include "session/HandlerGuard.h"
#include "session/MessageService.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>

namespace korva {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *parent)
    : TF_Consult_Form5(parent), ui(std::make_unique<Ui::TF_RelatorioExportar>()),
      m_saveDialog(new QFileDialog(this)), m_exportador(std::make_unique<TF_Print_Form5>(this))
{
    ui->setupUi(body());
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setClientSize(489, 168);
    // Only "Salvar" and "Sair" stay on the tool bar.
    b_detalhe()->hide();
    b_imprime()->hide();
    B_Localiza()->setIcon(QIcon(QStringLiteral(":/icons/salvar.svg")));
    setTabOrder(ui->cxComboFormaExportar, ui->caminho);

    m_saveDialog->setObjectName(QStringLiteral("SaveDialog1"));
    m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    m_saveDialog->setOption(QFileDialog::DontConfirmOverwrite); // the exports ask themselves
    m_saveDialog->setOption(QFileDialog::DontUseNativeDialog);
    connect(ui->b_arquivo, &QToolButton::clicked, this,
            guard([this] { b_arquivoClick(ui->b_arquivo); }));
    TF_RelatorioExportar::retranslateForm();
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

QComboBox *TF_RelatorioExportar::cxComboFormaExportar() const
{
    return ui->cxComboFormaExportar;
}

QLineEdit *TF_RelatorioExportar::caminho() const
{
    return ui->caminho;
}

QToolButton *TF_RelatorioExportar::b_arquivo() const
{
    return ui->b_arquivo;
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    // Each showing starts again on Excel.
    ui->cxComboFormaExportar->setCurrentIndex(0);
}

bool TF_RelatorioExportar::pdfSelected() const
{
    // No item selected counts as PDF, as any index but Excel's does.
    return ui->cxComboFormaExportar->currentIndex() != 0;
}

void TF_RelatorioExportar::B_LocalizaClick(QObject *sender)
{
    TF_Consult_Form5::B_LocalizaClick(sender);
    // A path of only spaces counts as empty.
    const QString path = ui->caminho->text().trimmed();
    if (path.isEmpty()) {
        messages().information(
            tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"), this);
        ui->caminho->setFocus();
        return;
    }
    if (!pdfSelected()) {
        ReportExport::toWorkbook(Q_Registro, path, this, workbook);
        return;
    }
    // Ready pages win over running ppRelatorio again.
    if (pages) {
        ReportExport::toPdf(*pages, ReportExport::pdfPath(path), this);
        return;
    }
    if (!ppRelatorio)
        throw Error(tr("Não há relatório para exportar."));
    m_exportador->exportar_pdf(*ppRelatorio, ReportExport::pdfPath(path));
}

void TF_RelatorioExportar::b_arquivoClick(QObject *)
{
    const bool pdf = pdfSelected();
    // Read at click time, so changing the format before browsing changes the suffix and filter.
    m_saveDialog->setDefaultSuffix(pdf ? QStringLiteral("pdf") : QStringLiteral("xlsx"));
    m_saveDialog->setNameFilter(pdf ? tr("Documento PDF (*.pdf)")
                                    : tr("Planilha do Excel (*.xlsx)"));
    // The typed path opens the dialog on that file.
    if (!ui->caminho->text().trimmed().isEmpty())
        m_saveDialog->selectFile(ui->caminho->text().trimmed());
    // A cancelled dialog leaves the path box unchanged.
    if (m_saveDialog->exec() != QDialog::Accepted || m_saveDialog->selectedFiles().isEmpty())
        return;
    ui->caminho->setText(m_saveDialog->selectedFiles().constFirst());
}

void TF_RelatorioExportar::retranslateForm()
{
    TF_Consult_Form5::retranslateForm();
    // The generated form was set up on body(), not on the dialog.
    ui->retranslateUi(body());
    setWindowTitle(tr("Exportar"));
    // Alt+S is "Sair"'s.
    B_Localiza()->setText(tr("Sa&lvar"));
    B_Localiza()->setToolTip(tr("Salvar"));
    m_saveDialog->setWindowTitle(tr("Salvar como"));
}

} // namespace korva
