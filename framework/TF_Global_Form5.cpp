/*
 * Base dialog of the forms: builds the designer layout with a styled tool bar panel above a body,
 * and keeps the client size and the frame in step. setBorder records whether the frame is
 * sizeable, and setClientSize uses that record to size the window for the frame kind.
 */
#include "framework/TF_Global_Form5.h"

#include "ui_TF_Global_Form5.h"

#include "framework/FormWindow.h"

namespace korva {

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : FormDialog(parent), ui(std::make_unique<Ui::TF_Global_Form5>())
{
    registerFormFonts();
    ui->setupUi(this);
    styleToolBarPanel(ui->Panel_ToolBar);
    // The panel is 8 pixels taller than a tool button.
    ui->Panel_ToolBar->setFixedHeight(5 + ToolButtonHeight + 3);
    ui->ToolBar1->setMinimumHeight(ToolButtonHeight);
    setBorder(false, false, false);
    // Default client area of 398 by 210, applied under the fixed frame just set.
    setClientSize(398, 210);
}

TF_Global_Form5::~TF_Global_Form5() = default;

QWidget *TF_Global_Form5::body() const
{
    return ui->Body;
}

QWidget *TF_Global_Form5::toolBar() const
{
    return ui->ToolBar1;
}

void TF_Global_Form5::setClientSize(int width, int height)
{
    setFormClientSize(this, m_sizeable ? FormBorder::Sizeable : FormBorder::Fixed,
                      QSize(width, height));
}

void TF_Global_Form5::setBorder(bool sizeable, bool minimizeBox, bool maximizeBox)
{
    // Stored first, because setClientSize below reads it to pick the frame kind for the size.
    m_sizeable = sizeable;
    applyFormFrame(this,
                   {sizeable ? FormBorder::Sizeable : FormBorder::Fixed, minimizeBox, maximizeBox});
    setClientSize(width(), height());
}

void TF_Global_Form5::insertToolBarStrip(int index, QWidget *strip)
{
    strip->setParent(ui->ToolBar1);
    ui->ToolBar1Layout->insertWidget(index, strip);
    styleToolBarPanel(ui->Panel_ToolBar);
}

void TF_Global_Form5::retranslateLayout()
{
    ui->retranslateUi(this);
}

} // namespace korva
