/*
 * Routes key presses in one window to the enabled items of pop-up menus attached to its controls,
 * and opens those menus on a right click. The router always filters its window's events, and
 * filters the whole application's only between the window's Show and Hide, so that it sees keys
 * sent to whichever child has the focus. actionFor walks from that child up to the window, nearest
 * menu first.
 */
#include "search/MenuKeyRouter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace korva {

namespace {

// The main Enter key and the keypad's count as one.
int normalisedKey(int key)
{
    // A shortcut of Key_Enter therefore also takes the main Return key.
    return key == Qt::Key_Return ? Qt::Key_Enter : key;
}

bool matches(const QAction *action, const QKeyEvent &event)
{
    const QKeySequence seq = action->shortcut();
    if (seq.isEmpty())
        return false;
    // Only the first key of the sequence is compared.
    const QKeyCombination wanted = seq[0];
    // Keypad keys carry KeypadModifier, and dropping it lets keypad Enter match; other modifiers
    // must match exactly, so Shift+F3 does not fire an F3 item.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    return normalisedKey(wanted.key()) == normalisedKey(event.key()) &&
           wanted.keyboardModifiers() == mods;
}

} // namespace

MenuKeyRouter::MenuKeyRouter(QWidget *window) : QObject(window), m_window(window)
{
    // Keys go to the focused control, so the router listens to the whole
    // application, but only while its window is shown.
    m_window->installEventFilter(this);
}

MenuKeyRouter::~MenuKeyRouter()
{
    // A router destroyed while its window is shown must take itself out of the application's
    // filters.
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void MenuKeyRouter::attach(QWidget *widget, QMenu *menu)
{
    m_menus.insert(widget, menu);
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint &pos) { showMenu(widget, pos); });
}

QMenu *MenuKeyRouter::menuOf(QWidget *widget) const
{
    return m_menus.value(widget);
}

void MenuKeyRouter::setKey(QAction *action, int key)
{
    action->setShortcut(QKeySequence(key));
    // The action is added only to its menu, so this widget context lets Qt fire it only while that
    // menu has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
}

QAction *MenuKeyRouter::actionFor(QWidget *widget, const QKeyEvent &event) const
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (QMenu *menu = m_menus.value(w)) {
            const QList<QAction *> actions = menu->actions();
            for (QAction *a : actions) {
                // A disabled item is passed over, so the key goes on to outer menus or, when none
                // claims it, to the control.
                if (a->isEnabled() && matches(a, event))
                    return a;
            }
        }
        // The walk stops at the window even if the window has parents.
        if (w == m_window)
            break;
    }
    return nullptr;
}

bool MenuKeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show && !m_filtering) {
            qApp->installEventFilter(this);
            m_filtering = true;
        } else if (event->type() == QEvent::Hide && m_filtering) {
            qApp->removeEventFilter(this);
            m_filtering = false;
        }
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Keys in other windows, such as a message box opened over the dialog, are left alone.
    if (widget->window() != m_window)
        return false;
    QAction *action = actionFor(widget, *static_cast<QKeyEvent *>(event));
    if (!action)
        return false;
    // Returning true consumes the key, so the control never sees it.
    action->trigger();
    return true;
}

void MenuKeyRouter::showMenu(QWidget *widget, const QPoint &pos)
{
    QMenu *menu = m_menus.value(widget);
    if (!menu)
        return;
    // Item views report positions in their viewport.
    QWidget *origin = widget;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        origin = area->viewport();
    menu->popup(origin->mapToGlobal(pos));
}

} // namespace korva
