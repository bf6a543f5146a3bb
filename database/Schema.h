#pragma once

#include "database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

// The one description of the product's tables. The DDL of both engines is
// generated from it, so the two can never drift apart.
namespace korva::db {

enum class ColumnType {
    Id,        // surrogate keys and links: bigint / INTEGER
    Code,      // codes, numbers, small flags: integer / INTEGER
    Text,      // varchar(length) / TEXT
    LongText,  // text / TEXT
    Date,      // calendar date: date / ISO text 'YYYY-MM-DD'
    Timestamp, // date and time: timestamp(0) / ISO text 'YYYY-MM-DD HH:MM:SS'
    Money,     // numeric(15,2) / REAL
    Weight,    // numeric(15,3) / REAL
    Percent,   // numeric(9,4) / REAL
    Number,    // numeric / REAL
    Blob,      // bytea / BLOB
};

struct ColumnDef
{
    QString name;
    ColumnType type;
    int length = 0; // Text only
    bool notNull = false;
};

struct IndexDef
{
    QString name;
    QStringList columns;
};

struct TableDef
{
    QString schema; // upper case, e.g. KORVA_FIS
    QString name;   // as the system spells it (CTE, korva_session)
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;

    QString qualifiedName() const { return schema + QLatin1Char('.') + name; }
    const ColumnDef *column(const QString &name) const;
};

const QList<TableDef> &productTables();
const TableDef *findTable(const QString &schema, const QString &name);

// DDL statements for one engine, in order.
QStringList schemaDdl(Engine engine);
QStringList tableDdl(Engine engine);
QStringList indexDdl(Engine engine);
// The session-owned view KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (after the tables).
QStringList sessionViewDdl(Engine engine);
// KORVA.KORVA_SESSION, the hand-over rows of each connection (after the tables).
QStringList handOverDdl(Engine engine);

} // namespace korva::db
