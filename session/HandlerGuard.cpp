#include "session/HandlerGuard.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "session/DatabaseWaitWindow.h"
#include "session/MessageService.h"
#include "session/ModuleApplication.h"

#include <QCoreApplication>

namespace korva {

namespace {

void report(const std::exception &error)
{
    if (ModuleApplication *app = ModuleApplication::instance()) {
        app->handleException(error);
        return;
    }
    const auto *own = dynamic_cast<const Error *>(&error);
    messages().error(own ? own->message() : QString::fromUtf8(error.what()));
}

} // namespace

void runGuarded(const std::function<void()> &handler) noexcept
{
    try {
        const DatabaseWaitWindow waits;
        handler();
    } catch (const SilentAbort &) {
        // ends the user's action without a word
    } catch (const StatementCancelledError &) {
        // the user stopped a wait for the database: nothing more to say
    } catch (const std::exception &error) {
        try {
            report(error);
        } catch (...) {
        }
    } catch (...) {
        try {
            report(Error(QCoreApplication::translate("korva::HandlerGuard", "Erro desconhecido.")));
        } catch (...) {
        }
    }
}

} // namespace korva
