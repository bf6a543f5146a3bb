/*
 * Runs the preview dialog around a PreviewViewer: a page box, a zoom list, navigation and tool
 * buttons, and a context menu whose shortcuts work anywhere in the window. Execute() hands the
 * report to the viewer and runs the dialog modally. Generation starts only when the page box takes
 * the focus while Executed is false; FormShow() clears that flag and puts the focus in the box.
 * The viewer's pageChanged and statusChanged signals keep the box and the status label in step,
 * and keys pressed in the box also scroll or page the viewer through the event filter. Each
 * handler is wrapped in guard() or runGuarded(), where its errors go.
 */
#include "framework/preview/TF_Preview.h"

#include "ui_TF_Preview.h"

#include "engine/generation/Report.h"
#include "framework/FormWindow.h"
#include "framework/TNumEdit.h"
#include "framework/preview/PreviewViewer.h"
#include "session/HandlerGuard.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace korva {

namespace {

// The zoom list, in order, and what each entry does to the viewer.
struct ZoomChoice
{
    const char *text;
    PreviewViewer::ZoomSetting setting;
    // Used only with the Percentage setting; 0 for the other two.
    int percentage;
};
// The order is the combo's item order; FormShow() selects index 0, page width, which is also the
// viewer's starting setting.
const ZoomChoice kZoomChoices[] = {
    {QT_TRANSLATE_NOOP("korva::TF_Preview", "Largura da Página"),
     PreviewViewer::ZoomSetting::PageWidth, 0},
    {QT_TRANSLATE_NOOP("korva::TF_Preview", "Página Inteira"),
     PreviewViewer::ZoomSetting::WholePage, 0},
    {QT_TRANSLATE_NOOP("korva::TF_Preview", "Tamanho Normal"),
     PreviewViewer::ZoomSetting::Percentage, 100},
    {"10%", PreviewViewer::ZoomSetting::Percentage, 10},
    {"25%", PreviewViewer::ZoomSetting::Percentage, 25},
    {"50%", PreviewViewer::ZoomSetting::Percentage, 50},
    {"75%", PreviewViewer::ZoomSetting::Percentage, 75},
    {"100%", PreviewViewer::ZoomSetting::Percentage, 100},
    {"150%", PreviewViewer::ZoomSetting::Percentage, 150},
};

QString zoomText(const ZoomChoice &choice)
{
    // Translated at each call, so refilling the list after a language change picks up the new
    // texts.
    return QCoreApplication::translate("korva::TF_Preview", choice.text);
}

bool onlyControl(Qt::KeyboardModifiers shift)
{
    // The keypad flag is ignored, so Ctrl+End from the keypad counts, while Ctrl+Shift+End does
    // not.
    return (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

TF_Preview *F_Preview = nullptr;

TF_Preview::TF_Preview(QWidget *parent) : FormDialog(parent), ui(std::make_unique<Ui::TF_Preview>())
{
    registerFormFonts();
    ui->setupUi(this);
    applyFormFrame(this, {FormBorder::Sizeable, true, true});
    setFormClientSize(this, FormBorder::Sizeable, QSize(979, 692));

    // Tool bar: flat buttons with the picture above a navy bold caption, a
    // line along its bottom edge.
    ui->ToolBar1->setFrameShape(QFrame::NoFrame);
    ui->ToolBar1->setStyleSheet(
        QStringLiteral("#ToolBar1 { border-bottom: 1px solid palette(mid); }"));
    for (QToolButton *b : {ui->B_Sair, ui->B_Imprime, ui->B_Exportar}) {
        styleToolButton(b);
        b->setFixedSize(65, 50);
    }
    QIcon sair(QStringLiteral(":/icons/sair.svg"));
    sair.addFile(QStringLiteral(":/icons/sair_disabled.svg"), {}, QIcon::Disabled);
    ui->B_Sair->setIcon(sair);
    QIcon imprime(QStringLiteral(":/icons/imprime.svg"));
    imprime.addFile(QStringLiteral(":/icons/imprime_disabled.svg"), {}, QIcon::Disabled);
    ui->B_Imprime->setIcon(imprime);
    QIcon exportar(QStringLiteral(":/icons/exportar.svg"));
    exportar.addFile(QStringLiteral(":/icons/exportar_disabled.svg"), {}, QIcon::Disabled);
    ui->B_Exportar->setIcon(exportar);
    ui->B_Exportar->hide(); // until an export is offered
    ui->SpeedButton3->setIcon(QIcon(QStringLiteral(":/preview/first.svg")));
    ui->SpeedButton4->setIcon(QIcon(QStringLiteral(":/preview/prior.svg")));
    ui->SpeedButton5->setIcon(QIcon(QStringLiteral(":/preview/next.svg")));
    ui->SpeedButton6->setIcon(QIcon(QStringLiteral(":/preview/last.svg")));
    // Overwritten with 0 by the pageChanged that setReport() emits in Execute(), until a page is
    // shown.
    ui->NumEdit1->setValue(1);
    ui->AdrockComboBox1->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(ui->NumEdit1, ui->AdrockComboBox1);
    buildPopupMenu();

    // entered fires on every focus gain; NumEdit1Enter() starts generation only the first time.
    connect(ui->NumEdit1, &TNumEdit::entered, this, guard([this] { NumEdit1Enter(); }));
    connect(ui->NumEdit1, &TNumEdit::exited, this, guard([this] { NumEdit1Exit(); }));
    // The filter hands the box's keys to NumEdit1KeyDown() and lets the menu shortcuts win over
    // the box's own.
    ui->NumEdit1->installEventFilter(this);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, guard([this] { SpeedButton3Click(); }));
    connect(ui->SpeedButton4, &QToolButton::clicked, this, guard([this] { SpeedButton4Click(); }));
    connect(ui->SpeedButton5, &QToolButton::clicked, this, guard([this] { SpeedButton5Click(); }));
    connect(ui->SpeedButton6, &QToolButton::clicked, this, guard([this] { SpeedButton6Click(); }));
    connect(ui->B_Imprime, &QToolButton::clicked, this, guard([this] { B_ImprimeClick(); }));
    connect(ui->B_Exportar, &QToolButton::clicked, this, guard([this] { B_ExportarClick(); }));
    connect(ui->B_Sair, &QToolButton::clicked, this, guard([this] { B_SairClick(); }));
    // activated fires only on a user's choice, not on the index changes made in code by FormShow()
    // and fillZoomList().
    connect(ui->AdrockComboBox1, &QComboBox::activated, this,
            guard([this] { AdrockComboBox1Change(); }));
    connect(ui->ppViewer1, &PreviewViewer::pageChanged, this,
            guard([this] { ppViewer1PageChange(); }));
    connect(ui->ppViewer1, &PreviewViewer::statusChanged, this,
            guard([this] { ppViewer1StatusChange(); }));
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::buildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // Actions get object names because retranslateForm() looks them up by name to set their texts;
    // they have no text until then.
    auto item = [this](const char *name, const QKeySequence &key, void (TF_Preview::*handler)()) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, guard([this, handler] { (this->*handler)(); }));
        m_popup->addAction(action);
        addAction(action); // the shortcuts work anywhere in the window
        return action;
    };
    item("Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P), &TF_Preview::Imprime1Click);
    m_popup->addSeparator()->setObjectName(QStringLiteral("N1"));
    item("Irparapgina1", QKeySequence(Qt::CTRL | Qt::Key_G), &TF_Preview::Irparapgina1Click);
    item("Zoom1", QKeySequence(Qt::CTRL | Qt::Key_Z), &TF_Preview::Zoom1Click);
    m_popup->addSeparator()->setObjectName(QStringLiteral("N3"));
    item("Sair1", QKeySequence(Qt::Key_Escape), &TF_Preview::Sair1Click);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(mapToGlobal(at)); });
    // Qualified call: this class's version runs, filling in the texts, the zoom list and the
    // status.
    TF_Preview::retranslateForm();
}

void TF_Preview::retranslateLayout()
{
    ui->retranslateUi(this);
}

void TF_Preview::retranslateForm()
{
    // Does nothing until buildPopupMenu() has made the menu, so an earlier call does not touch
    // actions that do not exist yet.
    if (!m_popup)
        return;
    const char *texts[] = {QT_TR_NOOP("Imprime"), QT_TR_NOOP("Ir para página ..."),
                           QT_TR_NOOP("Zoom"), QT_TR_NOOP("Sair")};
    const char *names[] = {"Imprime1", "Irparapgina1", "Zoom1", "Sair1"};
    // The 4 matches both arrays; adding a menu item means adding its text and its name to each.
    for (int i = 0; i < 4; ++i) {
        if (auto *a = findChild<QAction *>(QString::fromLatin1(names[i])))
            a->setText(tr(texts[i]));
    }
    fillZoomList();
    ppViewer1StatusChange();
}

void TF_Preview::fillZoomList()
{
    const QSignalBlocker block(ui->AdrockComboBox1);
    // The -1 of the first fill, when the list is empty, becomes 0; later fills keep the selected
    // entry across a language change.
    const int current = std::max(0, ui->AdrockComboBox1->currentIndex());
    ui->AdrockComboBox1->clear();
    for (const ZoomChoice &choice : kZoomChoices)
        ui->AdrockComboBox1->addItem(zoomText(choice));
    ui->AdrockComboBox1->setCurrentIndex(current);
}

void TF_Preview::Execute(Report &report)
{
    ui->ppViewer1->setReport(&report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    // Closed: nothing of the report runs any more, even while the window
    // waits for its release (the caller may open the next window first).
    ui->ppViewer1->stopGenerating();
}

void TF_Preview::done(int result)
{
    // Every way of closing passes through done(), so building stops before the dialog hides, not
    // only after exec() returns.
    ui->ppViewer1->stopGenerating();
    FormDialog::done(result);
}

void TF_Preview::FormShow()
{
    // Cleared so that the box's next focus starts generating for this showing.
    Executed = false;
    const QSignalBlocker block(ui->AdrockComboBox1);
    // Only the list is reset here; the viewer's zoom is left as it is.
    ui->AdrockComboBox1->setCurrentIndex(0);
    ui->NumEdit1->setFocus();
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->NumEdit1) {
        if (event->type() == QEvent::ShortcutOverride) {
            // The window's menu keys come first, as the edit's own (Ctrl+Z undo).
            auto *key = static_cast<QKeyEvent *>(event);
            const QKeySequence pressed(key->keyCombination());
            for (QAction *a : actions()) {
                if (a->shortcut() == pressed) {
                    // Ignoring the override and consuming it keeps the box from claiming the key,
                    // so the window's action gets it as a shortcut.
                    event->ignore();
                    return true;
                }
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const int code = key->key();
            const Qt::KeyboardModifiers shift = key->modifiers();
            // Run through runGuarded(), so that errors from paging go to the guard as they do for
            // the other handlers.
            runGuarded([this, code, shift] { NumEdit1KeyDown(code, shift); });
            return false; // the box still gets the key
        }
    }
    return FormDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- handlers

void TF_Preview::NumEdit1Enter()
{
    if (!Executed) {
        // Set first: a generation that fails is not started again by the
        // next focus on the box (a zoom choice, Ctrl+G).
        Executed = true;
        ui->ppViewer1->printToDevices();
    }
}

void TF_Preview::NumEdit1Exit()
{
    // Read through its text: 7.0 becomes "7" and then 7; a value that does not print as a plain
    // integer, such as 2.5, gives 0 and so the first page.
    const int page = QString::number(ui->NumEdit1->value()).toInt();
    // With no pages built this does nothing, and the box keeps what was typed.
    ui->ppViewer1->gotoPage(page);
    // A number out of range shows the nearest page; the box says which.
    if (ui->ppViewer1->pageCount() > 0)
        ui->NumEdit1->setValue(ui->ppViewer1->absolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift)
{
    QScrollBar *vertical = ui->ppViewer1->verticalScrollBar();
    QScrollBar *horizontal = ui->ppViewer1->horizontalScrollBar();
    // One step is the viewer's 20-pixel single step; Page Up/Down move ten of them, 200 pixels.
    const int step = vertical->singleStep();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return applies the typed page without leaving the box.
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // Away from the top it scrolls; at the top it turns to the prior page and shows that
        // page's bottom. On page 1 priorPage() stays put, and only the scroll to the bottom
        // happens.
        if (vertical->value() != 0) {
            vertical->setValue(vertical->value() - 10 * step);
        } else {
            ui->ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror case: at the bottom it turns to the next page and shows its top.
        if (vertical->value() != vertical->maximum()) {
            vertical->setValue(vertical->value() + 10 * step);
        } else {
            ui->ppViewer1->nextPage();
            vertical->setValue(0);
        }
        break;
    case Qt::Key_End:
        // Ctrl+End builds every remaining page before jumping to the last; End alone scrolls to
        // the bottom of the current page.
        if (onlyControl(shift))
            ui->ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        if (onlyControl(shift))
            ui->ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - step);
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + step);
        break;
    default:
        break;
    }
}

void TF_Preview::SpeedButton3Click()
{
    ui->ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click()
{
    ui->ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click()
{
    ui->ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click()
{
    ui->ppViewer1->lastPage();
}

void TF_Preview::B_ImprimeClick()
{
    ui->ppViewer1->print();
}

void TF_Preview::setExporter(Exporter exporter)
{
    m_exporter = std::move(exporter);
    // The export button shows only while an exporter is set.
    ui->B_Exportar->setVisible(static_cast<bool>(m_exporter));
}

void TF_Preview::B_ExportarClick()
{
    if (!m_exporter)
        return;
    // Builds the rest first and raises korva::Error for an incomplete report, so the exporter
    // never receives one.
    ui->ppViewer1->completeDocument(); // every page, or the reason there are not
    m_exporter(*this);
}

void TF_Preview::B_SairClick()
{
    close();
}

void TF_Preview::Imprime1Click()
{
    // Clicking the button sends the menu item through the button's guarded handler.
    ui->B_Imprime->click();
}

void TF_Preview::Irparapgina1Click()
{
    ui->NumEdit1->setFocus();
}

void TF_Preview::Zoom1Click()
{
    ui->AdrockComboBox1->setFocus();
}

void TF_Preview::Sair1Click()
{
    ui->B_Sair->click();
}

void TF_Preview::SpeedButton1Click()
{
    ui->ppViewer1->print();
}

void TF_Preview::SpeedButton2Click()
{
    close();
}

void TF_Preview::AdrockComboBox1Change()
{
    const QString text = ui->AdrockComboBox1->currentText();
    for (const ZoomChoice &choice : kZoomChoices) {
        // Matched by displayed text, which fillZoomList() rebuilt from the same translations, so
        // the choices still match after a language change.
        if (text != zoomText(choice))
            continue;
        // Percentage entries, the normal-size entry included, go through setZoomPercentage().
        if (choice.setting == PreviewViewer::ZoomSetting::Percentage)
            ui->ppViewer1->setZoomPercentage(choice.percentage);
        else
            ui->ppViewer1->setZoomSetting(choice.setting);
        break;
    }
    // The focus returns to the page box; NumEdit1Enter() starts nothing once Executed is set.
    ui->NumEdit1->setFocus();
}

void TF_Preview::ppViewer1PageChange()
{
    // 0 before any page is shown, as after setReport().
    ui->NumEdit1->setValue(ui->ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    ui->L_Status->setText(ui->ppViewer1->status());
}

// ---------------------------------------------------------------- access

PreviewViewer *TF_Preview::ppViewer1() const
{
    return ui->ppViewer1;
}

TNumEdit *TF_Preview::NumEdit1() const
{
    return ui->NumEdit1;
}

QComboBox *TF_Preview::AdrockComboBox1() const
{
    return ui->AdrockComboBox1;
}

QToolButton *TF_Preview::B_Imprime() const
{
    return ui->B_Imprime;
}

QToolButton *TF_Preview::B_Exportar() const
{
    return ui->B_Exportar;
}

QToolButton *TF_Preview::B_Sair() const
{
    return ui->B_Sair;
}

QToolButton *TF_Preview::SpeedButton3() const
{
    return ui->SpeedButton3;
}

QToolButton *TF_Preview::SpeedButton4() const
{
    return ui->SpeedButton4;
}

QToolButton *TF_Preview::SpeedButton5() const
{
    return ui->SpeedButton5;
}

QToolButton *TF_Preview::SpeedButton6() const
{
    return ui->SpeedButton6;
}

QLabel *TF_Preview::L_Status() const
{
    return ui->L_Status;
}

} // namespace korva
