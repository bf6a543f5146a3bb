#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace korva::demo {

struct DemoOptions
{
    // CT-es of the generated fleet (the fixtures come on top).
    qint64 ctes = 3000;
    quint64 seed = 1;
    // The fleet's CT-es are spread evenly over `months` calendar months
    // ending with `lastMonth`; a month thus holds ctes / months of them.
    int months = 6;
    QDate lastMonth = QDate(2026, 6, 1);
    // The database user granted companies 1, 2, 3 and 9 (not 4).
    QString user = QStringLiteral("KORVA");
    // Enables the role KORVA_USER; stored only as a salted hash.
    QString rolePassword;
    // The documented test fixtures (company 9, March 2026).
    bool fixtures = true;
};

struct DemoSummary
{
    qint64 ctes = 0;  // all CT-es, fixtures included
    qint64 trips = 0; // all trips
    qint64 rows = 0;  // rows written to every table
};

// Progress: a stage name and a fraction of the work done (0..1).
using DemoProgress = std::function<void(const QString &stage, double done)>;

// Fills an empty product database (tables are created when missing; indexes
// after the rows; on PostgreSQL the routines are installed). The same
// options give the same rows on both engines. Throws korva::Error when the
// database already holds CT-es.
DemoSummary generateDemo(QSqlDatabase db, const DemoOptions &options,
                         const DemoProgress &progress = {});

// The first day of the last complete calendar month before `today`: the
// month a report of "last month" covers.
QDate lastCompleteMonth(const QDate &today);

// The demo companies' logos (PNG), drawn at generation time.
QByteArray companyLogo(int company);

} // namespace korva::demo
