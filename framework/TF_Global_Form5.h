#pragma once

#include "framework/FormDialog.h"

#include <memory>

class QHBoxLayout;

namespace Ui {
class TF_Global_Form5;
}

namespace korva {

// The layout the simple and consultation bases build on: a fixed window with
// the white tool bar (holding only a thin separator) above the body. It has
// no behaviour of its own; descendants add the buttons and keys.
class TF_Global_Form5 : public FormDialog
{
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
    ~TF_Global_Form5() override;

    // Where a concrete form lays out its own controls (below the tool bar).
    QWidget *body() const;
    QWidget *toolBar() const; // ToolBar1
    // Client area (tool bar included); a fixed border keeps exactly this size.
    void setClientSize(int width, int height);

protected:
    // Inserts a strip of tool-bar buttons (a descendant's own layout) into
    // ToolBar1 at `index`, styled like the rest.
    void insertToolBarStrip(int index, QWidget *strip);
    void setBorder(bool sizeable, bool minimizeBox, bool maximizeBox);

private:
    void retranslateLayout() override;

    std::unique_ptr<Ui::TF_Global_Form5> ui;
    bool m_sizeable = false;
};

} // namespace korva
