#pragma once

#include <QFile>
#include <QObject>

class QWidget;

namespace korva::host {

// Writes what a scripted desktop run needs to follow the host without
// reading the screen: every focus change (with the text of the box left),
// every message box shown (with its text) and, for each window shown, where
// its named controls sit inside it. One line per fact, flushed at once:
//   window <title>
//   control <name> <x> <y> <width> <height>    (relative to the window)
//   focus <name> <left-name> <left-text>
//   checked <name> 0|1                         (a check box or radio button)
//   message <text>
class HostTrace : public QObject
{
    Q_OBJECT

public:
    // Starts tracing the application into `path`; false when the file
    // cannot be written.
    bool start(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);
    void windowShown(QWidget *window);
    void buttonToggled(bool checked);
    void write(const QString &line);

    QFile m_file;
};

} // namespace korva::host
