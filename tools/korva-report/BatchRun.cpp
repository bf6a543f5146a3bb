#include "tools/korva-report/BatchRun.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "core/OutputSet.h"
#include "core/Query.h"
#include "core/ReadSnapshot.h"
#include "database/Database.h"
#include "database/HandOverRows.h"
#include "engine/data/KeySegmentCursor.h"
#include "engine/format/DisplayFormat.h"
#include "errors/ErrorWording.h"
#include "module/ModuleLifecycle.h"
#include "reports/changes/ChangesReport.h"
#include "reports/changes/ChangesWorkbook.h"
#include "reports/changes/CommissionMonth.h"
#include "reports/changes/MonthChanges.h"
#include "reports/changes/PaidWorkbook.h"
#include "reports/changes/TripBonuses.h"
#include "reports/changes/WorkbookStamp.h"
#include "reports/netbilling/DriverStatementFiles.h"
#include "reports/netbilling/NetBillingReports.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "reports/shared/ReportPrintJob.h"
#include "session/MessageService.h"
#include "session/ModalWindowGuard.h"
#include "session/ModuleApplication.h"
#include "spreadsheet/SheetRows.h"
#include "tools/korva-report/ProgressLine.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace korva::batch {

// The window's message boxes, kept instead of shown: the batch command
// decides what to print and with which exit code.
class BatchMessages : public MessageService
{
public:
    void show(Kind kind, const QString &text, QWidget *) override
    {
        m_entries << Entry{kind, text};
    }
    bool ask(const QString &, QWidget *) override { return true; }
    void beep() override {}

    struct Entry
    {
        Kind kind;
        QString text;
    };
    int count() const { return static_cast<int>(m_entries.size()); }
    QString lastText() const { return m_entries.isEmpty() ? QString() : m_entries.last().text; }
    bool warnedSince(int count) const
    {
        for (qsizetype i = count; i < m_entries.size(); ++i) {
            if (m_entries[i].kind == Kind::Warning)
                return true;
        }
        return false;
    }

private:
    QList<Entry> m_entries;
};

namespace {

struct CodeEntry
{
    const char *option;
    TF_RFaturamentoLiquidoComissaoMotorista::FilterBox box;
    NetBillingFilters::Code NetBillingFilters::*member;
};

using Box = TF_RFaturamentoLiquidoComissaoMotorista::FilterBox;

// In the window's tab order; with the bonus ticked only the assessment and
// the driver are open.
const CodeEntry codeEntries[] = {
    {"customer", Box::Cliente, &NetBillingFilters::customer},
    {"trip", Box::Viagem, &NetBillingFilters::trip},
    {"cte", Box::CTe, &NetBillingFilters::cte},
    {"assessment", Box::Apuracao, &NetBillingFilters::assessment},
    {"driver", Box::Motorista, &NetBillingFilters::driver},
    {"vehicle", Box::Veiculo, &NetBillingFilters::vehicle},
};

} // namespace

BatchRun::BatchRun(const QSqlDatabase &db, const ReportOptions &options)
    : m_db(db), m_options(options)
{
}

BatchRun::~BatchRun()
{
    if (m_started) {
        ModuleLifecycle::LibExit();
        ModuleLifecycle::unload();
    }
    if (m_messages)
        MessageService::replace(std::move(m_previousMessages));
}

int BatchRun::execute()
{
    // The last line of defence: a window that opens modally anyway is
    // closed at once and fails the run, which would otherwise wait forever.
    const ModalWindowGuard guard;
    int code = exitWritten;
    try {
        code = run();
    } catch (const SilentAbort &) {
        // The period check or another validation of the window said why.
        m_message = m_messages ? m_messages->lastText() : QString();
        code = exitBadOptions;
    } catch (const OutputError &e) {
        m_message = e.message();
        code = exitOutputError;
    } catch (const WordedDatabaseError &e) {
        // A lock wait past its bound, a lost connection: said as it is.
        m_message = e.message();
        code = exitDatabaseError;
    } catch (const std::exception &e) {
        // What the error dialog would have shown, in the database's words.
        m_message = ErrorWording::orRaw(ErrorWording::rawText(e));
        code = exitDatabaseError;
    }
    if (!guard.windows().isEmpty()) {
        m_written.clear();
        m_summary.clear();
        m_message = tr("uma janela modal foi aberta e fechada: ") +
                    guard.windows().join(QStringLiteral("; "));
        code = exitDatabaseError;
    }
    return code;
}

void BatchRun::rethrowHandlerError()
{
    if (m_handlerError)
        std::rethrow_exception(std::exchange(m_handlerError, nullptr));
}

int BatchRun::run()
{
    ProgressLine progress(ProgressLine::wanted(m_options.quiet));
    progress.stage(tr("abrindo o relatório"));
    db::requireProductSchemas(m_db);
    // The language for DBSync, as a hand-over row of this connection.
    db::writeHandOver(m_db, {{QStringLiteral("LANGUAGE"), QString::number(m_options.language)}});
    ModuleLifecycle::startUp();
    m_started = true;
    setLockWaitSeconds(m_options.lockTimeoutSeconds); // over the module's own setting
    ModuleLifecycle::DBSync(m_db);
    // Errors of the window's handlers come back to the run instead of
    // opening the error dialog.
    ModuleApplication::instance()->setOnException(
        [this](const std::exception &) { m_handlerError = std::current_exception(); });
    auto messages = std::make_unique<BatchMessages>();
    m_messages = messages.get();
    m_previousMessages = MessageService::replace(std::move(messages));

    // Everything the run reads (the look-ups, the report, the bonus report,
    // the trip bonuses of the workbook, the comparison) comes from one state
    // of the database; it ends after the window and its queries are gone.
    const ReadSnapshot snapshot(m_db);
    const NetBillingFilters &f = m_options.filters;
    TF_RFaturamentoLiquidoComissaoMotorista form;
    form.show(); // offscreen: runs FormShow, which fills the company list
    rethrowHandlerError();
    const qint64 company = f.company.toLongLong();
    if (!form.enterCompany(company)) {
        m_message = tr("--company %1: empresa não cadastrada ou sem permissão para o "
                       "usuário da conexão.")
                        .arg(company);
        return exitBadOptions;
    }
    // The session's current company gives the report its logo: the chosen
    // company, or the deployment's default company (1) for all of them.
    Query setCompany;
    setCompany.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    setCompany.setParam(QStringLiteral("empresa"), company > 0 ? company : qint64(1));
    setCompany.execSql();

    form.enterPeriod(f.startDate, f.endDate);
    form.enterChoices(f.documentBase, f.dateField, f.layout, f.printBonus, f.driverPerPage);
    rethrowHandlerError();
    for (const CodeEntry &entry : codeEntries) {
        const qint64 code = (f.*entry.member).code;
        if (code == 0)
            continue;
        const int before = m_messages->count();
        form.enterCode(entry.box, code);
        rethrowHandlerError();
        if (m_messages->warnedSince(before)) {
            m_message = QStringLiteral("--%1 %2: %3")
                            .arg(QString::fromLatin1(entry.option))
                            .arg(code)
                            .arg(m_messages->lastText());
            return exitBadOptions;
        }
    }

    // Every file of the run (the report, the bonus report, the statements
    // per driver, the comparison) as one set: moved into place together once
    // all are complete, else none is touched.
    OutputSet outputs;
    const NetBillingFilters entered = form.filters();
    if (m_options.wantsReport()) {
        PrintDestination report;
        report.pdfFile = m_options.pdf;
        report.pngFolder = m_options.pngDir;
        report.xlsxFile = m_options.xlsx;
        report.outputs = &outputs;
        report.progress = &progress;
        if (!report.xlsxFile.isEmpty())
            prepareStamp(report, entered);
        if (!m_options.perDriverDir.isEmpty())
            preparePerDriver(report, outputs, form.reports());
        form.setPrintDestination(report);
        PrintDestination bonus;
        bonus.pdfFile = m_options.bonusPdf;
        bonus.xlsxFile = m_options.bonusXlsx;
        bonus.outputs = &outputs;
        bonus.progress = &progress;
        form.setBonusPrintDestination(bonus);

        progress.stage(tr("consultando o banco de dados"));
        const int before = m_messages->count();
        try {
            form.B_ImprimeClick(form.B_Imprime());
        } catch (const SilentAbort &) {
            m_message = m_messages->count() > before ? m_messages->lastText() : QString();
            return m_message == TF_RFaturamentoLiquidoComissaoMotorista::noDataMessage()
                       ? exitNoData
                       : exitBadOptions;
        }
        rethrowHandlerError();
        requireStamp();
        removeEmptyBonusOutputs(outputs);
    }
    if (m_paid) {
        progress.stage(tr("comparando com a planilha paga"));
        compare(entered, outputs);
    }

    if (!outputs.commit())
        throw OutputError(outputs.errorText());
    progress.clear();
    listWritten(outputs);
    return exitWritten;
}

// Exactly what the commit wrote: each file option whose file it wrote, the
// pages folder when it holds new pages; the statements and the bonus files
// it had nothing for as lines of their own.
void BatchRun::listWritten(const OutputSet &outputs)
{
    const QStringList &written = outputs.written();
    const auto wrote = [&written](const QString &path) {
        return written.contains(path == QLatin1String("-") ? path : OutputSet::resolve(path)) ||
               written.contains(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    };
    const auto wroteInto = [&written](const QString &folder) {
        const QString inside = OutputSet::resolve(folder) + QLatin1Char('/');
        return std::any_of(written.cbegin(), written.cend(),
                           [&inside](const QString &file) { return file.startsWith(inside); });
    };
    for (const QString &path : {m_options.pdf, m_options.pngDir, m_options.xlsx, m_options.bonusPdf,
                                m_options.bonusXlsx, m_options.changesXlsx, m_options.changesPdf}) {
        if (path.isEmpty())
            continue;
        if (path == m_options.pngDir ? wroteInto(path) : wrote(path))
            m_written << (path == QLatin1String("-") ? path : QFileInfo(path).absoluteFilePath());
    }
    if (!m_options.perDriverDir.isEmpty())
        m_summary.prepend(tr("%1: %2 PDF por motorista")
                              .arg(QFileInfo(m_options.perDriverDir).absoluteFilePath())
                              .arg(m_driverFiles.size()));
    for (const QString &path : m_noBonusData) {
        const QString shown = QFileInfo(path).absoluteFilePath();
        m_summary << (outputs.removed().contains(OutputSet::resolve(path))
                          ? QStringLiteral("%1: sem dados de bônus no período; o arquivo anterior "
                                           "foi removido.")
                                .arg(shown)
                          : QStringLiteral("%1: sem dados de bônus no período; nada gravado.")
                                .arg(shown));
    }
}

// A workbook --compare could not read back is not written at all.
void BatchRun::requireStamp()
{
    if (m_stamp && m_stamp->broken())
        throw OutputError(QStringLiteral("a planilha \"%1\" não pôde receber os filtros e a "
                                         "conferência que --compare lê: %2")
                              .arg(m_options.xlsx, m_stamp->error()));
}

// No bonus rows: no bonus report. An earlier bonus file there goes with this
// run's set, so the folder never shows an earlier month's bonus as this one's.
void BatchRun::removeEmptyBonusOutputs(OutputSet &outputs)
{
    const QStringList staged = outputs.targets();
    for (const QString &path : {m_options.bonusPdf, m_options.bonusXlsx}) {
        if (path.isEmpty() || path == QLatin1String("-") ||
            staged.contains(OutputSet::resolve(path)))
            continue;
        if (!outputs.stageRemoval(path))
            throw OutputError(outputs.errorText());
        m_noBonusData << path;
    }
}

// The workbook records the filters it was made with, each driver's bonus
// total and a digest of its rows, so that --compare can read it back.
void BatchRun::prepareStamp(PrintDestination &destination, const NetBillingFilters &filters)
{
    m_stamp = std::make_unique<monthstamp::WorkbookStamp>(filters, m_db);
    const WorkbookWriter::Options stamped = m_stamp->options();
    destination.xlsxOptions.rowWritten = stamped.rowWritten;
    destination.xlsxOptions.properties = stamped.properties;
}

// One analytic PDF per driver, whose header names him. The folder then
// holds exactly this run's statements: those an earlier run recorded there
// go, any other file stays.
void BatchRun::preparePerDriver(PrintDestination &destination, OutputSet &outputs,
                                NetBillingReports &reports)
{
    if (!outputs.stageRecordedFolder(m_options.perDriverDir))
        throw OutputError(outputs.errorText());
    destination.splitPdf.folder = m_options.perDriverDir;
    destination.splitPdf.keyField = netbilling::driverKeyField;
    destination.splitPdf.fileName = [](const KeySegmentCursor &driver) {
        const QString name = driver.firstRowValue(QStringLiteral("NOME_MOTORISTA")).toString();
        return netbilling::driverStatementFileName(driver.key(),
                                                   netbilling::driverNameOnly(driver.key(), name));
    };
    destination.splitPdf.files = &m_driverFiles;
    destination.splitPdf.layoutPerFile = [&reports](bool perFile) {
        reports.nameDriverInHeader(perFile);
    };
}

// The month as the database has it now against the month as paid.
void BatchRun::compare(const NetBillingFilters &filters, OutputSet &outputs)
{
    NetBillingReports reports(m_db);
    CommissionMonthReader reader;
    QString error;
    if (reports.open(NetBillingReports::Analytic, netBillingParameters(filters))) {
        Query &query = reports.query(NetBillingReports::Analytic);
        QueryRows rows(query);
        rows.first();
        if (!reader.attach(rows, &error))
            throw OutputError(error);
        for (; !rows.atEnd(); rows.next()) {
            if (!reader.add(rows, &error))
                throw OutputError(error);
        }
        query.close();
    }
    const QMap<qint64, qint64> bonuses = TripBonuses(m_db).driverTotals(reader.month().driverTrips);
    for (auto it = bonuses.cbegin(); it != bonuses.cend(); ++it)
        reader.setBonus(it.key(), it.value());
    const MonthChanges changes = compareMonths(m_paid->month(), reader.month());

    if (!m_options.changesXlsx.isEmpty()) {
        const WorkbookResult written =
            ChangesWorkbook::write(changes, m_options.changesXlsx, &outputs);
        if (!written.ok())
            throw OutputError(written.message);
    }
    if (!m_options.changesPdf.isEmpty()) {
        const OutputResult written = ChangesReport::writePdf(
            changes,
            ChangesReport::filterLines(filters, QFileInfo(m_options.comparePaid).fileName()),
            m_options.changesPdf, &outputs);
        if (!written.ok())
            throw OutputError(written.message);
    }
    m_summary << ChangesReport::summaryLine(changes);
}

} // namespace korva::batch
