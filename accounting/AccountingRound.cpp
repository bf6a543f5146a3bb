/*
 * Runs one accounting-inconsistency round. runBlock sends each anonymous PL/SQL block through its
 * own short-lived Query. runAccountingRound records the inconsistencies, then builds and shows the
 * listing window. It keeps any error from the window steps until releaseAndClear has run. The
 * shared pointer F_ProcessarContabilizacaoInconsistencia is the one state that runAccountingRound
 * and releaseAndClear both touch.
 */
#include "accounting/AccountingRound.h"

#include "accounting/U_ProcessarContabilizacaoInconsistencia.h"
#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "session/ModuleApplication.h"

#include <QCoreApplication>

#include <exception>

namespace korva {

namespace {

// Each call gets a fresh Query that is destroyed on return, and errors from execSql leave through
// the caller.
void runBlock(const QString &block)
{
    Query q;
    q.setSql(block);
    q.execSql();
}

// Step 5: the window goes once the current event is handled, then the
// database forgets the posting and this session's rows.
void releaseAndClear()
{
    // The QPointer is null when the window was never assigned or is already gone, so only a live
    // window is released.
    if (F_ProcessarContabilizacaoInconsistencia)
        F_ProcessarContabilizacaoInconsistencia->deleteLater();
    runBlock(QStringLiteral("BEGIN") +
             QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
             QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") +
             QStringLiteral("END;"));
}

} // namespace

void runAccountingRound()
{
    // Only ReadOnlyError is reworded, and every other error of the recording block leaves as it
    // is.
    try {
        runBlock(QStringLiteral("BEGIN") +
                 QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
    } catch (const ReadOnlyError &e) {
        // The reports read anywhere; the posting's listing records rows.
        throw WordedDatabaseError(
            QCoreApplication::translate("korva::AccountingRound",
                                        "A contabilização grava no banco de dados e precisa de "
                                        "uma conexão com escrita; esta conexão é somente leitura "
                                        "(réplica ou usuário somente leitura): %1")
                .arg(e.message()));
    }

    // catch (...) also holds exceptions that are not Error, so the cleanup runs for any failure.
    std::exception_ptr failure;
    try {
        auto *form = new TF_ProcessarContabilizacaoInconsistencia;
        if (ModuleApplication *application = ModuleApplication::instance())
            application->adoptWindow(form);
        // The pointer is assigned only after construction succeeds, so a throwing constructor
        // leaves it as it was for releaseAndClear.
        F_ProcessarContabilizacaoInconsistencia = form;
        form->reopenListing();
        if (form->hasRows())
            form->exec();
    } catch (...) {
        failure = std::current_exception();
    }
    // If the cleanup itself throws, its error leaves and the held failure is dropped.
    releaseAndClear();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace korva
