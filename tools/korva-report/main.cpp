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
// 3 database error; 4 an output file could not be written. The regular
// output files are one set: all are written, or none is touched (also on
// SIGINT, SIGTERM or SIGHUP); devices, FIFOs and "-" (stdout) are written
// through once the set is in place.

#include "core/DatabaseFailure.h"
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
#include <QFile>
#include <QSqlQuery>

#include <cstdio>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

// "-", or a name of the file standard output already is (/dev/stdout,
// /proc/self/fd/1, the file it was redirected to). Not the null device:
// what goes there is dropped either way, and cron's ">/dev/null" must not
// turn the list into mail.
bool writesToStandardOutput(const ReportOptions &options)
{
    struct stat out
    {
    };
    const bool isNull =
        ::fstat(STDOUT_FILENO, &out) == 0 && S_ISCHR(out.st_mode) && out.st_rdev == makedev(1, 3);
    const bool haveOut = !isNull && out.st_ino != 0;
    for (const QString &file : options.outputFiles()) {
        struct stat named
        {
        };
        if (file == QLatin1String("-") ||
            (haveOut && ::stat(QFile::encodeName(file).constData(), &named) == 0 &&
             named.st_dev == out.st_dev && named.st_ino == out.st_ino))
            return true;
    }
    return false;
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
    // The batch command never shows a window, whatever the environment asks
    // for (a display it would map the window on, or none to abort without).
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

    setLockWaitSeconds(options.lockTimeoutSeconds);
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
        // With a file sent to standard output ("-"), what the run says goes
        // to stderr: stdout holds that file's bytes alone.
        FILE *listing = writesToStandardOutput(options) ? stderr : stdout;
        for (const QString &written : run.written())
            std::fprintf(listing, "%s\n", qPrintable(written));
        for (const QString &line : run.summary())
            std::fprintf(listing, "%s\n", qPrintable(line));
    }
    QSqlDatabase::removeDatabase(connectionName);
    return code;
}
