/*
 * Wraps the workbook writers and the PDF output with the dialogs around an export: a replace
 * question, a busy cursor or progress dialog, and a success or failure message. toWorkbook turns
 * every error into a message and offers to open the sheet through openSpreadsheet. The PDF and
 * fitted-workbook exports ask before replacing, throw Error on failure and end silently when their
 * progress is cancelled.
 */
#include "framework/ReportExport.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "engine/output/PdfOutput.h"
#include "framework/ExportProgress.h"
#include "framework/SpreadsheetOpener.h"
#include "session/MessageService.h"
#include "spreadsheet/SheetRows.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

namespace korva::ReportExport {

namespace {

// The export's texts, under the namespace's name as their context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(korva::ReportExport)
};

// Asks before a file is replaced; false when the user says No.
bool mayReplace(const QString &path, QWidget *parent)
{
    if (!QFileInfo::exists(path))
        return true;
    return messages().askCaptioned(MessageService::Kind::Warning, Texts::tr("Aviso"),
                                   Texts::tr("O Arquivo informado já existe. ") +
                                       QLatin1Char('\n') +
                                       Texts::tr("Deseja sobrescrever o arquivo existente?"),
                                   parent);
}

void exported(QWidget *parent)
{
    messages().information(Texts::tr("Relatório exportado com sucesso"), parent);
}

} // namespace

void toWorkbook(Query *query, const QString &path, QWidget *parent,
                const WorkbookWriter::Options &given)
{
    // Starts as a failure so that a null query ends in the failure message rather than in silence.
    WorkbookResult result = WorkbookResult::failed(Texts::tr("Nenhuma consulta para exportar."));
    try {
        // The progress lives only inside the try block, so it is gone before any message below is
        // shown.
        ExportProgress progress(parent);
        WorkbookWriter::Options options = given;
        options.progress = progress.rows();
        if (query)
            result = WorkbookWriter::write(*query, path, options);
    } catch (const std::exception &e) {
        result = WorkbookResult::failed(QString::fromUtf8(e.what()));
    }
    if (result.outcome == WorkbookResult::Cancelled)
        return;
    if (!result.ok()) {
        // The log keeps the path and the cause, while the user only sees the general hint about an
        // office program.
        qWarning("Workbook export to %s failed: %s", qPrintable(path), qPrintable(result.message));
        messages().information(
            Texts::tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                      "programa: Office ou OpenOffice."),
            parent);
        return;
    }
    if (messages().askCaptioned(MessageService::Kind::Question,
                                Texts::tr(".:: Processo Concluído ::."),
                                Texts::tr("Exportação concluída! ") + QLatin1Char('\n') +
                                    Texts::tr("Deseja visualizar a planilha?"),
                                parent))
        openSpreadsheet(path, parent);
}

void toPdf(Report &report, const QString &path, QWidget *parent)
{
    if (!mayReplace(path, parent))
        return;
    ExportProgress progress(parent);
    const OutputResult result = PdfOutput::write(report, path, &progress);
    // A cancelled progress ends the export with no message and no error.
    if (result.outcome == OutputResult::Cancelled)
        return;
    if (!result.ok())
        throw Error(result.message);
    exported(parent);
}

void toPdf(const ReportDocument &pages, const QString &path, QWidget *parent)
{
    if (!mayReplace(path, parent))
        return;
    const OutputResult result = [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the lambda returns or the write throws, so the cursor
        // is back before the error or message.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        return PdfOutput::write(pages, path);
    }();
    if (!result.ok())
        throw Error(result.message);
    exported(parent);
}

void toFittedWorkbook(Query &query, const QString &path, int columns, QWidget *parent)
{
    if (!mayReplace(path, parent))
        return;
    WorkbookResult result;
    {
        // The block bounds the cursor, progress and row source, so all are released before the
        // result is reported; on the inactive-query error the cursor is restored too.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        if (!query.isActive())
            throw Error(Texts::tr("A consulta não está aberta."));
        ExportProgress progress(parent);
        QueryRows rows(query);
        result = FittedWorkbookWriter::write(rows, path, columns, progress.rows());
    }
    if (result.outcome == WorkbookResult::Cancelled)
        return;
    if (!result.ok())
        throw Error(result.message);
    exported(parent);
}

void openSpreadsheet(const QString &path, QWidget *parent)
{
    SpreadsheetOpener &opener = SpreadsheetOpener::instance();
    // Short-circuits: LibreOffice is tried only when the desktop could not open the file.
    if (opener.openWithDesktop(path) || opener.openWithLibreOffice(path))
        return;
    messages().showCaptioned(
        MessageService::Kind::Warning, Texts::tr(".:: Advertência ::."),
        Texts::tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") +
            QLatin1Char('\n') + Texts::tr("Verifique se algum destes softwares estão instalado!"),
        parent);
}

QString pdfPath(const QString &typed)
{
    // Example: "Report.PDF" stays as typed, "report" becomes "report.pdf" and "a.pdf.bak" becomes
    // "a.pdf.bak.pdf".
    if (typed.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return typed;
    return typed + QStringLiteral(".pdf");
}

} // namespace korva::ReportExport
