#pragma once

#include "core/FieldType.h"
#include "core/PostgresRows.h"
#include "core/PostgresSettingsScope.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace korva {

class PostgresCursor;
class Query;

// One column of the current row. Cheap to copy; valid while its query is open.
class Field
{
public:
    Field() = default;
    Field(const Query *query, int index) : m_query(query), m_index(index) {}

    bool isValid() const { return m_query != nullptr; }
    int index() const { return m_index; }
    QString name() const;
    // The column title as the product's database names it (see
    // columnLabels()): the same on every engine, where name() is the
    // engine's own (PostgreSQL folds unquoted names to lower case), which
    // statements that refer to the column must use.
    QString displayLabel() const;
    QMetaType::Type dataType() const;
    // The column's type: the one the statement declares for it (see
    // Query::setColumnTypes), else the engine's; on SQLite, where dates are
    // text, an undeclared column's type is refined by the value's class (a
    // date-shaped text is a Date, an expression's column takes its values'
    // class; a null keeps the class of the column's last value).
    FieldType fieldType() const;

    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    qint64 asInteger() const;
    double asDouble() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

private:
    const Query *m_query = nullptr;
    int m_index = -1;
};

// The module's query object. It keeps its statement as a list of lines (the
// search dialogs edit lines), takes named parameters that may occur several
// times (":name"; bound by position so both engines behave alike), refuses to
// run with a parameter left unbound, and runs the statement through the SQL
// dialect of its connection. Rows are read forward: open() puts the cursor on
// the first row, next() moves on, eof() tells when the rows are exhausted.
// They stream on both engines: SQLite steps through its statement, and on
// PostgreSQL a server-side cursor (PostgresCursor) hands them over in chunks,
// so memory does not grow with the result and the connection stays free for
// other statements between two chunks.
class Query
{
    Q_DECLARE_TR_FUNCTIONS(korva::Query)

public:
    explicit Query(QString databaseName = QStringLiteral("Data_Base"));
    // Runs on an explicit connection instead of a named database component.
    explicit Query(const QSqlDatabase &connection);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // --- statement
    const QStringList &sql() const { return m_lines; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text);
    void addSql(const QString &line);
    // Edits the lines in place; the query is closed first.
    void editSql(const std::function<void(QStringList &)> &edit);
    QString sqlText() const { return m_lines.join(QLatin1Char('\n')); }

    // --- parameters
    QStringList paramNames() const; // in order of first occurrence
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name); }
    void clearParams() { m_params.clear(); }

    // --- column types
    // Declares the types of result columns by name (any case). A declared
    // column has that type on both engines and in every row, whatever its
    // values: SQLite cannot type the column of an expression and keeps dates
    // as text. Statements whose rows are exported declare every column.
    void setColumnTypes(const ColumnTypes &types);

    // --- engine settings
    // PostgreSQL run-time settings in force while open() runs the statement
    // (the planner's choices are made then), restored right after; SQLite
    // ignores them.
    void setPostgresSettings(PostgresSettingsScope::Settings settings)
    {
        m_postgresSettings = std::move(settings);
    }
    const PostgresSettingsScope::Settings &postgresSettings() const { return m_postgresSettings; }

    // --- running
    void open();
    void close();
    // Runs a statement (or a BEGIN ... END block) that returns no rows.
    void execSql();
    bool isActive() const { return m_active; }

    // --- cursor
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_active && m_empty; }
    void first();
    void next();
    int recordNumber() const { return m_recordNumber; } // 1-based; 0 when empty

    // Called after open() and after every cursor move that lands on a row.
    void setAfterScroll(std::function<void(Query &)> handler)
    {
        m_afterScroll = std::move(handler);
    }

    // --- fields of the current row
    int fieldCount() const { return m_record.count(); }
    Field field(int index) const { return Field(this, index); }
    Field fieldByName(const QString &name) const; // throws when missing
    Field findField(const QString &name) const;   // invalid Field when missing
    QStringList fieldNames() const;

    QSqlDatabase database() const;

private:
    friend class Field;
    QVariant rawValue(int index) const;
    struct BoundStatement
    {
        QString text;
        QVariantList values;
    };
    // The statement with its named parameters turned into positional ones:
    // "?" for Qt's drivers, "$1", "$2", ... for a PostgreSQL cursor.
    BoundStatement bound(const QString &statement, bool numbered) const;
    void prepareAndExec(QSqlQuery &q, const QString &statement);
    bool nextRow();
    void attach();
    void detach();
    void fireAfterScroll();

    QString m_databaseName;
    QSqlDatabase m_explicitConnection;
    QStringList m_lines;
    QHash<QString, QVariant> m_params;
    PostgresSettingsScope::Settings m_postgresSettings;
    std::unique_ptr<PostgresCursor> m_cursor; // PostgreSQL: where the chunks come from
    PostgresRows m_chunk;                     // PostgreSQL: the rows at hand
    int m_chunkRow = -1;                      // the current row in m_chunk
    std::unique_ptr<QSqlQuery> m_query;       // SQLite: the statement stepping through its rows
    QSqlRecord m_record;
    QHash<QString, int> m_fieldIndex; // upper-case name -> index
    ColumnTypes m_columnTypes;        // upper-case name -> type
    QStringList m_labels;
    std::vector<FieldType> m_declaredTypes;
    std::vector<bool> m_typeFixed;              // declared by the statement: never refined
    mutable std::vector<FieldType> m_seenTypes; // SQLite: class of each column's last value
    bool m_active = false;
    bool m_eof = true;
    bool m_empty = true;
    bool m_attached = false;
    bool m_sqlite = true;
    int m_recordNumber = 0;
    std::function<void(Query &)> m_afterScroll;
};

} // namespace korva
