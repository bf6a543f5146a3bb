// The module's boundary with the host: three C entry points and the
// start-up and unload routines the loader runs.

#include "module/ModuleLifecycle.h"
#include "services/ContractRegistry.h"

#include <QApplication>
#include <QSqlDatabase>

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

// Arguments 1 and 3 are not used; argument 2 is the host's open connection,
// a QSqlDatabase* whose copy the module keeps (and never closes).
KORVA_EXPORT void DBSync(void * /*unused*/, void *databaseHandle, void * /*unused*/)
{
    korva::ModuleLifecycle::startUp(); // no-op when the loader already ran it
    korva::ModuleLifecycle::DBSync(*static_cast<QSqlDatabase *>(databaseHandle));
}

KORVA_EXPORT void Ex_F_RFaturamentoLiquidoComissaoMotorista(void * /*unused*/, unsigned char modal)
{
    korva::ModuleLifecycle::openReport(modal != 0);
}

KORVA_EXPORT void LibExit()
{
    korva::ModuleLifecycle::LibExit();
}

namespace {

// The host must have created its QApplication before loading the module.
__attribute__((constructor)) void moduleLoaded()
{
    // The outside services' contracts are registered first, with or without
    // an application object. An error must not abort the host's loading: the
    // registry keeps it and raises it to whoever asks for the contracts.
    try {
        korva::services::registerServiceContracts();
    } catch (const std::exception &error) {
        qWarning("korvareport: service contracts not registered: %s", error.what());
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        korva::ModuleLifecycle::startUp();
}

__attribute__((destructor)) void moduleUnloaded()
{
    korva::ModuleLifecycle::unload();
}

} // namespace
