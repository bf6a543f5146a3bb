#pragma once

#include "search/SearchDialogBase.h"

#include <memory>

class QAction;

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace korva {

// The fifth-generation search dialog, the one the report forms use: wraps the
// caller's SELECT as a subquery, optionally ordered, lets the user narrow it
// by a condition on one column and confirms a search that finds a single row
// at once. Created once at the module's start-up and reused.
class TF_PesquisaGlobal5 : public SearchDialogBase
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Shows the rows of sql modally and returns the value of column
    // resultField (1-based, counted over all columns) of the row the user
    // confirms; a null QVariant when the user cancels, closes the window or
    // confirms an empty grid. defaultField (1-based, over all columns) is the
    // column preselected for searching, defaultOperator (1-based) the operator
    // preselected ("Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">",
    // ">=", "<>"); orderField, when not blank, the column alias the rows are
    // first ordered by. A statement the database rejects throws DatabaseError
    // before anything is shown.
    QVariant Open(const QString &sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style, const QString &orderField = QString());

    // The search (button "&Localizar", F3, Enter in the search text).
    void B_LocalizaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void queryAfterOpen() override;
    void retranslate() override;

private:
    void Word_SearchChange();

    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui;
    QAction *Localizar1 = nullptr; // PopupMenu2's item
    int m_tag = 0;                 // 1 while the search panel is shown
};

// The module's instance, created at start-up (the report forms open it
// through this reference); null outside its lifetime.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

} // namespace korva
