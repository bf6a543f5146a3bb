#pragma once

#include <QSize>

class QPrinter;
class QToolButton;
class QWidget;

namespace korva {

// Window settings shared by the form bases.

enum class FormBorder { Fixed, Sizeable };

struct FormFrame
{
    FormBorder border = FormBorder::Fixed;
    bool minimizeBox = false;
    bool maximizeBox = false;
};

// Title bar and border: system menu and close box always, the minimise and
// maximise boxes as asked; a fixed border cannot be resized.
void applyFormFrame(QWidget *form, const FormFrame &frame);

// Sets the client area (the window without its frame). A fixed-border form
// keeps exactly this size.
void setFormClientSize(QWidget *form, FormBorder border, QSize size);

void centreOnScreen(QWidget *form);

// Takes the focus off the form's current control, so that its exit handling
// (validation, code look-ups) runs now.
void takeFocusOff(QWidget *form);

// Layouts name the classic "MS Sans Serif" 8 pt; it is not installed on
// Linux, so it resolves to Liberation Sans (the metric twin of Arial, whose
// shapes are closest). Called by every form base; registering twice is
// harmless.
void registerFormFonts();

// The look of a tool-bar panel: white background, flat buttons 65 wide with
// the picture above a navy bold caption, buttons that never take the focus.
void styleToolBarPanel(QWidget *panel);
void styleToolButton(QToolButton *button);

// Height of a tool-bar button: a 16-pixel picture above one caption line.
constexpr int ToolButtonWidth = 65;
constexpr int ToolButtonHeight = 38;

} // namespace korva
