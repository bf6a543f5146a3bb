/*
 * Shows the rows of a SELECT in a modal grid and, in the word-search style, lets the user narrow
 * them by a column, an operator and a text, which the base class turns into a condition before
 * reloading. Open wraps and loads the statement before showing, so the column list can be filled
 * from its fields. It then returns a column of the confirmed row and closes the query whatever the
 * outcome.
 */
#include "search/C_PesquisaGlobal2.h"

#include "search/MenuKeyRouter.h"

#include "ui_C_PesquisaGlobal2.h"

#include <QAction>
#include <QShowEvent>

namespace korva {

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : SearchDialogBase(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal2>())
{
    ui->setupUi(this);
    // The search panel's item is Localizar1 on the panel; PopupMenu1 is on
    // the grid and the form.
    Localizar1 = setupShared({ui->B_OK, ui->B_Cancela, ui->B_Pesquisa, ui->B_Tabela, ui->DBGrid1},
                             QStringLiteral("Localizar1"), [this] { B_PesquisaClick(); });
    // With PopupMenu2 on Panel1, a key pressed in the panel meets that menu first, so Enter
    // searches there; from any other control it reaches OK1 through the form.
    menus().attach(this, PopupMenu1);
    menus().attach(ui->Panel1, PopupMenu2);
    // The entries stay as item data and only their shown text is translated; a defaultOperator of
    // 4 selects "=".
    fillOperators(ui->ComboBox2, {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                  QStringLiteral("Finalizado"), QStringLiteral("="),
                                  QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                  QStringLiteral(">="), QStringLiteral("<>")});

    TF_PesquisaGlobal2::retranslate();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString &sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style)
{
    setWrappedStatement(sql, QString());
    // Not guarded: a statement the database rejects throws out of Open before the window is shown.
    openQuery();

    const bool wordSearch = style == pgWordSearch;
    ui->B_Pesquisa->setVisible(wordSearch);
    ui->Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(rows().fieldNames());
        // 1-based: a defaultField of 0 gives index -1, which leaves no column selected.
        ui->ComboBox1->setCurrentIndex(defaultField - 1);
        ui->ComboBox2->setCurrentIndex(defaultOperator - 1);
    }

    QVariant result;
    if (exec() == Accepted)
        result = currentValue(resultField - 1);
    closeQuery();
    return result;
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    // The combo's text is the column name as the query reports it; with neither radio button
    // checked the case is Identical.
    searchColumn(ui->ComboBox1->currentText(), selectedOperator(ui->ComboBox2),
                 ui->Word_Search->text(), letterCaseOf(ui->RadioMaiuscula, ui->RadioMinuscula));
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *event)
{
    SearchDialogBase::showEvent(event);
    // Only a show the program asked for moves the focus, not one the window system sends.
    if (event->spontaneous())
        return;
    if (ui->Panel1->isVisibleTo(this) && ui->Word_Search->isEnabled())
        ui->Word_Search->setFocus();
    else
        ui->DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::retranslate()
{
    ui->retranslateUi(this);
    Pesquisar1->setText(tr("&Pesquisar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("&Localizar"));
    retranslateOperators(ui->ComboBox2);
}

} // namespace korva
