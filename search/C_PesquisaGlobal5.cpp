#include "search/C_PesquisaGlobal5.h"

#include "core/Errors.h"
#include "module/HandlerGuard.h"
#include "search/MenuKeyRouter.h"

#include "ui_C_PesquisaGlobal5.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>

namespace korva {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : SearchDialogBase(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal5>())
{
    ui->setupUi(this);
    ui->B_Tabela->hide();
    ui->B_OK->setIcon(glyph(Glyph::Confirm));
    ui->B_Cancela->setIcon(glyph(Glyph::Cancel));
    ui->B_Localiza->setIcon(glyph(Glyph::Search));
    setupGrid(ui->DBGrid1);
    fillOperators(ui->ComboBox2, {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                  QStringLiteral("Contendo"), QStringLiteral("="),
                                  QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                  QStringLiteral(">="), QStringLiteral("<>")});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), Qt::Key_F3);
    PopupMenu1->addSeparator();
    OK1 = addMenuItem(PopupMenu1, QStringLiteral("OK1"), Qt::Key_Enter);
    Cancela1 = addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), Qt::Key_Escape);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = addMenuItem(PopupMenu2, QStringLiteral("Localizar1"), Qt::Key_Enter);
    menus().attach(ui->DBGrid1, PopupMenu1);
    menus().attach(this, PopupMenu1);
    menus().attach(ui->Word_Search, PopupMenu2);

    connect(ui->B_OK, &QToolButton::clicked, this, guard([this] { accept(); }));
    connect(ui->B_Cancela, &QToolButton::clicked, this, guard([this] { reject(); }));
    connect(ui->B_Localiza, &QToolButton::clicked, this, guard([this] { B_LocalizaClick(); }));
    connect(OK1, &QAction::triggered, this, guard([this] { accept(); }));
    connect(Cancela1, &QAction::triggered, this, guard([this] { reject(); }));
    connect(Pesquisar1, &QAction::triggered, this, guard([this] { B_LocalizaClick(); }));
    connect(Localizar1, &QAction::triggered, this, guard([this] { Localizar1Click(); }));
    connect(ui->Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });

    retranslate();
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
                 ui->Word_Search->text(), letterCase());
    const int found = rows().rowCount();
    if (found == 1) {
        accept();
    } else if (found >= 2) {
        // Stay on the first row and end the action that started the search
        // here, so that it does not go on to move the focus.
        abortSilently();
    }
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    B_LocalizaClick();
    ui->DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    ui->B_Localiza->setEnabled(!ui->Word_Search->text().isEmpty());
}

SearchCase TF_PesquisaGlobal5::letterCase() const
{
    if (ui->RadioMaiuscula->isChecked())
        return SearchCase::Upper;
    if (ui->RadioMinuscula->isChecked())
        return SearchCase::Lower;
    return SearchCase::Identical;
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    SearchDialogBase::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_tag == 1) {
        ui->Word_Search->setFocus();
        ui->Word_Search->selectAll();
    } else {
        ui->DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::queryAfterOpen()
{
    const QStringList fields = rows().fieldNames();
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
