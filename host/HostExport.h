#pragma once

class QSqlDatabase;
class QWidget;

namespace korva::host {

// Tries the report forms' export on the demo data: the CT-es of company 9 as
// query rows (for "Excel") and as a listing report (for "PDF"), in the
// export dialog. The host links the framework for this; the report window
// itself keeps its export button hidden.
void exportDemoRows(const QSqlDatabase &db, QWidget *parent);

} // namespace korva::host
