#pragma once

#include "framework/FormDialog.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace Ui {
class TF_Preview;
}

namespace korva {

class PreviewViewer;
class Report;
class TNumEdit;

// The module's report preview (unit U_Preview): a maximised modal window
// showing a report's pages, with page navigation (buttons, the page box and
// its keys), a zoom list, printing and a status line. The pages are built the
// first time the page box takes the focus in a showing, which happens as the
// window opens, since the box is first in tab order. Callers:
//
//   auto *preview = new TF_Preview(this);   // or owned by the application
//   Execute(report) inside the module's guard; then preview->deleteLater(),
//   also when Execute raises.
class TF_Preview : public FormDialog
{
    Q_OBJECT

public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Binds the viewer to the report (whose device is the screen) and shows
    // the window modally; returns when the user closes it.
    void Execute(Report &report);

    PreviewViewer *ppViewer1() const;
    TNumEdit *NumEdit1() const;
    QComboBox *AdrockComboBox1() const;
    // "Exportar" on the tool bar, shown once an export is offered: its click
    // builds every page, then runs `exporter` (the report form's export
    // dialog, which this window does not know).
    using Exporter = std::function<void(TF_Preview &preview)>;
    void setExporter(Exporter exporter);

    QToolButton *B_Imprime() const;
    QToolButton *B_Exportar() const;
    QToolButton *B_Sair() const;
    QToolButton *SpeedButton3() const;
    QToolButton *SpeedButton4() const;
    QToolButton *SpeedButton5() const;
    QToolButton *SpeedButton6() const;
    QLabel *L_Status() const;
    QMenu *PopupMenu1() const { return m_popup; }
    bool executed() const { return Executed; }

    // Handlers that no control uses, kept with the window.
    void SpeedButton1Click();
    void SpeedButton2Click();

    // Ends the showing and stops generating pages at once.
    void done(int result) override;

protected:
    void FormShow() override;
    void retranslateForm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslateLayout() override;
    void buildPopupMenu();
    void fillZoomList();

    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_ExportarClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();

    std::unique_ptr<Ui::TF_Preview> ui;
    QMenu *m_popup = nullptr;
    bool Executed = false;
    Exporter m_exporter;
};

// The preview window while a report form's print handler shows one; null
// otherwise (the module-wide preview-window reference).
extern TF_Preview *F_Preview;

} // namespace korva
