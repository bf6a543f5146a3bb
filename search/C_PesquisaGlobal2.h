#pragma once

#include "search/SearchDialogBase.h"

#include <memory>

class QAction;

namespace Ui {
class TF_PesquisaGlobal2;
}

namespace korva {

// The second-generation search dialog: like the fifth, without an initial
// order, ROWID handling or the confirmation of a single row found; its
// search button sits in the search panel. Created once at start-up.
class TF_PesquisaGlobal2 : public SearchDialogBase
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // As TF_PesquisaGlobal5::Open; the operators are, in order, "Contendo",
    // "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
    QVariant Open(const QString &sql, int resultField, int defaultField, int defaultOperator,
                  pgStyle style);

    // The search (button "&Pesquisar", F3, Enter in the search panel).
    void B_PesquisaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void retranslate() override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal2> ui;
    QAction *Localizar1 = nullptr; // PopupMenu2's item
};

// The module's instance, created at start-up; null outside its lifetime.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;

} // namespace korva
