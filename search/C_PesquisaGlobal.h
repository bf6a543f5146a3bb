#pragma once

#include "search/SearchDialogBase.h"

#include <QVariantList>

#include <memory>

class QAction;

namespace Ui {
class TF_PesquisaGlobal;
}

namespace korva {

// The first-generation search dialog. The caller writes the statement itself
// (query().setSql(...)), sets ResultField (1-based) and WordSearch, and calls
// Open. With WordSearch the statement compares the searched column with the
// string parameter :WordSearch, which the dialog sets from the search text
// ("Conteúdo", "Iniciado por", "Finalizado por"). A title click orders by the
// clicked column, alternating ascending and descending. Created once at
// start-up.
class TF_PesquisaGlobal : public SearchDialogBase
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Shows the rows modally. Returns column ResultField of the confirmed row
    // and keeps all its columns for GetResults; a null QVariant when the user
    // cancels or confirms an empty grid (GetResults then keeps the last
    // confirmed row). An error of the statement is reported by the module's
    // error handling and the window shows an empty grid.
    QVariant Open();
    // Column index (1-based) of the row confirmed in the last Open that had
    // one; null outside the row.
    QVariant GetResults(int index) const;

    // The search (button "&Pesquisar", F3 in the grid, Enter in the panel).
    void B_PesquisaClick();
    // Orders the rows by a column (0-based): the statement keeps its first
    // "where" condition and gets an "order by" on the column, descending when
    // the previous click ordered it ascending. A statement the database
    // rejects gives "Erro no filtro!" and the previous statement comes back.
    void OrdenarGradePelaColuna(int column);

protected:
    void titleClick(int column) override { OrdenarGradePelaColuna(column); }
    void retranslate() override;

private:
    void prepareShow();
    void setWordSearchParam();

    std::unique_ptr<Ui::TF_PesquisaGlobal> ui;
    QAction *Pesquisar2 = nullptr; // PopupMenu2's item
    QVariantList Results;
};

// The module's instance, created at start-up; null outside its lifetime.
extern TF_PesquisaGlobal *F_PesquisaGlobal;

} // namespace korva
