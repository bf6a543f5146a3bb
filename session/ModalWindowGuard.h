#pragma once

#include <QObject>
#include <QStringList>

namespace korva {

// For a process that nobody watches (a batch run, a smoke test): a modal
// window would wait for a click that never comes. While a guard is
// installed, any window that opens modally is closed again at once and
// recorded, so the process goes on and can report it as the fault it is.
class ModalWindowGuard : public QObject
{
    Q_OBJECT

public:
    ModalWindowGuard(); // watches every window of the application
    ~ModalWindowGuard() override;

    // What the windows said ("title: text"), in the order they opened.
    const QStringList &windows() const { return m_windows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_windows;
};

} // namespace korva
