/*
 * The simple form base: its generated tool-bar strip (holding "Sair") goes first on the inherited
 * tool bar. Esc reaches "Sair" by two routes: the window-wide shortcut of the Sair1 action (also
 * in the right-click menu) and keyPressEvent for an Esc that a control kept from the shortcut.
 * Both end in Sair1Click, which clicks the button, so anything connected to its clicked signal
 * runs as for a mouse click.
 */
#include "framework/TF_Single_Form5.h"

#include "ui_TF_Single_Form5.h"

#include "framework/EnterKeyRule.h"
#include "session/HandlerGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace korva {

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent), ui(std::make_unique<Ui::TF_Single_Form5>())
{
    auto *strip = new QWidget;
    ui->setupUi(strip);
    insertToolBarStrip(0, strip);
    // Sizeable, with a minimize box and no maximize box.
    setBorder(true, true, false);
    new EnterKeyRule(this, [this] { focusNextChild(); });

    m_popupMenu3 = new QMenu(this);
    m_popupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    m_sair1 = new QAction(this);
    m_sair1->setObjectName(QStringLiteral("Sair1"));
    m_sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc works wherever the focus is inside this window.
    m_sair1->setShortcutContext(Qt::WindowShortcut);
    m_popupMenu3->addAction(m_sair1);
    addAction(m_sair1); // the shortcut works without the menu being open
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-click anywhere on the form opens the menu at the pointer, mapped to screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popupMenu3->popup(mapToGlobal(pos)); });

    connect(ui->B_Sair, &QToolButton::clicked, this, guard([this] { B_SairClick(ui->B_Sair); }));
    connect(m_sair1, &QAction::triggered, this, guard([this] { Sair1Click(m_sair1); }));
    TF_Single_Form5::retranslateForm();
}

TF_Single_Form5::~TF_Single_Form5() = default;

QToolButton *TF_Single_Form5::B_Sair() const
{
    return ui->B_Sair;
}

void TF_Single_Form5::B_SairClick(QObject *)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject *)
{
    // click() emits clicked, so the guarded B_SairClick and any other connection run.
    ui->B_Sair->click();
}

void TF_Single_Form5::retranslateForm()
{
    TF_Global_Form5::retranslateForm();
    // The strip's generated text is retranslated through the widget that holds B_Sair.
    ui->retranslateUi(ui->B_Sair->parentWidget());
    // The menu item shares the button's caption and its translation.
    m_sair1->setText(QCoreApplication::translate("TF_Single_Form5", "&Sair"));
}

void TF_Single_Form5::keyPressEvent(QKeyEvent *event)
{
    // Esc reaches here only when a control kept it from the shortcut.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // Guarded like the shortcut's path, so an error in a "Sair" handler is handled the same
        // way.
        runGuarded([this] { Sair1Click(m_sair1); });
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

} // namespace korva
