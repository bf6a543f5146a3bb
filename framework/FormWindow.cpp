/*
 * Free helpers that the form bases call on a form's window: title-bar flags, client size,
 * centring, focus, a font substitution and the tool-bar look. None of them keeps state except the
 * one-time font registration.
 */
#include "framework/FormWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

namespace korva {

void applyFormFrame(QWidget *form, const FormFrame &frame)
{
    // A plain dialog window offers no minimise box on most desktops; a form
    // that has one is a normal window.
    const bool boxes = frame.minimizeBox || frame.maximizeBox;
    // With minimizeBox alone, the form becomes a Qt::Window with the title, system menu, close and
    // minimise hints. With neither box, it is a Qt::Dialog. CustomizeWindowHint makes only the
    // listed hints apply.
    Qt::WindowFlags flags = (boxes ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (frame.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    form->setWindowFlags(flags);
}

void setFormClientSize(QWidget *form, FormBorder border, QSize size)
{
    if (border == FormBorder::Fixed) {
        form->setFixedSize(size);
    } else {
        // The limits that an earlier setFixedSize left behind are lifted before resizing.
        form->setMinimumSize(0, 0);
        form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        form->resize(size);
    }
}

void centreOnScreen(QWidget *form)
{
    // Falls back to the primary screen when the form has none yet. With no screen at all, the form
    // stays where it is.
    const QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = form->frameGeometry();
    // The frame geometry includes the title bar, so the whole window is centred in the screen's
    // available area.
    frame.moveCenter(screen->availableGeometry().center());
    form->move(frame.topLeft());
}

void takeFocusOff(QWidget *form)
{
    if (QWidget *current = form->focusWidget())
        current->clearFocus();
}

void registerFormFonts()
{
    // The static initialiser runs once per process, so a repeated call does not add the
    // substitutions again.
    static const bool registered = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    (void)registered;
}

void styleToolButton(QToolButton *button)
{
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128)); // navy
    button->setPalette(palette);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(ToolButtonWidth, ToolButtonHeight);
    // Like the classic speed buttons: clicking one leaves the focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
}

void styleToolBarPanel(QWidget *panel)
{
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    const auto buttons = panel->findChildren<QToolButton *>();
    for (QToolButton *button : buttons)
        styleToolButton(button);
}

} // namespace korva
