#pragma once

#include "engine/output/SplitPdfOutput.h"
#include "tools/korva-report/ReportOptions.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QStringList>

#include <exception>
#include <memory>

namespace korva {
class MessageService;
class NetBillingReports;
class OutputSet;
class PaidWorkbook;
struct PrintDestination;
} // namespace korva

namespace korva::monthstamp {
class WorkbookStamp;
} // namespace korva::monthstamp

namespace korva::batch {

constexpr int exitWritten = 0;
constexpr int exitNoData = 1;
constexpr int exitBadOptions = 2;
constexpr int exitDatabaseError = 3;
constexpr int exitOutputError = 4;

class BatchMessages;

// One run of korva-report on an open connection: the module started as the
// host starts it, the report window driven offscreen, its outputs written
// as one set (all of them, or none touched). Nothing modal ever opens: the
// window's messages and the errors of its handlers come back here, and are
// printed with the run's exit code.
class BatchRun
{
    Q_DECLARE_TR_FUNCTIONS(korva::batch::BatchRun)

public:
    BatchRun(const QSqlDatabase &db, const ReportOptions &options);
    ~BatchRun(); // ends the module as the host does (LibExit)

    // Returns the exit code; message() says why when it is not 0.
    int execute();
    const QString &message() const { return m_message; }
    // The files this run wrote, in order ("-" for standard output), and what
    // it says about them (the statements per driver, bonus files without
    // bonus rows, the comparison's summary).
    const QStringList &written() const { return m_written; }
    const QStringList &summary() const { return m_summary; }

    // With --compare: the month as paid.
    void setPaidMonth(const PaidWorkbook *paid) { m_paid = paid; }

private:
    int run();
    void prepareStamp(PrintDestination &destination, const NetBillingFilters &filters);
    void preparePerDriver(PrintDestination &destination, OutputSet &outputs,
                          NetBillingReports &reports);
    void compare(const NetBillingFilters &filters, OutputSet &outputs);
    void requireStamp();
    void removeEmptyBonusOutputs(OutputSet &outputs);
    void listWritten(const OutputSet &outputs);
    // An error a window handler met (kept by the module's exception hook
    // instead of the error dialog) ends the run here.
    void rethrowHandlerError();

    QSqlDatabase m_db;
    const ReportOptions &m_options;
    BatchMessages *m_messages = nullptr; // owned by the message service while installed
    std::unique_ptr<MessageService> m_previousMessages;
    QString m_message;
    QStringList m_written;
    QStringList m_summary;
    std::exception_ptr m_handlerError;
    bool m_started = false;
    const PaidWorkbook *m_paid = nullptr;
    QList<SplitPdfOutput::File> m_driverFiles;
    QStringList m_noBonusData; // bonus files asked for, without bonus rows in the period
    std::unique_ptr<monthstamp::WorkbookStamp> m_stamp;
};

} // namespace korva::batch
