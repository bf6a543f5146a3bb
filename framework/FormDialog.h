#pragma once

#include <QDialog>

namespace korva {

// The window behaviour every form base shares: centred on its screen the
// first time it shows, FormShow on each showing (an error in it goes to the
// module's error handling), its texts re-applied on a language switch, and
// no closing on a plain Esc.
class FormDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FormDialog(QWidget *parent = nullptr);
    ~FormDialog() override;

    // Runs the form modally; a form without a parent stays with the window
    // it was opened from (ModalWindowReturn).
    int exec() override;

protected:
    // Runs on each showing; nothing in the base.
    virtual void FormShow();
    // Re-applies the texts after a language switch, once the base's own are
    // back; descendants call the base first, then set their own.
    virtual void retranslateForm();

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The form base's own layout texts, re-applied before retranslateForm.
    virtual void retranslateLayout() = 0;

    bool m_centred = false;
};

} // namespace korva
