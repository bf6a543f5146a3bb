#pragma once

class QSqlDatabase;
class QDialog;

namespace korva {

// The module's life as the host drives it: start-up when the library is
// loaded, DBSync, the report openings, LibExit, unload. All calls come on
// the host's user-interface thread.
namespace ModuleLifecycle {

// Creates the module's application object and the start-up objects (search
// dialogs of the fifth, second and first generation, the error dialog, the
// data module, in that order) and sets the module's short date format.
void startUp();

// Adopts the host's connection, reads the hand-over parameters, installs
// the error dialog as exception hook and switches the language.
void DBSync(const QSqlDatabase &host);

// Creates the report window and shows it through MostraFormulario.
void openReport(bool modal);

// Reads the server clock first; an error there frees the form and leaves
// the call. Modal: refuses to show the form when the server clock and the
// local clock differ by more than three hours; frees the form in every case.
// Non-modal: shows it without comparing the clocks and leaves it alive.
void MostraFormulario(QDialog *form, bool modal);

// Frees the start-up objects, in their creation order.
void LibExit();

// Destroys the application object and every window it still owns.
void unload();

} // namespace ModuleLifecycle
} // namespace korva
