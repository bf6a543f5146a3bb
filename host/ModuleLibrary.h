#pragma once

#include <QLibrary>
#include <QString>

namespace korva::host {

// The report module as the host sees it: a shared library with three
// entry points, called in the order load, DBSync, report (any number of
// times), LibExit, unload.
class ModuleLibrary
{
public:
    using DBSyncFn = void (*)(void *, void *, void *);
    using ReportFn = void (*)(void *, unsigned char);
    using LibExitFn = void (*)();

    ~ModuleLibrary();

    // Loads the library and resolves its entry points; false with *error set
    // when the file cannot be loaded or lacks an entry point.
    bool load(const QString &path, QString *error);
    bool isLoaded() const { return m_library.isLoaded(); }

    void dbSync(void *databaseHandle) const { m_dbSync(nullptr, databaseHandle, nullptr); }
    void openReport(bool modal) const { m_report(nullptr, modal ? 1 : 0); }
    // Calls LibExit once, then unloads.
    void exit();

    static QString defaultPath();

private:
    QLibrary m_library;
    DBSyncFn m_dbSync = nullptr;
    ReportFn m_report = nullptr;
    LibExitFn m_libExit = nullptr;
    bool m_exited = false;
};

} // namespace korva::host
