#pragma once

#include "framework/TF_Global_Form5.h"

#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class TF_Single_Form5;
}

namespace korva {

// Simple form base: a sizeable window with "Sair" on its tool bar, Esc to
// close (through "Sair", so Esc runs whatever "Sair" is bound to) and the
// Enter-moves-on rule. Concrete forms put their controls into body().
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton *B_Sair() const;
    QMenu *PopupMenu3() const { return m_popupMenu3; }

    // Closes the form (a modal showing returns from its loop).
    void B_SairClick(QObject *sender);
    // Esc: clicks "Sair".
    void Sair1Click(QObject *sender);

protected:
    void retranslateForm() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TF_Single_Form5> ui;
    QMenu *m_popupMenu3;
    QAction *m_sair1;
};

} // namespace korva
