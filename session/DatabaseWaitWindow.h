#pragma once

#include "core/DatabaseWait.h"

#include <QCoreApplication>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace korva {

// Says that the module waits for the database server (a slow link, a table
// another session has locked) once a wait has lasted half a second, in a
// window with "Cancelar": pressing it cancels the statement on the server.
// Every guarded event handler runs with one (runGuarded), so a window never
// freezes on the database without a way out; a job with a progress window of
// its own answers instead of it while it runs.
class DatabaseWaitWindow : public DatabaseWaitHandler
{
    Q_DECLARE_TR_FUNCTIONS(korva::DatabaseWaitWindow)

public:
    static constexpr int showAfterMs = 500;

    DatabaseWaitWindow();
    ~DatabaseWaitWindow() override;
    DatabaseWaitWindow(const DatabaseWaitWindow &) = delete;
    DatabaseWaitWindow &operator=(const DatabaseWaitWindow &) = delete;

    bool stillWaiting(int waitedMs) override;
    void waitOver() override;

private:
    QPointer<QProgressDialog> m_dialog;
    DatabaseWaitScope m_scope;
};

} // namespace korva
