#pragma once

// Driving the module's windows from a test as a clerk would: finding a
// control, typing a code, working in the search dialog a button opens.

#include "framework/TNumEdit.h"
#include "search/C_PesquisaGlobal5.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace korva::test {

// The named control; a test that names a missing one stops at once.
template <typename T> T *child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Where a control sits in the window's client area.
inline QRect clientRect(QWidget *form, QWidget *w)
{
    return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
}

// Types a code over a box's contents and leaves the box with Tab.
inline void enterCode(TNumEdit *box, const QString &code)
{
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, code);
    QTest::keyClick(box, Qt::Key_Tab);
}

// One column of the rows a search dialog shows.
inline QVariantList columnOf(const TF_PesquisaGlobal5 *d, int column)
{
    QVariantList out;
    for (int r = 0; r < d->rows().rowCount(); ++r)
        out << d->rows().value(r, column);
    return out;
}

// Runs trigger, which is to open the search dialog d modally over form; act
// works on the open dialog, which is cancelled afterwards if still open (and
// after 30 s at the latest, so that a failing test never hangs). The form
// gets the activation back, which the offscreen platform does not do.
inline void withSearch(TF_PesquisaGlobal5 *d, QWidget *form, const std::function<void()> &trigger,
                       const std::function<void(TF_PesquisaGlobal5 *)> &act)
{
    bool acted = false;
    QTimer::singleShot(0, d, [&] {
        acted = true;
        [&] {
            QCOMPARE(QApplication::activeModalWidget(), d);
            act(d);
        }();
        if (d->isVisible())
            d->reject();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, d, [d] {
        if (d->isVisible())
            d->reject();
    });
    watchdog.start(30000);
    trigger();
    QVERIFY2(acted, "the search dialog was never shown");
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

} // namespace korva::test
