#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>

class QWidget;

namespace korva {

struct ModuleFormats;

// The module's own application object. The host owns the process's
// QApplication; this object is the module's share of it: it owns the
// module's top-level windows, holds the exception hook that handlers hand
// their errors to, and carries the module's formats and local clock.
class ModuleApplication : public QObject
{
    Q_OBJECT

public:
    using ExceptionHook = std::function<void(const std::exception &)>;
    using Clock = std::function<QDateTime()>;

    ModuleApplication();
    ~ModuleApplication() override; // destroys every window it still owns

    // The live instance, or nullptr outside the module's lifetime.
    static ModuleApplication *instance();

    // Takes ownership of a top-level window: it is destroyed with this
    // object unless it goes away earlier.
    void adoptWindow(QWidget *window);
    QList<QWidget *> windows() const;

    // A hidden window that stands for the module (parent of its message
    // boxes); created on the first call, unchanged by later ones.
    QWidget *mainWindowHandle();
    bool hasMainWindowHandle() const { return !m_handleWindow.isNull(); }

    // Exceptions that escape event handlers end here.
    void setOnException(ExceptionHook hook) { m_onException = std::move(hook); }
    bool hasExceptionHook() const { return static_cast<bool>(m_onException); }
    void handleException(const std::exception &error) noexcept;

    ModuleFormats &formats() const;

    // The local clock the server clock is compared with (a seam for tests).
    QDateTime localNow() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    void setLocalClock(Clock clock) { m_clock = std::move(clock); }

private:
    QList<QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_handleWindow;
    ExceptionHook m_onException;
    Clock m_clock;
};

} // namespace korva
