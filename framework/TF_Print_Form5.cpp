/*
 * The base of report forms: "Visualiza" and "Imprime" each go through runGuardedClick, which takes
 * the focus off the current control, drops a click that arrives while another is running, and
 * calls the bound handler (by default the virtual B_VisualizaClick or B_ImprimeClick). One
 * QPrinter, created on first use, is shared by Preview, Print and B_ConfiguraClick, so settings
 * chosen in the printer dialog hold for every later print of the form. The export methods hand
 * their work to ReportExport, with messageParent choosing which window their messages sit over.
 * Preview and exportar_relatorio open windows that a scope guard releases with deleteLater when
 * they return.
 */
#include "framework/TF_Print_Form5.h"

#include "ui_TF_Print_Form5.h"

#include "core/Errors.h"
#include "engine/print/PrinterOutput.h"
#include "framework/EnterKeyRule.h"
#include "framework/FormWindow.h"
#include "framework/ReportExport.h"
#include "framework/TF_RelatorioExportar.h"
#include "framework/preview/PreviewViewer.h"
#include "framework/preview/TF_Preview.h"
#include "session/HandlerGuard.h"
#include "session/ModuleApplication.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>

namespace korva {

TF_Print_Form5::TF_Print_Form5(QWidget *parent)
    : FormDialog(parent), ui(std::make_unique<Ui::TF_Print_Form5>())
{
    registerFormFonts();
    ui->setupUi(this);
    styleToolBarPanel(ui->Panel_ToolBar);
    // 5 pixels above the buttons and 3 below them, around ToolButtonHeight.
    ui->Panel_ToolBar->setFixedHeight(5 + ToolButtonHeight + 3);
    applyFormFrame(this, {FormBorder::Fixed, false, false});
    setClientSize(481, 199);
    // Enter moves the focus to the next control, as focusNextChild does.
    new EnterKeyRule(this, [this] { focusNextChild(); });

    // The lambdas call the virtual handlers when clicked, not at construction, so a descendant's
    // override is the one that runs; bindVisualiza and bindImprime replace these defaults.
    m_eventoVisualizaFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    m_eventoImprimeFilho = [this](QObject *sender) { B_ImprimeClick(sender); };
    // "Visualiza" and "Imprime" go through the click guard of runGuardedClick; "Sair" is only
    // wrapped by guard().
    connect(ui->B_Visualiza, &QToolButton::clicked, this,
            [this] { ExecutaVisualizaFilho(ui->B_Visualiza); });
    connect(ui->B_Imprime, &QToolButton::clicked, this,
            [this] { ExecutaImprimeFilho(ui->B_Imprime); });
    connect(ui->B_Sair, &QToolButton::clicked, this, guard([this] { B_SairClick(ui->B_Sair); }));
}

TF_Print_Form5::~TF_Print_Form5() = default;

QWidget *TF_Print_Form5::body() const
{
    return ui->Body;
}

void TF_Print_Form5::setClientSize(int width, int height)
{
    setFormClientSize(this, FormBorder::Fixed, QSize(width, height));
}

QWidget *TF_Print_Form5::toolBar() const
{
    return ui->ToolBar1;
}

QToolButton *TF_Print_Form5::B_Visualiza() const
{
    return ui->B_Visualiza;
}

QToolButton *TF_Print_Form5::B_Imprime() const
{
    return ui->B_Imprime;
}

QToolButton *TF_Print_Form5::B_Exportar() const
{
    return ui->B_Exportar;
}

QToolButton *TF_Print_Form5::B_Envia() const
{
    return ui->B_Envia;
}

QToolButton *TF_Print_Form5::B_Sair() const
{
    return ui->B_Sair;
}

// Empty in the base, so an unbound or non-overridden button does nothing.
void TF_Print_Form5::B_VisualizaClick(QObject *) {}

void TF_Print_Form5::B_ImprimeClick(QObject *) {}

void TF_Print_Form5::B_SairClick(QObject *)
{
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject *)
{
    close();
}

QPrinter *TF_Print_Form5::printer()
{
    // Made on first use and kept for the form's lifetime, so what B_ConfiguraClick sets stays on
    // it.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void TF_Print_Form5::Preview(QObject *, Report &report, Query *rows,
                             const WorkbookWriter::Options &workbook)
{
    // Created without a parent; the scope guard releases it after Execute returns or throws.
    auto *preview = new TF_Preview;
    if (ModuleApplication *app = ModuleApplication::instance())
        app->adoptWindow(preview);
    const auto release = qScopeGuard([preview] { preview->deleteLater(); });
    // The preview prints on the same printer as the form.
    preview->ppViewer1()->setPrinter(printer());
    if (rows)
        offerExport(*preview, rows, workbook);
    preview->Execute(report);
}

void TF_Print_Form5::offerExport(TF_Preview &preview, Query *rows,
                                 const WorkbookWriter::Options &workbook)
{
    // `rows` is captured as a pointer and must outlive the preview; `workbook` is copied. The
    // dialog is a child of the shown preview and takes its pages, so PDF writes what is on screen.
    preview.setExporter([rows, workbook](TF_Preview &shown) {
        auto *dialog = new TF_RelatorioExportar(&shown);
        const auto release = qScopeGuard([dialog] { dialog->deleteLater(); });
        dialog->Q_Registro = rows;
        dialog->ppRelatorio = shown.ppViewer1()->report();
        dialog->pages = &shown.ppViewer1()->document();
        dialog->workbook = workbook;
        dialog->exec();
    });
}

void TF_Print_Form5::Print(QObject *, Report &report)
{
    PrintOptions options;
    options.printer = printer();
    options.parent = messageParent();
    const OutputResult result = PrinterOutput::print(report, options);
    // Only these two outcomes raise; any other outcome returns quietly.
    if (result.outcome == OutputResult::PrintError || result.outcome == OutputResult::FileError)
        throw Error(result.message);
}

void TF_Print_Form5::exportar_relatorio(Query *Q_Registro, Report *ppRelatorio,
                                        int NumeroTotalColunas)
{
    // Same pattern as Preview: parentless, adopted by the application object when there is one,
    // and released when exec returns or throws.
    auto *dialog = new TF_RelatorioExportar;
    if (ModuleApplication *app = ModuleApplication::instance())
        app->adoptWindow(dialog);
    const auto release = qScopeGuard([dialog] { dialog->deleteLater(); });
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->exec();
}

void TF_Print_Form5::exportar_excel2(Query *Q_Registro, const QString &caminho)
{
    ReportExport::toWorkbook(Q_Registro, caminho, messageParent());
}

void TF_Print_Form5::exportar_pdf(Report &ppRelatorio, const QString &caminho)
{
    ReportExport::toPdf(ppRelatorio, caminho, messageParent());
}

void TF_Print_Form5::exportar_excel(Query &Q_Registro, const QString &caminho,
                                    int NumeroTotalColunas)
{
    ReportExport::toFittedWorkbook(Q_Registro, caminho, NumeroTotalColunas, messageParent());
}

void TF_Print_Form5::abrir_planilha(const QString &arquivo)
{
    ReportExport::openSpreadsheet(arquivo, messageParent());
}

QWidget *TF_Print_Form5::messageParent()
{
    // A shown form, or one without a parent, takes the messages itself. The hidden exporter of
    // TF_RelatorioExportar is a child of that dialog, so its messages go to the dialog's window.
    if (isVisible() || !parentWidget())
        return this;
    return parentWidget()->window();
}

void TF_Print_Form5::B_ConfiguraClick(QObject *)
{
    // The dialog edits the shared printer in place; its result is ignored, as the form's later
    // prints read the printer directly.
    QPrintDialog dialog(printer(), this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.exec();
}

void TF_Print_Form5::ExecutaVisualizaFilho(QObject *sender)
{
    runGuardedClick(sender, m_eventoVisualizaFilho);
}

void TF_Print_Form5::ExecutaImprimeFilho(QObject *sender)
{
    runGuardedClick(sender, m_eventoImprimeFilho);
}

void TF_Print_Form5::runGuardedClick(QObject *sender, const ClickHandler &handler)
{
    // The control the clerk was on gets the focus back once the report is
    // done (the preview closed, the print sent), unless a message of the
    // handler put it elsewhere.
    const QPointer<QWidget> current = focusWidget();
    // Runs when runGuarded returns or throws. It gives the focus back only when nothing holds the
    // focus and the old control still exists and can take it.
    const auto giveFocusBack = qScopeGuard([this, current] {
        if (current && isVisible() && !focusWidget() && current->isEnabled() &&
            current->isVisible())
            current->setFocus(Qt::OtherFocusReason);
    });
    runGuarded([&] {
        // Exit checks of the current control (code look-ups filling their
        // name labels) run before the report starts.
        takeFocusOff(this);
        // A second click arriving through a nested loop of the first one
        // (a modal preview, a handler that lets events through) is dropped.
        if (m_botaoClicado)
            abortSilently();
        m_botaoClicado = true;
        // Reset whatever happens, also when the handler closes the form.
        struct Reset
        {
            // A QPointer, so a handler that deletes the form leaves nothing to reset.
            QPointer<TF_Print_Form5> form;
            ~Reset()
            {
                if (form)
                    form->m_botaoClicado = false;
            }
        } reset{this};
        const ClickHandler run = handler; // the binding may change meanwhile
        // An empty binding still takes the focus off and sets the flag, but does nothing else.
        if (run)
            run(sender);
    });
}

void TF_Print_Form5::retranslateLayout()
{
    // Retranslates the generated tool bar and body.
    ui->retranslateUi(this);
}

} // namespace korva
