/*
 * Extends the simple form with a tool bar strip from its own designer file and with sorting by
 * column title. A click on a grid's title rewrites the ordering of the query for that field,
 * reopens the model and selects the first row in that column. The Localizar button only moves the
 * focus away, and the other buttons are exposed for derived forms.
 */
#include "framework/TF_Consult_Form5.h"

#include "ui_TF_Consult_Form5.h"

#include "core/Query.h"
#include "core/QueryTableModel.h"
#include "core/StatementMarkers.h"
#include "framework/FormWindow.h"
#include "session/HandlerGuard.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

namespace korva {

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent)
    : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_Consult_Form5>())
{
    // The designer widgets are built into a separate strip, which insertToolBarStrip then places
    // at index 1 of the inherited tool bar.
    auto *strip = new QWidget;
    ui->setupUi(strip);
    insertToolBarStrip(1, strip); // after "Sair"
    setBorder(true, true, true);
    connect(ui->B_Localiza, &QToolButton::clicked, this,
            guard([this] { B_LocalizaClick(ui->B_Localiza); }));
    // Qualified so that this class's version runs, covering both the base texts and the strip
    // texts.
    TF_Consult_Form5::retranslateForm();
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

QToolButton *TF_Consult_Form5::B_Localiza() const
{
    return ui->B_Localiza;
}

QToolButton *TF_Consult_Form5::b_detalhe() const
{
    return ui->b_detalhe;
}

QToolButton *TF_Consult_Form5::b_imprime() const
{
    return ui->b_imprime;
}

QToolButton *TF_Consult_Form5::b_grafico() const
{
    return ui->b_grafico;
}

void TF_Consult_Form5::B_LocalizaClick(QObject *)
{
    takeFocusOff(this);
}

void TF_Consult_Form5::CliqueTitulo(QueryTableModel *model, int column)
{
    // The local struct restores the cursor on every exit, also when editSql or reopen throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor
    {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QString fieldName = model->fieldName(column);
    model->query()->editSql([&fieldName](QStringList &lines) { replaceOrder(lines, fieldName); });
    model->reopen();
}

void TF_Consult_Form5::bindTitleClicks(QTableView *grid)
{
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guard([this, grid](int column) {
                // A grid with any other model, a proxy included, ignores title clicks.
                auto *model = qobject_cast<QueryTableModel *>(grid->model());
                if (!model)
                    return;
                CliqueTitulo(model, column);
                if (model->rowCount() > 0)
                    grid->setCurrentIndex(model->index(0, column));
            }));
}

void TF_Consult_Form5::retranslateForm()
{
    TF_Single_Form5::retranslateForm();
    ui->retranslateUi(ui->B_Localiza->parentWidget());
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    // Set after the base retranslation so that this tooltip is the last one set.
    B_Sair()->setToolTip(QCoreApplication::translate("TF_Consult_Form5", "Fechar a janela"));
}

} // namespace korva
