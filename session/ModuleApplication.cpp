/*
 * Keeps one process-wide pointer to the most recently constructed instance and clears it on
 * destruction only if it still points here. Adopted windows are tracked through QPointer, so
 * windows deleted elsewhere read as null instead of dangling. The hidden handle window is created
 * lazily and deleted with this object. An escaping exception goes to the hook if one is set,
 * otherwise to the message service as an error box.
 */
#include "session/ModuleApplication.h"

#include "core/Errors.h"
#include "core/ModuleFormats.h"
#include "session/MessageService.h"

#include <QWidget>

namespace korva {

namespace {
ModuleApplication *g_instance = nullptr;
}

ModuleApplication::ModuleApplication()
{
    g_instance = this;
}

ModuleApplication::~ModuleApplication()
{
    // Iterates over a copy so m_windows may change while windows are deleted; a window already
    // destroyed yields nullptr, and deleting that does nothing.
    const auto windows = m_windows;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    delete m_handleWindow.data();
    if (g_instance == this)
        g_instance = nullptr;
}

ModuleApplication *ModuleApplication::instance()
{
    return g_instance;
}

void ModuleApplication::adoptWindow(QWidget *window)
{
    // Prunes entries whose windows are gone before appending, so the list does not keep dead
    // pointers; a null or already adopted window is ignored.
    m_windows.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    if (window && !m_windows.contains(window))
        m_windows.append(window);
}

QList<QWidget *> ModuleApplication::windows() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : m_windows) {
        if (w)
            out << w.data();
    }
    return out;
}

QWidget *ModuleApplication::mainWindowHandle()
{
    if (!m_handleWindow) {
        m_handleWindow = new QWidget;
        m_handleWindow->setObjectName(QStringLiteral("KorvaModuleWindow"));
        m_handleWindow->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return m_handleWindow;
}

void ModuleApplication::handleException(const std::exception &error) noexcept
{
    try {
        if (m_onException) {
            m_onException(error);
            return;
        }
        // Errors of the module's own type show their message(); any other exception falls back to
        // what().
        const auto *own = dynamic_cast<const Error *>(&error);
        messages().error(own ? own->message() : QString::fromUtf8(error.what()));
    } catch (...) {
        // The handler itself failed: nothing sensible is left to show.
    }
}

ModuleFormats &ModuleApplication::formats() const
{
    return moduleFormats();
}

} // namespace korva
