#pragma once

// The accounting-inconsistency round, run by the error dialog for an error
// that carries the posting marker "CTB_ONLINE":
//   1. the database records the posting's inconsistencies
//      (KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia);
//   2. the listing window is created, owned by the module's application
//      object, into F_ProcessarContabilizacaoInconsistencia;
//   3. its listing is run again, so that it holds what step 1 recorded;
//   4. with at least one row the window is shown modally;
//   5. whatever happened in 2-4, the window is released and the database's
//      record is cleared (zera_inconsistencia and DELETE of the table).
// An error in step 1 leaves at once: no window, nothing cleared. An error in
// steps 2-4 leaves after step 5; an error of step 5 itself leaves too. An
// error in the window's creation handler goes to the error dialog and the
// round goes on.
namespace korva {

void runAccountingRound();

} // namespace korva
