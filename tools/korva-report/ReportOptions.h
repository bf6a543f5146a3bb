#pragma once

#include "reports/NetBillingFilters.h"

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

    NetBillingFilters filters; // company, period, codes, radio groups, check boxes

    QString pdf;
    QString bonusPdf;
    QString xlsx;
    QString bonusXlsx;
    QString pngDir;

    bool wantsBonusOutput() const { return !bonusPdf.isEmpty() || !bonusXlsx.isEmpty(); }
};

// Reads the command line (without the program name). False with a message
// in *error for anything missing, unknown, malformed or contradictory.
bool parseReportOptions(const QStringList &arguments, ReportOptions *options, QString *error);

// The --help text.
QString reportOptionsHelp();

} // namespace korva::batch
