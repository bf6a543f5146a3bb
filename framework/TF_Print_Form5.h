#pragma once

#include "framework/FormDialog.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QToolButton;

namespace Ui {
class TF_Print_Form5;
}

namespace korva {

class Query;
class Report;
class TF_Preview;

// Base of the module's report windows: a white tool bar with "Visualiza",
// "Imprime" and "Sair" ("Exportar" and "Envia" hidden), Enter moving on to
// the next control, and click guards that keep a report from being started
// twice. A concrete report form puts its controls into body(), overrides
// B_ImprimeClick and binds it to both buttons, telling them apart by the
// sender:
//
//   class TF_MyReport : public TF_Print_Form5 {
//       TF_MyReport() {
//           ui.setupUi(body());
//           setClientSize(634, 415);
//           bindVisualiza([this](QObject *sender) { B_ImprimeClick(sender); });
//       }
//       void B_ImprimeClick(QObject *sender) override {
//           TF_Print_Form5::B_ImprimeClick(sender);
//           const bool preview = sender == B_Visualiza();
//           ...
//       }
//   };
class TF_Print_Form5 : public FormDialog
{
    Q_OBJECT

public:
    using ClickHandler = std::function<void(QObject *sender)>;

    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    // Where a concrete form lays out its own controls (below the tool bar).
    QWidget *body() const;
    // Fixed client area (tool bar included).
    void setClientSize(int width, int height);

    QWidget *toolBar() const; // ToolBar1: buttons a concrete form adds go here
    QToolButton *B_Visualiza() const;
    QToolButton *B_Imprime() const;
    QToolButton *B_Exportar() const;
    QToolButton *B_Envia() const;
    QToolButton *B_Sair() const;

    // The handlers the guarded buttons run, with the pressed button as
    // sender. By default "Visualiza" runs B_VisualizaClick and "Imprime"
    // runs B_ImprimeClick.
    void bindVisualiza(ClickHandler handler) { m_eventoVisualizaFilho = std::move(handler); }
    void bindImprime(ClickHandler handler) { m_eventoImprimeFilho = std::move(handler); }

    // True while a guarded click is being handled.
    bool botaoClicado() const { return m_botaoClicado; }

    // Nothing in the base; concrete forms call them first from their own.
    virtual void B_VisualizaClick(QObject *sender);
    virtual void B_ImprimeClick(QObject *sender);
    // Closes the form (a modal showing returns from its loop).
    void B_SairClick(QObject *sender);
    void ToolButton6Click(QObject *sender);
    // Shows a report (its output already meant for the screen) in the preview
    // window, owned by the module's application object; returns when the
    // user closes it. The window is released afterwards, also on error. The
    // preview prints on the form's printer.
    // With `rows` (the report's query), the preview offers "Exportar" too
    // (offerExport).
    void Preview(QObject *sender, Report &report, Query *rows = nullptr,
                 const WorkbookWriter::Options &workbook = {});
    // "Exportar" in a preview of a report whose rows are `rows`: the export
    // dialog, writing those rows as a typed workbook (recording what
    // `workbook` gives, such as document properties) or the preview's pages
    // as PDF.
    static void offerExport(TF_Preview &preview, Query *rows,
                            const WorkbookWriter::Options &workbook = {});
    // Prints a report on the form's printer, with the print dialog on top of
    // it. A cancelled dialog or run prints nothing; a printer that fails
    // raises korva::Error.
    void Print(QObject *sender, Report &report);

    // Export (framework/ReportExport.h). exportar_relatorio shows the export
    // dialog (TF_RelatorioExportar) for a query's rows and a report; the
    // others are the operations it runs.
    void exportar_relatorio(Query *Q_Registro, Report *ppRelatorio, int NumeroTotalColunas);
    // Every field into an .xlsx file, then the offer to open it; reports its
    // own success and failure, never raises.
    void exportar_excel2(Query *Q_Registro, const QString &caminho);
    // The report into a PDF file; asks before replacing one.
    void exportar_pdf(Report &ppRelatorio, const QString &caminho);
    // N fields (all when 0) with values read as typed and fitted widths;
    // asks before replacing a file; errors raise.
    void exportar_excel(Query &Q_Registro, const QString &caminho, int NumeroTotalColunas);
    // The desktop's application for the file, LibreOffice, or a warning.
    void abrir_planilha(const QString &arquivo);

    // The printer dialog (page range enabled) on the form's printer, which
    // every print of the form then uses.
    void B_ConfiguraClick(QObject *sender);
    QPrinter *printer();

    // Slots a concrete form may fill for its own use; the base never reads them.
    Query *MainTable = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

protected:
    // The click guards installed on "Visualiza" and "Imprime".
    void ExecutaVisualizaFilho(QObject *sender);
    void ExecutaImprimeFilho(QObject *sender);

private:
    void retranslateLayout() override;
    // Where the export's messages belong: this form, or, while it is hidden
    // (the export dialog's instance), the window that holds it.
    QWidget *messageParent();
    void runGuardedClick(QObject *sender, const ClickHandler &handler);

    std::unique_ptr<Ui::TF_Print_Form5> ui;
    bool m_botaoClicado = false;
    ClickHandler m_eventoVisualizaFilho;
    ClickHandler m_eventoImprimeFilho;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace korva
