#pragma once

#include "framework/TF_Single_Form5.h"

#include <memory>

class QTableView;
class QToolButton;

namespace Ui {
class TF_Consult_Form5;
}

namespace korva {

class QueryTableModel;

// Consultation form base: the simple base plus "Localizar", "Detalhes",
// "Imprime" (and a hidden "Gráfico") on the tool bar, and re-sorting a grid
// by the title the user clicks. Only "Localizar" has a handler in the base;
// concrete forms connect the others.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);
    ~TF_Consult_Form5() override;

    QToolButton *B_Localiza() const;
    QToolButton *b_detalhe() const;
    QToolButton *b_imprime() const;
    QToolButton *b_grafico() const;

    // Takes the focus off the current control so that its exit handling
    // runs; concrete forms call it first, then do their own search.
    virtual void B_LocalizaClick(QObject *sender);

    // Re-sorts the grid's query by the clicked column (ascending) by
    // rewriting the tail of its statement, and opens it again. Errors go to
    // the caller; bound through bindTitleClicks they reach the module's
    // error handling.
    void CliqueTitulo(QueryTableModel *model, int column);
    // Binds CliqueTitulo to the titles of a grid showing a QueryTableModel.
    void bindTitleClicks(QTableView *grid);

protected:
    void retranslateForm() override;

private:
    std::unique_ptr<Ui::TF_Consult_Form5> ui;
};

} // namespace korva
