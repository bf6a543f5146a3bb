#include "search/C_PesquisaGlobal2.h"

#include "module/HandlerGuard.h"
#include "search/MenuKeyRouter.h"

#include "ui_C_PesquisaGlobal2.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>

namespace korva {

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : SearchDialogBase(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal2>())
{
    ui->setupUi(this);
    ui->B_Tabela->hide();
    ui->B_OK->setIcon(glyph(Glyph::Confirm));
    ui->B_Cancela->setIcon(glyph(Glyph::Cancel));
    ui->B_Pesquisa->setIcon(glyph(Glyph::Search));
    setupGrid(ui->DBGrid1);
    fillOperators(ui->ComboBox2, {QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                                  QStringLiteral("Finalizado"), QStringLiteral("="),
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
    menus().attach(ui->Panel1, PopupMenu2);

    connect(ui->B_OK, &QToolButton::clicked, this, guard([this] { accept(); }));
    connect(ui->B_Cancela, &QToolButton::clicked, this, guard([this] { reject(); }));
    connect(ui->B_Pesquisa, &QPushButton::clicked, this, guard([this] { B_PesquisaClick(); }));
    connect(OK1, &QAction::triggered, this, guard([this] { accept(); }));
    connect(Cancela1, &QAction::triggered, this, guard([this] { reject(); }));
    connect(Pesquisar1, &QAction::triggered, this, guard([this] { B_PesquisaClick(); }));
    connect(Localizar1, &QAction::triggered, this, guard([this] { Localizar1Click(); }));

    retranslate();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString &sql, int resultField, int defaultField,
                                  int defaultOperator, pgStyle style)
{
    setWrappedStatement(sql, QString());
    openQuery();

    const bool wordSearch = style == pgWordSearch;
    ui->B_Pesquisa->setVisible(wordSearch);
    ui->Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(rows().fieldNames());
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
    searchColumn(ui->ComboBox1->currentText(), selectedOperator(ui->ComboBox2),
                 ui->Word_Search->text(), letterCase());
}

void TF_PesquisaGlobal2::Localizar1Click()
{
    B_PesquisaClick();
    ui->DBGrid1->setFocus();
}

SearchCase TF_PesquisaGlobal2::letterCase() const
{
    if (ui->RadioMaiuscula->isChecked())
        return SearchCase::Upper;
    if (ui->RadioMinuscula->isChecked())
        return SearchCase::Lower;
    return SearchCase::Identical;
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *event)
{
    SearchDialogBase::showEvent(event);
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
