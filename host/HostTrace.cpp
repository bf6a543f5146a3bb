/*
 * Traces the application to a file. start opens the file and hooks both the application's
 * focus-change signal and an application-wide event filter, which passes every event on and reacts
 * only to top-level windows being shown. Each shown window yields its title and named controls, or
 * a message box's text. Checkable buttons are hooked so that later toggles are logged, and every
 * line is flushed as it is written.
 */
#include "host/HostTrace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>

namespace korva::host {

namespace {

QString nameOf(const QWidget *w)
{
    // Null stands for no widget, such as focus arriving from or leaving to nothing; unnamed
    // widgets fall back to their class name.
    if (!w)
        return QStringLiteral("-");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// One line per fact: no line breaks inside a text.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

bool HostTrace::start(const QString &path)
{
    m_file.setFileName(path);
    // Truncate: each run starts an empty trace.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    connect(qApp, &QApplication::focusChanged, this, &HostTrace::focusChanged);
    qApp->installEventFilter(this);
    return true;
}

bool HostTrace::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow())
            windowShown(w);
    }
    return QObject::eventFilter(watched, event);
}

void HostTrace::focusChanged(QWidget *old, QWidget *now)
{
    const auto *edit = qobject_cast<const QLineEdit *>(old);
    write(QStringLiteral("focus %1 %2 %3")
              .arg(nameOf(now), nameOf(old), edit ? edit->text() : QStringLiteral("-")));
}

void HostTrace::windowShown(QWidget *window)
{
    if (const auto *box = qobject_cast<const QMessageBox *>(window)) {
        write(QStringLiteral("message ") + oneLine(box->text()));
        return;
    }
    write(QStringLiteral("window ") + oneLine(window->windowTitle()));
    for (const QWidget *c : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<const QLineEdit *>(c) ||
                             qobject_cast<const QAbstractButton *>(c) ||
                             qobject_cast<const QComboBox *>(c);
        // Names starting with qt_ belong to Qt's own internal widgets, and unnamed controls could
        // not be told apart in the trace.
        if (!control || c->objectName().isEmpty() ||
            c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A window shown again is scanned again; UniqueConnection keeps one toggled connection per
        // button, so each toggle is logged once.
        if (const auto *button = qobject_cast<const QAbstractButton *>(c);
            button && button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, &HostTrace::buttonToggled,
                    Qt::UniqueConnection);
        const QPoint at = c->mapTo(window, QPoint(0, 0));
        write(QStringLiteral("control %1 %2 %3 %4 %5")
                  .arg(c->objectName())
                  .arg(at.x())
                  .arg(at.y())
                  .arg(c->width())
                  .arg(c->height()));
    }
}

void HostTrace::buttonToggled(bool checked)
{
    write(QStringLiteral("checked %1 %2")
              .arg(nameOf(qobject_cast<QWidget *>(sender())))
              .arg(int(checked)));
}

void HostTrace::write(const QString &line)
{
    // Flushed per line, so a script reading the file while the host runs, or after it dies, sees
    // every fact written so far.
    m_file.write(line.toUtf8() + '\n');
    m_file.flush();
}

} // namespace korva::host
