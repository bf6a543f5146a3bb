#pragma once

#include "reports/netbilling/NetBillingFilters.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

namespace korva::batch {

// What one run of korva-report is asked to do.
struct ReportOptions
{
    enum class Engine { SQLite, PostgreSQL };
    Engine engine = Engine::SQLite;
    QString sqliteDir;
    QString postgresConninfo;
    QString user = QStringLiteral("KORVA"); // the SQLite session user
    int language = 1;
    int lockTimeoutSeconds = 30; // the bound on waits for another session's lock

    NetBillingFilters filters; // company, period, codes, radio groups, check boxes

    QString pdf;
    QString bonusPdf;
    QString xlsx;
    QString bonusXlsx;
    QString pngDir;
    QString perDriverDir; // one analytic PDF per driver

    QString comparePaid; // the workbook of the month as paid
    QString changesXlsx;
    QString changesPdf;

    QSet<QString> given; // the options given on the command line
    QString period;      // --period as given (the dates are in `filters`)
    bool quiet = false;  // no progress line even on a terminal

    // The output files asked for, "-" (standard output) included.
    QStringList outputFiles() const
    {
        QStringList files;
        for (const QString *file :
             {&pdf, &bonusPdf, &xlsx, &bonusXlsx, &changesXlsx, &changesPdf}) {
            if (!file->isEmpty())
                files << *file;
        }
        return files;
    }
    bool wantsBonusOutput() const { return !bonusPdf.isEmpty() || !bonusXlsx.isEmpty(); }
    bool wantsReport() const
    {
        return !pdf.isEmpty() || !xlsx.isEmpty() || !pngDir.isEmpty() || !perDriverDir.isEmpty() ||
               wantsBonusOutput();
    }

    Q_DECLARE_TR_FUNCTIONS(korva::batch::ReportOptions) // the command's messages and help
};

// Reads the command line (without the program name). False with a message
// in *error for anything missing, unknown, malformed or contradictory.
// `today` places --period.
bool parseReportOptions(const QStringList &arguments, ReportOptions *options, QString *error,
                        const QDate &today = QDate::currentDate());

// With --compare: the filters recorded in the paid workbook become the run's
// filters. False with a message naming the first option given on the
// command line that disagrees with them.
bool adoptRecordedFilters(ReportOptions *options, const NetBillingFilters &recorded,
                          QString *error);

// The --help text.
QString reportOptionsHelp();

} // namespace korva::batch
