#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace korva {

// Pop-up menus attached to the controls of one window, with their keys. A key
// pressed in the window acts for the focused control and its parents, nearest
// attached menu first, and only through a menu item that is enabled; a key no
// enabled item claims goes on to the control as usual. The menus also open on
// a right click of the control they are attached to.
//
// Menu items carry their key as their shortcut (shown in the menu), with a
// widget-only context so that Qt's own shortcut handling never fires them
// outside the open menu: the routing here is the only way keys reach them.
class MenuKeyRouter : public QObject
{
    Q_OBJECT

public:
    explicit MenuKeyRouter(QWidget *window);
    ~MenuKeyRouter() override;

    // Attaches menu to widget (one menu per widget; a later call replaces it).
    void attach(QWidget *widget, QMenu *menu);
    QMenu *menuOf(QWidget *widget) const;

    // The enabled item of the menus of widget and its parents (nearest first)
    // whose key is that of the event; nullptr when none.
    QAction *actionFor(QWidget *widget, const QKeyEvent &event) const;

    // Gives a menu item its key without letting Qt fire it on its own.
    static void setKey(QAction *action, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMenu(QWidget *widget, const QPoint &pos);

    QWidget *m_window;
    QHash<QWidget *, QPointer<QMenu>> m_menus;
    bool m_filtering = false;
};

} // namespace korva
