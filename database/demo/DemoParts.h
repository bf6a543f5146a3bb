#pragma once

#include "database/demo/DemoGenerator.h"
#include "database/demo/DemoTables.h"

// The pieces of the demo database, written in this order by generateDemo().
namespace korva::demo {

// Identifier ranges: the fixtures use small fixed ids, the generated fleet
// starts above them, so fixture ids never depend on the options.
namespace ids {
constexpr qint64 fixtureCompany = 9;
constexpr qint64 fleetDriver = 100;     // driver codes 101...
constexpr qint64 fleetVehicle = 100;    // vehicle codes 101...
constexpr qint64 fleetEntity = 1000;    // entities 1001...
constexpr qint64 fleetTrip = 10000;     // trips 10001...
constexpr qint64 fleetCte = 100000;     // CT-es 100001...
constexpr qint64 fleetLink = 100000;    // driver/vehicle links, orders, receivables 100001...
constexpr qint64 fleetAssessment = 100; // assessments 101..., their results 1001...
} // namespace ids

struct CompanyInfo
{
    qint64 code;
    const char *name;
    const char *fantasy;
    qint64 cnpjRoot;
    const char *uf;
    bool logo;
    bool granted;
};
const QList<CompanyInfo> &demoCompanies();

// Companies, their entities, cities, goal categories, grants and error
// wordings: what every demo database holds whatever the options.
void writeMasterData(DemoTables &t, const DemoOptions &options);
// The documented fixtures (company 9, March 2026).
void writeFixtures(DemoTables &t);
// The rows the net billing window's filter checks need beyond those.
void writeFilterFixtures(DemoTables &t);
// The bonus report's fixtures of May 2026 (company 9).
void writeBonusFixtures(DemoTables &t);

struct FleetCounts
{
    qint64 ctes = 0;
    qint64 trips = 0;
};
// The generated fleet of companies 1 to 4.
FleetCounts writeFleet(DemoTables &t, const DemoOptions &options, const DemoProgress &progress);

} // namespace korva::demo
