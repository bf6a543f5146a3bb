#pragma once

#include "tools/korva-report/ReportOptions.h"

#include <QSqlDatabase>
#include <QStringList>

#include <memory>

namespace korva {
class MessageService;
}

namespace korva::batch {

constexpr int exitWritten = 0;
constexpr int exitNoData = 1;
constexpr int exitBadOptions = 2;
constexpr int exitDatabaseError = 3;
constexpr int exitOutputError = 4;

class BatchMessages;

// One run of korva-report on an open connection: the module started as the
// host starts it, the report window driven offscreen, its outputs written.
class BatchRun
{
public:
    BatchRun(const QSqlDatabase &db, const ReportOptions &options);
    ~BatchRun(); // ends the module as the host does (LibExit)

    // Returns the exit code; message() says why when it is not 0.
    int execute();
    const QString &message() const { return m_message; }
    // The files written, in order.
    const QStringList &written() const { return m_written; }

private:
    int run();

    QSqlDatabase m_db;
    const ReportOptions &m_options;
    BatchMessages *m_messages = nullptr; // owned by the message service while installed
    std::unique_ptr<MessageService> m_previousMessages;
    QString m_message;
    QStringList m_written;
    bool m_started = false;
};

} // namespace korva::batch
