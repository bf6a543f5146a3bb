#pragma once

#include <QList>
#include <QString>

#include <memory>

class QWidget;

namespace korva {

// Every message box of the module goes through here, so that tests can swap
// in a recorder and no test ever blocks on a modal box. Texts are passed as
// they stand (Portuguese source texts, translated by the caller).
class MessageService
{
public:
    enum class Kind { Information, Warning, Error, Question };

    virtual ~MessageService() = default;

    virtual void show(Kind kind, const QString &text, QWidget *parent) = 0;
    // Yes/No question; true for Yes.
    virtual bool ask(const QString &text, QWidget *parent) = 0;
    // A box with a caption of its own (".:: Advertência ::."); by default
    // the plain box.
    virtual void showCaptioned(Kind kind, const QString &caption, const QString &text,
                               QWidget *parent)
    {
        (void)caption;
        show(kind, text, parent);
    }
    // A Yes/No question with its own caption and icon (Question or Warning).
    virtual bool askCaptioned(Kind icon, const QString &caption, const QString &text,
                              QWidget *parent)
    {
        (void)icon;
        (void)caption;
        return ask(text, parent);
    }
    // The refusing beep of edit controls.
    virtual void beep() = 0;

    void information(const QString &text, QWidget *parent = nullptr)
    {
        show(Kind::Information, text, parent);
    }
    void warning(const QString &text, QWidget *parent = nullptr)
    {
        show(Kind::Warning, text, parent);
    }
    void error(const QString &text, QWidget *parent = nullptr) { show(Kind::Error, text, parent); }

    // The service in use; a QMessageBox-based one unless replaced.
    static MessageService &instance();
    // Installs another service (tests); returns the previous one.
    static std::unique_ptr<MessageService> replace(std::unique_ptr<MessageService> service);
};

inline MessageService &messages()
{
    return MessageService::instance();
}

// Message boxes with the module's captions and a single OK button.
class BoxMessageService : public MessageService
{
public:
    void show(Kind kind, const QString &text, QWidget *parent) override;
    bool ask(const QString &text, QWidget *parent) override;
    void showCaptioned(Kind kind, const QString &caption, const QString &text,
                       QWidget *parent) override;
    bool askCaptioned(Kind icon, const QString &caption, const QString &text,
                      QWidget *parent) override;
    void beep() override;
};

// Test double: records every message and beep, answers questions from a
// queue (Yes when the queue is empty). Installs itself for its lifetime.
class MessageRecorder : public MessageService
{
public:
    struct Entry
    {
        Kind kind;
        QString text;
        QString caption = {}; // only for boxes with a caption of their own
    };

    MessageRecorder();
    ~MessageRecorder() override;

    void show(Kind kind, const QString &text, QWidget *parent) override;
    bool ask(const QString &text, QWidget *parent) override;
    void showCaptioned(Kind kind, const QString &caption, const QString &text,
                       QWidget *parent) override;
    bool askCaptioned(Kind icon, const QString &caption, const QString &text,
                      QWidget *parent) override;
    void beep() override { ++m_beeps; }

    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    QString lastText() const { return m_entries.isEmpty() ? QString() : m_entries.last().text; }
    int beeps() const { return m_beeps; }
    void queueAnswer(bool yes) { m_answers << yes; }
    void clear()
    {
        m_entries.clear();
        m_beeps = 0;
    }

private:
    QList<Entry> m_entries;
    QList<bool> m_answers;
    int m_beeps = 0;
    MessageService *m_self = nullptr;
    std::unique_ptr<MessageService> m_previous;
};

} // namespace korva
