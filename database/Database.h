#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The product database as the ERP sees it: six schemas (KORVA, KORVA_FIS,
// KORVA_VEN, KORVA_FRO, KORVA_FIN, KORVA_RH) on one of two engines, with the
// database's own routines (PKG_KORVA, PKG_ERRO, PERMISSAO_EMPRESA, ...).
//
//  * SQLite: a directory holding one file per schema, attached under the
//    schema name onto a connection whose main database is in memory (and
//    holds DUAL). The routines are C functions registered on each connection
//    by openSqlite(); their session state lives with that connection.
//  * PostgreSQL: one database, one schema per product schema, the routines
//    as SQL functions (installRoutines()), session state in custom settings.
//
// Every function throws korva::DatabaseError with a readable message.
namespace korva::db {

enum class Engine { SQLite, PostgreSQL };

Engine engineOf(const QSqlDatabase &db);

// Whether opening a SQLite folder may create its schema files: only the
// tools that create databases do; everyone else opens a product database
// and must never leave an empty file behind.
enum class SqliteFiles { MustExist, CreateMissing };

// Opens the six schema files of `dir`, attaches them under their schema
// names, creates DUAL in the in-memory main database, registers the
// database routines and makes `user` the session user (what USER returns and
// PERMISSAO_EMPRESA checks). The directory must exist; a missing schema file
// is an error that names it, unless `files` says to create it.
QSqlDatabase openSqlite(const QString &dir, const QString &connectionName, const QString &user,
                        SqliteFiles files = SqliteFiles::MustExist);

// Throws when the connected database lacks any of the product's schemas
// (a PostgreSQL database that was never set up for KORVA), naming them.
void requireProductSchemas(const QSqlDatabase &db);

// Opens a PostgreSQL connection from a libpq keyword/value string
// ("host=... port=... user=... dbname=... password=...") or a
// postgresql:// URI. The password never appears in a message.
QSqlDatabase openPostgres(const QString &conninfo, const QString &connectionName);

// Opens the module's own connection from a BDE-style parameter list
// ("NAME=value" lines, names without regard to case):
//   SERVER NAME  "sqlite:<dir>", or "postgres:<conninfo>", or a bare conninfo
//   USER NAME    the session user (SQLite) / the login role (PostgreSQL)
//   PASSWORD     PostgreSQL only; merged into the conninfo, never logged
// Other lines (the BDE driver's own settings) are ignored.
QSqlDatabase openFromParameters(const QStringList &params, const QString &connectionName);

// Creates every schema, table and index that is missing (both engines);
// existing objects and rows are left alone.
void createSchema(const QSqlDatabase &db);
// Only the tables, or only the indexes: bulk loads create the indexes after
// the rows.
void createTables(QSqlDatabase db);
void createIndexes(QSqlDatabase db);

// Installs (or replaces) the routines on PostgreSQL. On SQLite it does
// nothing: openSqlite() registers them on every connection.
void installRoutines(QSqlDatabase db);

// Stores the salted hash of the password that enables the role KORVA_USER
// (KORVA.PKG_KORVA.HABILITA_ROLE). The password itself is never stored. An
// empty salt takes 16 random bytes.
void setRolePassword(QSqlDatabase db, const QString &password, const QByteArray &salt = {});

// Names of the product schemas, upper case, in creation order.
QStringList schemaNames();
// File of a schema inside a SQLite directory, e.g. "korva_fis.sqlite".
QString sqliteFileName(const QString &schema);

} // namespace korva::db
