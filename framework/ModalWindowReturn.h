#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace korva {

// Keeps a modal form that has no parent with the window it was opened from
// (the host's main window, which it blocks): the window manager treats it
// as that window's dialog (kept above it, minimised and restored with it),
// and if the window manager minimises the form on its own anyway, it comes
// back at once (and on activating any other window of the application), so
// the blocked host never looks frozen. Lives while the form's modal loop runs.
class ModalWindowReturn : public QObject
{
public:
    explicit ModalWindowReturn(QWidget *form);
    ~ModalWindowReturn() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();

    QPointer<QWidget> m_form;
};

} // namespace korva
