/*
 * Runs a modal search over a statement the caller writes itself, filling its :WordSearch parameter
 * from the search text and the chosen radio button. Open drives one use: prepareShow resets the
 * per-use state and loads the rows, exec shows them, and the query is closed afterwards on every
 * outcome. A search or a title click changes the parameter or the statement and then reloads the
 * grid through the base class.
 */
#include "search/C_PesquisaGlobal.h"

#include "core/Errors.h"
#include "search/MenuKeyRouter.h"
#include "session/HandlerGuard.h"
#include "session/MessageService.h"

#include "ui_C_PesquisaGlobal.h"

#include <QAction>

namespace korva {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : SearchDialogBase(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal>())
{
    ui->setupUi(this);
    // The search panel's item is Pesquisar2 on the panel; PopupMenu1 is on
    // the grid only.
    Pesquisar2 = setupShared({ui->B_OK, ui->B_Cancela, ui->B_Pesquisa, ui->B_Tabela, ui->DBGrid1},
                             QStringLiteral("Pesquisar2"), [this] { B_PesquisaClick(); });
    menus().attach(ui->Panel1, PopupMenu2);

    // Qualified, and called after setupShared, because it sets the texts of Pesquisar1, OK1 and
    // Cancela1, which setupShared creates.
    TF_PesquisaGlobal::retranslate();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

QVariant TF_PesquisaGlobal::Open()
{
    prepareShow();
    QVariant result;
    // An empty grid gives currentRow() -1, so Results keeps the last confirmed row.
    if (exec() == Accepted && currentRow() >= 0) {
        // ResultField is 1-based: a ResultField of 2 reads column 1.
        result = currentValue(ResultField - 1);
        Results = currentValues();
    }
    closeQuery();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // 1-based: index 1 reads element 0, and 0 or a number past the end gives a null QVariant.
    return Results.value(index - 1);
}

void TF_PesquisaGlobal::prepareShow()
{
    beginUse();
    Pesquisar1->setEnabled(WordSearch);
    ui->Word_Search->clear();
    ui->Panel1->setVisible(WordSearch);
    if (WordSearch) {
        ui->Word_Search->setFocus();
        setWordSearchParam();
    } else {
        ui->DBGrid1->setFocus();
    }
    // A failure is reported and the window still opens, on an empty grid.
    runGuarded([this] { openQuery(); });
}

void TF_PesquisaGlobal::setWordSearchParam()
{
    const QString text = ui->Word_Search->text().toUpper().trimmed();
    // The text " abc " is trimmed and upper-cased to "ABC", giving "%ABC%" by default, "ABC%" with
    // RadioButton2 and "%ABC" with RadioButton3; an empty text gives "%%" or "%".
    QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    if (ui->RadioButton2->isChecked())
        pattern = text + QLatin1Char('%');
    else if (ui->RadioButton3->isChecked())
        pattern = QLatin1Char('%') + text;
    query().setParam(QStringLiteral("WordSearch"), pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    WaitCursor wait;
    setWordSearchParam();
    openQuery();
}

void TF_PesquisaGlobal::OrdenarGradePelaColuna(int column)
{
    const QString fieldName = rows().fieldNames().value(column);
    if (fieldName.isEmpty())
        return;
    WaitCursor wait;
    const QStringList previous = query().sql();
    // The lines "select a" and "from t" become "select a\r\nfrom t\r\n", one text for reorderText,
    // and the reordered text goes back as a single line.
    const QString text = previous.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    // The parameter values stay with the query across the change of statement.
    query().setSql(QStringList{SearchStatement::reorderText(text, fieldName)});
    try {
        openQuery();
    } catch (const Error &) {
        messages().error(tr("Erro no filtro!"), this);
        // The old statement is reloaded before abortSilently; if that reload throws too, its error
        // leaves the method instead.
        query().setSql(previous);
        openQuery();
        abortSilently();
    }
}

void TF_PesquisaGlobal::retranslate()
{
    ui->retranslateUi(this);
    Pesquisar1->setText(tr("&Pesquisar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Pesquisar2->setText(tr("&Localizar"));
}

} // namespace korva
