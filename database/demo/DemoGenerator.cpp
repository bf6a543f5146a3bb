#include "database/demo/DemoGenerator.h"

#include "core/Errors.h"
#include "database/Database.h"
#include "database/demo/DemoParts.h"
#include "database/demo/RowWriter.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>

namespace korva::demo {

namespace {

// Runs a statement that returns no rows and throws DatabaseError on failure. The message is the
// driver's own text, or Qt's text when the driver gives none.
void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        throw DatabaseError(e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
}

// Returns the first column of the first row as a number. A failed query, or one that yields no
// row, throws.
qint64 count(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        throw DatabaseError(q.lastError().text());
    return q.value(0).toLongLong();
}

// Bulk loading into fresh files: no syncing until the load is done.
void setSqliteLoading(QSqlDatabase &db, bool loading)
{
    for (const QString &schema : db::schemaNames()) {
        const QString s = schema.toLower();
        exec(db, QStringLiteral("PRAGMA %1.synchronous = %2")
                     .arg(s, loading ? QStringLiteral("OFF") : QStringLiteral("FULL")));
        exec(db, QStringLiteral("PRAGMA %1.journal_mode = %2")
                     .arg(s, loading ? QStringLiteral("MEMORY") : QStringLiteral("DELETE")));
    }
}

} // namespace

QDate lastCompleteMonth(const QDate &today)
{
    // Steps back one month from the first of today's month. Any day in January therefore gives
    // December 1 of the year before.
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

DemoSummary generateDemo(QSqlDatabase db, const DemoOptions &options, const DemoProgress &progress)
{
    const bool sqlite = db::engineOf(db) == db::Engine::SQLite;
    // When no progress callback was given, stage reports are simply skipped.
    auto report = [&progress](const char *stage, double done) {
        if (progress)
            progress(QString::fromLatin1(stage), done);
    };

    report("tabelas", 0);
    db::createTables(db);
    // The check runs after createTables, so the CTE table exists even in a fresh file. A single
    // existing CT-e aborts the run before anything is written.
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM korva_fis.CTE")) > 0)
        throw Error(QStringLiteral("O banco de dados já contém CT-es; o banco de demonstração só é "
                                   "gerado num banco vazio."));
    if (sqlite)
        setSqliteLoading(db, true);

    DemoSummary summary;
    if (!db.transaction())
        throw DatabaseError(db.lastError().text());
    try {
        std::unique_ptr<RowWriter> writer = RowWriter::create(db);
        DemoTables tables(*writer);
        writeMasterData(tables, options);
        if (options.fixtures) {
            writeFixtures(tables);
            // Fixture totals are fixed at 27 + 1 + 4 = 32 CT-es on top of the fleet, so the
            // default 3000 fleet CT-es give a summary of 3032.
            summary.ctes += 27;
            writeFilterFixtures(tables);
            summary.ctes += 1;
            summary.trips += 1;
            summary.trips += 12;
            writeBonusFixtures(tables);
            summary.ctes += 4;
            summary.trips += 4;
        }
        const FleetCounts fleet = writeFleet(tables, options, progress);
        summary.ctes += fleet.ctes;
        summary.trips += fleet.trips;
        // Rows still buffered below the batch size are written only here. rowsWritten includes
        // them only after this flush.
        writer->flush();
        summary.rows = writer->rowsWritten();
        writer.reset(); // its statements must be gone before the commit
        if (!db.commit())
            throw DatabaseError(db.lastError().text());
    } catch (...) {
        db.rollback();
        if (sqlite)
            setSqliteLoading(db, false);
        throw;
    }

    report("indices", 0);
    // Indexes are created after the bulk rows, so the inserts do not have to maintain them row by
    // row.
    db::createIndexes(db);
    if (sqlite) {
        setSqliteLoading(db, false);
        // SQLite is analyzed schema by schema; the other engine gets one plain ANALYZE.
        for (const QString &schema : db::schemaNames())
            exec(db, QStringLiteral("ANALYZE %1").arg(schema.toLower()));
    } else {
        exec(db, QStringLiteral("ANALYZE"));
    }
    report("rotinas", 0);
    db::installRoutines(db);
    if (!options.rolePassword.isEmpty()) {
        // The salt follows the seed so the same options give the same rows.
        const QByteArray salt =
            QCryptographicHash::hash(
                QByteArray("korva-demo-").append(QByteArray::number(options.seed)),
                QCryptographicHash::Sha256)
                .left(16);
        // The salt is the first 16 bytes of a SHA-256 digest of a fixed prefix followed by the
        // seed in decimal.
        db::setRolePassword(db, options.rolePassword, salt);
    }
    report("pronto", 1);
    return summary;
}

} // namespace korva::demo
