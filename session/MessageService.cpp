#include "session/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace korva {

namespace {

std::unique_ptr<MessageService> &current()
{
    static std::unique_ptr<MessageService> service = std::make_unique<BoxMessageService>();
    return service;
}

// The module's boxes keep the button captions their description gives in
// every language: English words in Portuguese and English, Spanish ones in
// Spanish. Qt's own catalogue (installed for Qt's dialogs) would otherwise
// turn them into its own ("Aceptar", "&Sim").
void captionButtons(QMessageBox &box)
{
    const struct
    {
        QMessageBox::StandardButton button;
        const char *caption;
    } captions[] = {
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("korva::MessageService", "OK")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("korva::MessageService", "&Yes")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("korva::MessageService", "&No")},
    };
    for (const auto &c : captions) {
        if (QAbstractButton *b = box.button(c.button))
            b->setText(QApplication::translate("korva::MessageService", c.caption));
    }
}

// Runs the box and gives the activation back to the window it was shown
// over: a window manager without active-window hints (twm, with the focus
// where the pointer is) does not, and the window's current control would be
// left without the keyboard.
int runBox(QMessageBox &box, QWidget *parent)
{
    captionButtons(box);
    const int answer = box.exec();
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
    return answer;
}

} // namespace

MessageService &MessageService::instance()
{
    return *current();
}

std::unique_ptr<MessageService> MessageService::replace(std::unique_ptr<MessageService> service)
{
    std::unique_ptr<MessageService> previous = std::move(current());
    current() = std::move(service);
    return previous;
}

void BoxMessageService::show(Kind kind, const QString &text, QWidget *parent)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString caption = QApplication::translate("korva::MessageService", "Informação");
    if (kind == Kind::Warning) {
        icon = QMessageBox::Warning;
        caption = QApplication::translate("korva::MessageService", "Aviso");
    } else if (kind == Kind::Error) {
        icon = QMessageBox::Critical;
        caption = QApplication::translate("korva::MessageService", "Erro");
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    runBox(box, parent);
}

bool BoxMessageService::ask(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Question,
                    QApplication::translate("korva::MessageService", "Confirmação"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    return runBox(box, parent) == QMessageBox::Yes;
}

void BoxMessageService::showCaptioned(Kind kind, const QString &caption, const QString &text,
                                      QWidget *parent)
{
    const QMessageBox::Icon icon = kind == Kind::Warning ? QMessageBox::Warning
                                   : kind == Kind::Error ? QMessageBox::Critical
                                                         : QMessageBox::Information;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    runBox(box, parent);
}

bool BoxMessageService::askCaptioned(Kind icon, const QString &caption, const QString &text,
                                     QWidget *parent)
{
    QMessageBox box(icon == Kind::Warning ? QMessageBox::Warning : QMessageBox::Question, caption,
                    text, QMessageBox::Yes | QMessageBox::No, parent);
    return runBox(box, parent) == QMessageBox::Yes;
}

void BoxMessageService::beep()
{
    QApplication::beep();
}

MessageRecorder::MessageRecorder()
{
    auto self = std::unique_ptr<MessageService>(this);
    m_self = this;
    m_previous = MessageService::replace(std::move(self));
}

MessageRecorder::~MessageRecorder()
{
    // The installed unique_ptr owns us: hand the slot back without deleting.
    std::unique_ptr<MessageService> mine = MessageService::replace(std::move(m_previous));
    (void)mine.release();
}

void MessageRecorder::show(Kind kind, const QString &text, QWidget *)
{
    m_entries.append({kind, text});
}

bool MessageRecorder::ask(const QString &text, QWidget *)
{
    m_entries.append({Kind::Question, text});
    return m_answers.isEmpty() ? true : m_answers.takeFirst();
}

void MessageRecorder::showCaptioned(Kind kind, const QString &caption, const QString &text,
                                    QWidget *)
{
    m_entries.append({kind, text, caption});
}

bool MessageRecorder::askCaptioned(Kind, const QString &caption, const QString &text, QWidget *)
{
    m_entries.append({Kind::Question, text, caption});
    return m_answers.isEmpty() ? true : m_answers.takeFirst();
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.text;
    return out;
}

} // namespace korva
