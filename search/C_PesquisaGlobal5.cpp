/*
 * Shows the rows of a caller's SELECT, wrapped and optionally ordered, in a modal grid where a
 * column named ROWID is hidden and left out of the search columns. A search rewrites the condition
 * through the base class and reloads, and finding exactly one row accepts the dialog at once, so
 * Open returns that row. Open records in m_tag whether the search panel is shown, which showEvent
 * reads to place the focus. The search button is enabled only while the search text is not empty.
 */
#include "search/C_PesquisaGlobal5.h"

#include "core/Errors.h"
#include "search/MenuKeyRouter.h"

#include "ui_C_PesquisaGlobal5.h"

#include <QAction>
#include <QShowEvent>

namespace korva {

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : SearchDialogBase(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal5>())
{
    ui->setupUi(this);
    // The search button is B_Localiza on the tool bar; the search panel's item
    // is Localizar1 on the search text; PopupMenu1 is on the grid and the form.
    Localizar1 = setupShared({ui->B_OK, ui->B_Cancela, ui->B_Localiza, ui->B_Tabela, ui->DBGrid1},
                             QStringLiteral("Localizar1"), [this] { B_LocalizaClick(); });
    menus().attach(this, PopupMenu1);
    // Here PopupMenu2 sits on the search text itself, so Enter searches only from that control.
    menus().attach(ui->Word_Search, PopupMenu2);
    // The order differs from the second dialog's: a defaultOperator of 1 means "Iniciado".
    fillOperators(ui->ComboBox2, {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                  QStringLiteral("Contendo"), QStringLiteral("="),
                                  QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                  QStringLiteral(">="), QStringLiteral("<>")});
    connect(ui->Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });

    TF_PesquisaGlobal5::retranslate();
    // Sets the button for the empty text, since no textChanged has been emitted yet.
    Word_SearchChange();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString &sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style, const QString &orderField)
{
    setWrappedStatement(sql, orderField);
    openQuery();

    const bool wordSearch = style == pgWordSearch;
    ui->B_Localiza->setVisible(wordSearch);
    ui->Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        const QStringList fields = rows().fieldNames();
        // If several columns are named ROWID, compared in upper case, the last one is the one
        // removed.
        int rowid = -1;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).toUpper() == QLatin1String("ROWID"))
                rowid = i;
        }
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(fields);
        // The preselection counts every column, ROWID included.
        ui->ComboBox1->setCurrentIndex(defaultField - 1);
        if (rowid >= 0)
            ui->ComboBox1->removeItem(rowid);
        ui->ComboBox2->setCurrentIndex(defaultOperator - 1);
    }
    m_tag = wordSearch ? 1 : 0;

    QVariant result;
    if (exec() == Accepted)
        result = currentValue(resultField - 1);
    closeQuery();
    return result;
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    searchColumn(ui->ComboBox1->currentText(), selectedOperator(ui->ComboBox2),
                 ui->Word_Search->text(), letterCaseOf(ui->RadioMaiuscula, ui->RadioMinuscula));
    const int found = rows().rowCount();
    if (found == 1) {
        // afterLoad made row 0 current, so the single row found is the one Open returns.
        accept();
    } else if (found >= 2) {
        // Stay on the first row and end the action that started the search
        // here, so that it does not go on to move the focus.
        abortSilently();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    // Only the button follows the text; the menu items keep the state Open gave them.
    ui->B_Localiza->setEnabled(!ui->Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    SearchDialogBase::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_tag == 1) {
        ui->Word_Search->setFocus();
        // Selected, so that typing replaces the previous search text.
        ui->Word_Search->selectAll();
    } else {
        ui->DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::queryAfterOpen()
{
    const QStringList fields = rows().fieldNames();
    // Runs before afterLoad, which picks the first visible column as current; it is rechecked on
    // every load because the columns may change.
    for (int i = 0; i < fields.size(); ++i)
        ui->DBGrid1->setColumnHidden(i, fields.at(i).toUpper() == QLatin1String("ROWID"));
}

void TF_PesquisaGlobal5::retranslate()
{
    ui->retranslateUi(this);
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
    retranslateOperators(ui->ComboBox2);
}

} // namespace korva
