/*
 * Runs the demo export: one fixed statement feeds an opened query that is handed to the export
 * form as its rows. Through a second query and a cursor, the same statement also feeds a report
 * loaded from the program's resources, whose author is the database's session user. Any
 * std::exception raised on the way ends the export and is shown in a warning box instead of
 * reaching the caller.
 */
#include "host/HostExport.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "engine/data/QueryCursor.h"
#include "engine/generation/Report.h"
#include "framework/TF_Print_Form5.h"

#include <QMessageBox>
#include <QSqlDatabase>

namespace korva::host {

namespace {

const char *const demoStatement =
    "SELECT c.NUMERO_DOCUMENTO AS DOCUMENTO, c.DATA_EMISSAO AS EMISSAO,\n"
    "       c.DESTINATARIO_RAZAO_SOCIAL AS DESTINATARIO,\n"
    "       c.PERCENTUAL_COMISSAO_MOTORISTA AS PERCENTUAL,\n"
    "       c.VALOR_COMISSAO_MOTORISTA AS COMISSAO\n"
    "  FROM KORVA_FIS.CTE c\n"
    " WHERE c.CODIGO_EMPRESA = 9\n"
    " ORDER BY c.DATA_EMISSAO, c.NUMERO_DOCUMENTO";

} // namespace

void exportDemoRows(const QSqlDatabase &db, QWidget *parent)
{
    try {
        Query rows(db);
        rows.setSql(QString::fromLatin1(demoStatement));
        rows.open();
        // The report reads the statement through a query of its own, so the
        // spreadsheet export and the PDF never compete for one query's position.
        Query reportRows(db);
        reportRows.setSql(QString::fromLatin1(demoStatement));
        QueryCursor cursor(reportRows);
        // A resource path: the report definition is built into the program rather than read from
        // disk.
        Report report =
            Report::fromFile(QStringLiteral(":/host/ExportacaoDemonstracao.report.xml"));
        report.setCursor(QStringLiteral("rows"), &cursor);
        Query user(db);
        user.setSql(QStringLiteral("select USER USUARIO from dual"));
        user.open();
        // The author is the session user as the database reports it, trimmed of padding.
        report.documentInfo().author =
            user.fieldByName(QStringLiteral("USUARIO")).asString().trimmed();
        TF_Print_Form5 form(parent);
        form.exportar_relatorio(&rows, &report, 0);
    } catch (const std::exception &e) {
        QMessageBox::warning(parent, QStringLiteral("KORVA ERP"), QString::fromUtf8(e.what()));
    }
}

} // namespace korva::host
