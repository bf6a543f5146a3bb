#include "tools/korva-report/BatchRun.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "database/HandOverRows.h"
#include "engine/data/KeySegmentCursor.h"
#include "engine/format/DisplayFormat.h"
#include "module/ModuleLifecycle.h"
#include "reports/ReportPrintJob.h"
#include "reports/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "reports/changes/ChangesReport.h"
#include "reports/changes/ChangesWorkbook.h"
#include "reports/changes/CommissionMonth.h"
#include "reports/changes/MonthComparison.h"
#include "reports/changes/MonthStamp.h"
#include "reports/changes/PaidWorkbook.h"
#include "reports/changes/TripBonuses.h"
#include "reports/netbilling/DriverStatementFiles.h"
#include "reports/netbilling/NetBillingReports.h"
#include "session/MessageService.h"
#include "spreadsheet/SheetRows.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QToolButton>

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

// The rows of the report workbook as they are written, read for its stamp.
class StampState
{
public:
    CommissionMonthReader reader;
    bool attached = false;
    bool broken = false;
};

namespace {

// A file of the per-driver folder that is not a driver's statement stays
// when the folder is written again; statements of an earlier run go.
bool notAStatement(const QString &fileName)
{
    static const QRegularExpression statement(QStringLiteral("^[0-9]+( - .*)?\\.pdf$"));
    return !statement.match(fileName).hasMatch();
}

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
    try {
        return run();
    } catch (const SilentAbort &) {
        // The period check or another validation of the window said why.
        m_message = m_messages ? m_messages->lastText() : QString();
        return exitBadOptions;
    } catch (const DatabaseError &e) {
        m_message = e.message();
        return exitDatabaseError;
    } catch (const Error &e) {
        m_message = e.message();
        return exitOutputError;
    }
}

int BatchRun::run()
{
    // The language for DBSync, as a hand-over row of this connection.
    db::writeHandOver(m_db, {{QStringLiteral("LANGUAGE"), QString::number(m_options.language)}});
    ModuleLifecycle::startUp();
    m_started = true;
    ModuleLifecycle::DBSync(m_db);
    auto messages = std::make_unique<BatchMessages>();
    m_messages = messages.get();
    m_previousMessages = MessageService::replace(std::move(messages));

    const NetBillingFilters &f = m_options.filters;
    // The session's current company gives the report its logo: the chosen
    // company, or the deployment's default company (1) for all of them.
    Query setCompany;
    setCompany.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    setCompany.setParam(QStringLiteral("empresa"),
                        double(f.company.toLongLong() > 0 ? f.company.toLongLong() : 1));
    setCompany.execSql();

    TF_RFaturamentoLiquidoComissaoMotorista form;
    form.show(); // offscreen: runs FormShow, which fills the company list
    if (!form.enterCompany(f.company.toLongLong())) {
        m_message = QStringLiteral("--company %1: empresa não cadastrada ou sem permissão para o "
                                   "usuário da conexão.")
                        .arg(f.company.toLongLong());
        return exitBadOptions;
    }
    form.enterPeriod(f.startDate, f.endDate);
    form.enterChoices(f.documentBase, f.dateField, f.layout, f.printBonus, f.driverPerPage);
    for (const CodeEntry &entry : codeEntries) {
        const qint64 code = (f.*entry.member).code;
        if (code == 0)
            continue;
        const int before = m_messages->count();
        form.enterCode(entry.box, code);
        if (m_messages->warnedSince(before)) {
            m_message = QStringLiteral("--%1 %2: %3")
                            .arg(QString::fromLatin1(entry.option))
                            .arg(code)
                            .arg(m_messages->lastText());
            return exitBadOptions;
        }
    }

    const NetBillingFilters entered = form.filters();
    if (m_options.wantsReport()) {
        PrintDestination report;
        report.pdfFile = m_options.pdf;
        report.pngFolder = m_options.pngDir;
        report.xlsxFile = m_options.xlsx;
        if (!report.xlsxFile.isEmpty())
            prepareStamp(report, entered);
        if (!m_options.perDriverDir.isEmpty())
            preparePerDriver(report);
        form.setPrintDestination(report);
        PrintDestination bonus;
        bonus.pdfFile = m_options.bonusPdf;
        bonus.xlsxFile = m_options.bonusXlsx;
        form.setBonusPrintDestination(bonus);

        const int before = m_messages->count();
        try {
            form.B_ImprimeClick(form.B_Imprime());
        } catch (const SilentAbort &) {
            m_message = m_messages->count() > before ? m_messages->lastText() : QString();
            return m_message == TF_RFaturamentoLiquidoComissaoMotorista::noDataMessage()
                       ? exitNoData
                       : exitBadOptions;
        }
    }
    if (m_paid)
        compare(entered);

    QString error;
    if (!m_staged.commit(&error))
        throw Error(error);

    for (const QString &path : {m_options.pdf, m_options.pngDir, m_options.xlsx, m_options.bonusPdf,
                                m_options.bonusXlsx, m_options.changesXlsx, m_options.changesPdf}) {
        if (!path.isEmpty() && QFileInfo::exists(path))
            m_written << QFileInfo(path).absoluteFilePath();
    }
    if (!m_options.perDriverDir.isEmpty())
        m_summary.prepend(QStringLiteral("%1: %2 PDF por motorista")
                              .arg(QFileInfo(m_options.perDriverDir).absoluteFilePath())
                              .arg(m_driverFiles.size()));
    return exitWritten;
}

// The workbook records the filters it was made with, each driver's bonus
// total and a digest of its rows, so that --compare can read it back.
void BatchRun::prepareStamp(PrintDestination &destination, const NetBillingFilters &filters)
{
    m_stamp = std::make_shared<StampState>();
    std::shared_ptr<StampState> stamp = m_stamp;
    const bool analytic = filters.layout == NetBillingFilters::Analytic;
    destination.xlsxOptions.rowWritten = [stamp, analytic](const SheetRows &rows) {
        if (!analytic || stamp->broken)
            return;
        QString error;
        if (!stamp->attached) {
            stamp->attached = true;
            stamp->broken = !stamp->reader.attach(rows, &error);
        }
        if (!stamp->broken)
            stamp->broken = !stamp->reader.add(rows, &error);
    };
    const QSqlDatabase db = m_db;
    destination.xlsxOptions.properties = [stamp, filters, db]() {
        if (stamp->broken)
            return monthstamp::Properties{}; // no stamp: the workbook cannot be compared
        const QMap<qint64, qint64> bonuses =
            TripBonuses(db).driverTotals(stamp->reader.month().driverTrips);
        return monthstamp::sealed(monthstamp::properties(filters, bonuses), stamp->reader);
    };
}

// One analytic PDF per driver, into a folder staged beside the target.
void BatchRun::preparePerDriver(PrintDestination &destination)
{
    QString error;
    const QString folder = m_staged.folder(m_options.perDriverDir, &notAStatement, &error);
    if (folder.isEmpty())
        throw Error(error);
    destination.splitPdf.folder = folder;
    destination.splitPdf.keyField = netbilling::driverKeyField;
    destination.splitPdf.fileName = [](const KeySegmentCursor &driver) {
        const QString name = driver.firstRowValue(QStringLiteral("NOME_MOTORISTA")).toString();
        return netbilling::driverStatementFileName(driver.key(),
                                                   netbilling::driverNameOnly(driver.key(), name));
    };
    destination.splitPdf.files = &m_driverFiles;
}

// The month as the database has it now against the month as paid.
void BatchRun::compare(const NetBillingFilters &filters)
{
    NetBillingReports reports(m_db);
    CommissionMonthReader reader;
    QString error;
    if (reports.open(NetBillingReports::Analytic, netBillingParameters(filters))) {
        Query &query = reports.query(NetBillingReports::Analytic);
        QueryRows rows(query);
        rows.first();
        if (!reader.attach(rows, &error))
            throw Error(error);
        for (; !rows.atEnd(); rows.next()) {
            if (!reader.add(rows, &error))
                throw Error(error);
        }
        query.close();
    }
    const QMap<qint64, qint64> bonuses = TripBonuses(m_db).driverTotals(reader.month().driverTrips);
    for (auto it = bonuses.cbegin(); it != bonuses.cend(); ++it)
        reader.setBonus(it.key(), it.value());
    const MonthChanges changes = compareMonths(m_paid->month(), reader.month());

    if (!m_options.changesXlsx.isEmpty()) {
        const QString staged = m_staged.file(m_options.changesXlsx, &error);
        if (staged.isEmpty())
            throw Error(error);
        const WorkbookResult written = ChangesWorkbook::write(changes, staged);
        if (!written.ok())
            throw Error(written.message);
    }
    if (!m_options.changesPdf.isEmpty()) {
        const QString staged = m_staged.file(m_options.changesPdf, &error);
        if (staged.isEmpty())
            throw Error(error);
        const OutputResult written = ChangesReport::writePdf(
            changes,
            ChangesReport::filterLines(filters, QFileInfo(m_options.comparePaid).fileName()),
            staged);
        if (!written.ok())
            throw Error(written.message);
    }
    m_summary << ChangesReport::summaryLine(changes);
}

} // namespace korva::batch
