/*
 * Drives the module through the host's calls. startUp builds the application object, the search
 * and error dialogs and the data module, and it must run before DBSync, which uses both singletons
 * without a null check. DBSync hands the host's connection to Database1 and applies the hand-over
 * parameters and the language. openReport creates a report window and passes it to
 * MostraFormulario, which checks the server clock and shows the window. LibExit frees the start-up
 * objects and unload frees the application object.
 */
#include "module/ModuleLifecycle.h"

#include "accounting/AccountingRound.h"
#include "core/ModuleFormats.h"
#include "errors/U_Erro.h"
#include "module/SessionHandOver.h"
#include "module/U_Datamodule_Library.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/CompanyContext.h"
#include "session/MessageService.h"
#include "session/ModuleApplication.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QSqlDatabase>

namespace korva::ModuleLifecycle {

namespace {

// Three hours: the widest difference between the server's and the local
// clock at which the report still opens.
constexpr qint64 kClockToleranceMs = 3LL * 60 * 60 * 1000;

// A guarded pointer, so it reads null once the report window has been deleted by MostraFormulario
// or by its owner.
QPointer<QWidget> F_RFaturamentoLiquidoComissaoMotorista;

ModuleApplication *g_application = nullptr;

} // namespace

void startUp()
{
    // A second call does nothing, so the loader's call and DBSync's call can both run.
    if (g_application)
        return;
    g_application = new ModuleApplication;
    // Each object is owned by the application object; LibExit frees them.
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    g_application->adoptWindow(F_PesquisaGlobal5);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    g_application->adoptWindow(F_PesquisaGlobal2);
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    g_application->adoptWindow(F_PesquisaGlobal);
    F_Erro = new TF_Erro;
    g_application->adoptWindow(F_Erro);
    F_Erro->setAccountingRound(runAccountingRound);
    // The data module registers itself as TDataModule_Library::instance() in its constructor, and
    // the application object is its parent.
    new TDataModule_Library(DeploymentSettings::fromEnvironment(), g_application);
    moduleFormats().shortDateFormat = QStringLiteral("dd/MM/yyyy");
}

void DBSync(const QSqlDatabase &host)
{
    ModuleApplication *app = ModuleApplication::instance();
    TDataModule_Library *dm = TDataModule_Library::instance();
    app->mainWindowHandle();
    // Exceptions that reach the application are shown by the error dialog only while F_Erro still
    // exists.
    app->setOnException([](const std::exception &error) {
        if (F_Erro)
            F_Erro->Translate(nullptr, error);
    });

    DatabaseComponent &database = dm->Database1();
    // The host's handle is taken to read the hand-over rows and released while the new parameter
    // list is set. It is then taken again, so Database1 ends up on the host's connection with the
    // host's parameters.
    database.close();
    database.adoptHandle(host);
    const QString params = LeParametrosSessao();
    database.releaseHandle();
    database.setParams(parameterLines(params));
    database.adoptHandle(host);

    bool ok = false;
    int language = database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok, 10);
    // A list line "LANGUAGE=2" gives 2; a missing or non-numeric value falls back to language 1.
    if (!ok)
        language = 1;
    dm->siLangDispatcher_Main().setActiveLanguage(language);
}

void MostraFormulario(QDialog *form, bool modal)
{
    QPointer<QDialog> guarded(form);
    // Deletes through the guard, so a form that was already destroyed (for example while exec ran)
    // is not deleted twice; deleting null does nothing.
    auto freeForm = [&guarded] { delete guarded.data(); };
    try {
        // Read on every opening: a server that cannot answer stops a free
        // window as it stops a modal one, before the window shows.
        const QDateTime server = DataHoraServidor();
        if (!modal) {
            form->show();
            return;
        }
        const QDateTime local = ModuleApplication::instance()->localNow();
        // Positive when the local clock is ahead. For example, server 10:00 and local 13:30 give
        // 3.5 hours, which is beyond the 3-hour bound, so a warning is shown instead of the form.
        const qint64 difference = server.msecsTo(local);
        if (difference > kClockToleranceMs || difference < -kClockToleranceMs) {
            messages().warning(QCoreApplication::translate(
                "korva::ModuleLifecycle",
                "Data/hora do servidor é muito diferente do computador local."));
        } else {
            form->exec();
        }
    } catch (...) {
        freeForm();
        // The form is freed before the error travels on to the caller.
        throw;
    }
    freeForm();
}

void openReport(bool modal)
{
    auto *form = new TF_RFaturamentoLiquidoComissaoMotorista;
    ModuleApplication::instance()->adoptWindow(form);
    F_RFaturamentoLiquidoComissaoMotorista = form;
    MostraFormulario(form, modal);
}

void LibExit()
{
    auto release = [](auto *&reference) {
        // The global is cleared before the delete, so code run during the object's destruction
        // already reads null.
        auto *object = reference;
        reference = nullptr;
        delete object;
    };
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal);
    release(F_Erro);
    TDataModule_Library *dm = TDataModule_Library::instance();
    // The data module's destructor releases the adopted handle and clears its registered instance.
    delete dm;
}

void unload()
{
    delete g_application;
    // Cleared so a later startUp builds a new application object.
    g_application = nullptr;
}

} // namespace korva::ModuleLifecycle
