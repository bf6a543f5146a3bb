#pragma once

#include <QString>

class QMainWindow;

namespace korva::host {

// The host's "Contabilidade" menu. Its entry posts company 9's billing of
// March 2026, which fails on the demo database (CT-es without a receivable
// or a trip) with an error carrying "CTB_ONLINE"; the host hands that error
// to the module's error handling, which lists the posting's inconsistencies.
void addAccountingMenu(QMainWindow *window, const QString &connectionName);

} // namespace korva::host
