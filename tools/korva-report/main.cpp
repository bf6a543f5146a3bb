// korva-report: the net billing report for driver commission without a
// window, for scheduled runs and for checking figures. It starts the module
// as the host would, opens the real report window offscreen, enters the
// filters as a user would (each code passes the window's own exit check) and
// runs the window's print handler with the PDF device.
//
//   korva-report --sqlite DIR | --postgres CONNINFO --from DD/MM/AAAA --to DD/MM/AAAA
//                [filters] --pdf FILE [--xlsx FILE] [--png DIR] ...   (--help lists all)
//
// Exit: 0 written; 1 no data; 2 bad options, invalid period or rejected code;
// 3 database error; 4 an output file could not be written. The outputs are
// one set: all are written, or none is touched (also on SIGINT or SIGTERM).

#include "core/Errors.h"
#include "core/OutputSet.h"
#include "database/ConnInfo.h"
#include "database/Database.h"
#include "module/ModuleLifecycle.h"
#include "reports/changes/PaidWorkbook.h"
#include "session/LanguageCatalogues.h"
#include "session/MessageService.h"
#include "tools/korva-report/BatchLanguage.h"
#include "tools/korva-report/BatchRun.h"
#include "tools/korva-report/ReportOptions.h"

#include <QApplication>
#include <QSqlQuery>

#include <cstdio>

using namespace korva;
using namespace korva::batch;

namespace {

// Cron sets no XDG_RUNTIME_DIR; Qt then says on stderr that it uses a folder
// of its own instead, which would send mail after every scheduled run. The
// notice says nothing about the run: it is dropped, every other message goes on.
QtMessageHandler qtHandler = nullptr;

void withoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    qtHandler(type, context, message);
}

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "korva-report: %s\n", qPrintable(message));
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    // Before any thread starts: a terminating signal removes what the run
    // has staged and leaves the earlier files as they were.
    OutputSet::removeStagedOnTermination();
    qtHandler = qInstallMessageHandler(withoutRuntimeFolderNotice);
    // The batch command never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korva-report"));

    QStringList args = QApplication::arguments();
    args.removeFirst();
    // Everything the command says, from its option errors and --help on, is
    // in the language asked for; the window follows it through the hand-over.
    const int language = batchLanguage(args);
    const LanguageCatalogues catalogues(language);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(qPrintable(reportOptionsHelp()), stdout);
        return 0;
    }
    ReportOptions options;
    options.language = language;
    QString error;
    if (!parseReportOptions(args, &options, &error))
        return fail(exitBadOptions, error + ReportOptions::tr(" (--help lista as opções)"));
    // --compare: the month as paid, and the filters it was made with.
    PaidWorkbook paid;
    if (!options.comparePaid.isEmpty()) {
        if (!paid.read(options.comparePaid))
            return fail(exitBadOptions, paid.error());
        if (!adoptRecordedFilters(&options, paid.filters(), &error))
            return fail(exitBadOptions, error);
    }

    const QString connectionName = QStringLiteral("korva-report");
    int code = exitWritten;
    {
        QSqlDatabase db;
        try {
            if (options.engine == ReportOptions::Engine::SQLite)
                db = db::openSqlite(options.sqliteDir, connectionName, options.user);
            else
                db = db::openPostgres(options.postgresConninfo, connectionName);
        } catch (const Error &e) {
            return fail(exitDatabaseError, e.message()); // messages never carry the password
        }
        BatchRun run(db, options);
        if (!options.comparePaid.isEmpty())
            run.setPaidMonth(&paid);
        code = run.execute();
        if (!run.message().isEmpty())
            std::fprintf(stderr, "%s%s\n",
                         code == exitWritten ? "" : "korva-report: ", qPrintable(run.message()));
        for (const QString &written : run.written())
            std::printf("%s\n", qPrintable(written));
        for (const QString &line : run.summary())
            std::printf("%s\n", qPrintable(line));
    }
    QSqlDatabase::removeDatabase(connectionName);
    return code;
}
