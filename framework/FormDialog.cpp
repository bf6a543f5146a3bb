#include "framework/FormDialog.h"

#include "framework/FormWindow.h"
#include "framework/ModalWindowReturn.h"
#include "session/HandlerGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace korva {

FormDialog::FormDialog(QWidget *parent) : QDialog(parent) {}

FormDialog::~FormDialog() = default;

int FormDialog::exec()
{
    const ModalWindowReturn keep(this);
    return QDialog::exec();
}

void FormDialog::FormShow() {}

void FormDialog::retranslateForm() {}

void FormDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateLayout();
        retranslateForm();
    }
    QDialog::changeEvent(event);
}

void FormDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        if (!m_centred) {
            centreOnScreen(this);
            m_centred = true;
        }
        runGuarded([this] { FormShow(); });
    }
    QDialog::showEvent(event);
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is not a dialog's "reject" here: a report form has no Esc action,
    // and the simple base binds Esc to "Sair" itself.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace korva
