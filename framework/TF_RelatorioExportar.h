#pragma once

#include "framework/TF_Consult_Form5.h"
#include "spreadsheet/WorkbookWriter.h"

#include <memory>

class QComboBox;
class QFileDialog;
class QLineEdit;
class QToolButton;

namespace Ui {
class TF_RelatorioExportar;
}

namespace korva {

class Query;
class Report;
class ReportDocument;
class TF_Print_Form5;

// The export dialog: "Formato" ("Excel" or "PDF"), "Caminho" with a browse
// button, and "Salvar" on the tool bar. Excel writes Q_Registro's rows to an
// .xlsx file, PDF prints ppRelatorio into a PDF file; both run on a hidden
// report form the dialog holds for its lifetime. The dialog stays open after
// saving, so the user can save again.
class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT

public:
    explicit TF_RelatorioExportar(QWidget *parent = nullptr);
    ~TF_RelatorioExportar() override;

    // Set by the opener before showing; owned by the caller.
    Query *Q_Registro = nullptr;
    Report *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // kept for the caller; every field is exported
    // Optional: pages already built (a preview's), which PDF writes instead
    // of running ppRelatorio again; and what the workbook records about the
    // report (document properties), as the batch command's workbook does.
    const ReportDocument *pages = nullptr;
    WorkbookWriter::Options workbook;

    QComboBox *cxComboFormaExportar() const;
    QLineEdit *caminho() const;
    QToolButton *b_arquivo() const;
    // The save dialog of the browse button, set up for the selected format.
    QFileDialog *SaveDialog1() const { return m_saveDialog; }

    // "Salvar": checks the path and exports in the selected format.
    void B_LocalizaClick(QObject *sender) override;
    // Browse: the chosen file name, with the selected format's extension
    // when none was typed, goes into the path box.
    void b_arquivoClick(QObject *sender);

    // The hidden report form the exports run on.
    TF_Print_Form5 *exportador() const { return m_exportador.get(); }

protected:
    void FormShow() override;
    void retranslateForm() override;

private:
    bool pdfSelected() const;

    std::unique_ptr<Ui::TF_RelatorioExportar> ui;
    QFileDialog *m_saveDialog;
    std::unique_ptr<TF_Print_Form5> m_exportador;
};

} // namespace korva
