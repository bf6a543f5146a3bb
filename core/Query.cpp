/*
 * Implements the module's Query and its Field accessors over both engines. open() resolves the
 * connection, translates the text through the connection's SQL dialect and binds named parameters
 * by position. On SQLite it then steps a forward-only QSqlQuery; on PostgreSQL it pulls chunks
 * from a PostgresCursor into m_chunk, and nextRow() and rawValue() hide that difference from the
 * rest of the class. A Field holds only its query and a column index, so every accessor reads the
 * row the query currently stands on. open() fills the per-column tables (name index, declared and
 * seen types, labels) that fieldType() and findField() use, and close() clears them together,
 * which is why each edit of the statement closes the query first.
 */
#include "core/Query.h"

#include "core/ColumnLabels.h"
#include "core/DatabaseComponent.h"
#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "core/PostgresCursor.h"
#include "core/SqlDialect.h"
#include "core/SqlLexer.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlField>

#include <cmath>

namespace korva {

namespace {

// Dates live in SQLite as ISO text; give them back as dates so both engines
// hand the module the same kinds of values.
QVariant normaliseSqliteValue(const QVariant &v)
{
    // Only text can be a stored date; every other value passes through unchanged.
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString s = v.toString();
    auto digitsAt = [&s](std::initializer_list<int> positions) {
        for (int p : positions) {
            if (!s[p].isDigit())
                return false;
        }
        return true;
    };
    // The shape is checked before parsing, so ordinary text is not parsed at all; a date-shaped
    // text with an impossible calendar value (month 13, say) fails QDate parsing and stays text.
    if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') &&
        digitsAt({0, 1, 2, 3, 5, 6, 8, 9})) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        return d.isValid() ? QVariant(d) : v;
    }
    // Only the exact "yyyy-MM-dd hh:mm:ss" form matches: a 'T' separator or fractional seconds
    // change the length or position 10, and the text stays a string.
    if (s.size() == 19 && s[4] == QLatin1Char('-') && s[10] == QLatin1Char(' ') &&
        s[13] == QLatin1Char(':') && digitsAt({0, 1, 2, 3, 11, 12, 14, 15, 17, 18})) {
        const QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return dt.isValid() ? QVariant(dt) : v;
    }
    return v;
}

// Codes typed into numeric boxes arrive as doubles. A whole number goes to
// the database as an integer: a double's text form turns 100000 into
// "1e+05", which an integer column refuses.
QVariant wholeNumberOrSelf(const QVariant &v)
{
    // Up to 2^53 every whole double is exact, so the cast keeps the value: 100000.0 becomes
    // qlonglong 100000, while 2.5, NaN, infinities and larger magnitudes stay doubles.
    constexpr double kExactLimit = 9007199254740992.0; // 2^53
    const double d = v.toDouble();
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= kExactLimit)
        return QVariant(static_cast<qlonglong>(d));
    return v;
}

// Null values pass unchanged. A QDate becomes ISO text on SQLite, the same form
// normaliseSqliteValue reads back, while PostgreSQL receives the QDate itself; a QDateTime becomes
// seconds-precision text without a zone on both engines.
QVariant bindValue(const QVariant &v, bool sqlite)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return wholeNumberOrSelf(v);
    case QMetaType::QDate:
        return sqlite ? QVariant(v.toDate().toString(Qt::ISODate)) : v;
    case QMetaType::QDateTime:
        return QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    default:
        return v;
    }
}

// A statement a cursor can be declared for: a query, not a command.
bool returnsRows(const QString &statement)
{
    // Only the first significant token decides, so leading comments and whitespace are skipped;
    // '(' admits a parenthesised query, and an empty statement returns false.
    for (const SqlToken &t : tokenizeSql(statement)) {
        if (!t.isSignificant())
            continue;
        return t.isSymbol('(') || t.isKeyword("SELECT") || t.isKeyword("WITH") ||
               t.isKeyword("VALUES") || t.isKeyword("TABLE");
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- Field

QString Field::name() const
{
    return m_query->m_record.fieldName(m_index);
}

QString Field::displayLabel() const
{
    return m_query->m_labels.value(m_index);
}

// A non-null value reports its own type; a null or missing value falls back to the type the record
// declares for the column.
QMetaType::Type Field::dataType() const
{
    const QVariant v = value();
    if (v.isValid() && !v.isNull())
        return static_cast<QMetaType::Type>(v.typeId());
    return static_cast<QMetaType::Type>(m_query->m_record.field(m_index).metaType().id());
}

FieldType Field::fieldType() const
{
    // Returned unchanged on PostgreSQL, when setColumnTypes fixed the column, or when the engine
    // gave anything other than String or Unknown; only the remaining SQLite columns are refined
    // below.
    const FieldType declared = m_query->m_declaredTypes.at(m_index);
    if (!m_query->m_sqlite || m_query->m_typeFixed.at(m_index) ||
        (declared != FieldType::String && declared != FieldType::Unknown))
        return declared;
    // m_seenTypes outlives the row: if an expression column held an integer in row 1 and is null
    // in row 2, current is Unknown, seen stays Integer, and Integer is returned.
    FieldType &seen = m_query->m_seenTypes.at(m_index);
    FieldType current = valueFieldType(value());
    // A declared text column (TEXT, SMALLINT, BIGINT, ...) stays text unless
    // it holds dates; a column of an expression takes its values' class.
    if (declared == FieldType::String && current != FieldType::Date &&
        current != FieldType::DateTime && current != FieldType::Unknown)
        current = FieldType::String;
    if (current != FieldType::Unknown)
        seen = current;
    return seen == FieldType::Unknown ? declared : seen;
}

QVariant Field::value() const
{
    return m_query->rawValue(m_index);
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    // A null reads as an empty string, even when the column is numeric.
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        // Whole numbers read as text without a decimal part ("5", not "5.0").
        // Only within qint64's range: converting a larger figure is undefined.
        const double d = v.toDouble();
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (d >= -limit && d < limit && d == std::trunc(d))
            return QString::number(static_cast<qint64>(d));
    }
    return v.toString();
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    // Doubles and numeric text are rounded rather than truncated: 2.6 or "2.6" gives 3; other
    // types use toLongLong's own conversion.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::QString)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

double Field::asDouble() const
{
    return value().toDouble();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    return v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A plain date becomes a date-time at the start of that day.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString)
        return QDateTime::fromString(v.toString(), Qt::ISODate);
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

// ---------------------------------------------------------------- Query

Query::Query(QString databaseName) : m_databaseName(std::move(databaseName)) {}

Query::Query(const QSqlDatabase &connection) : m_explicitConnection(connection) {}

Query::~Query()
{
    close();
}

// Closing first drops any rows that belong to the previous text.
void Query::setSql(const QStringList &lines)
{
    close();
    m_lines = lines;
}

void Query::setSql(const QString &text)
{
    // Splitting at newlines lets sqlText() join the lines back into the same text.
    setSql(text.split(QLatin1Char('\n')));
}

void Query::addSql(const QString &line)
{
    close();
    m_lines << line;
}

void Query::editSql(const std::function<void(QStringList &)> &edit)
{
    close();
    edit(m_lines);
}

QStringList Query::paramNames() const
{
    QStringList names;
    for (const SqlToken &t : tokenizeSql(sqlText())) {
        // Names are compared case-insensitively, and the first spelling seen is the one listed.
        if (t.kind == SqlToken::Parameter &&
            !names.contains(t.parameterName(), Qt::CaseInsensitive))
            names << t.parameterName();
    }
    return names;
}

void Query::setColumnTypes(const ColumnTypes &types)
{
    close();
    // Keys are stored upper-cased to match the m_fieldIndex keys built in open(); the types only
    // take effect at the next open().
    m_columnTypes.clear();
    for (auto it = types.begin(); it != types.end(); ++it)
        m_columnTypes.insert(it.key().toUpper(), it.value());
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Does not close: values are read when the statement is bound, so the change applies from the
    // next open() or execSql().
    m_params.insert(name.toUpper(), value);
}

QSqlDatabase Query::database() const
{
    // The lookup order is: explicit connection, the named component's connection, then a Qt
    // connection of that name, which must already be open because it is fetched without opening.
    if (m_explicitConnection.isValid())
        return m_explicitConnection;
    if (DatabaseComponent *component = DatabaseComponent::byName(m_databaseName))
        return component->connection();
    QSqlDatabase db = QSqlDatabase::database(m_databaseName, false);
    if (!db.isValid() || !db.isOpen())
        throw DatabaseError(tr("Banco de dados \"%1\" não encontrado.").arg(m_databaseName));
    return db;
}

Query::BoundStatement Query::bound(const QString &statement, bool numbered) const
{
    // Named parameters become positional ones, so a name may repeat and no
    // driver's own placeholder emulation is involved.
    BoundStatement b;
    // Each occurrence gets its own placeholder and its own copy of the value: "a = :id OR b = :id"
    // becomes "a = $1 OR b = $2" with values [id, id].
    for (const SqlToken &t : tokenizeSql(statement)) {
        if (t.kind == SqlToken::Comment) {
            // Qt's own placeholder scan does not know comments: a doubled
            // colon is left alone by it and changes nothing for the engine.
            b.text += QString(t.text).replace(QLatin1Char(':'), QStringLiteral("::"));
            continue;
        }
        if (t.kind != SqlToken::Parameter) {
            b.text += t.text;
            continue;
        }
        const auto it = m_params.constFind(t.parameterName().toUpper());
        // An unbound name throws before anything reaches the engine.
        if (it == m_params.constEnd())
            throw DatabaseError(tr("Parâmetro \"%1\" sem valor.").arg(t.parameterName()));
        b.values << bindValue(*it, m_sqlite);
        b.text +=
            numbered ? QLatin1Char('$') + QString::number(b.values.size()) : QStringLiteral("?");
    }
    return b;
}

void Query::prepareAndExec(QSqlQuery &q, const QString &statement)
{
    const BoundStatement b = bound(statement, false);
    // This path uses "?" placeholders bound by index; a prepare or execution error is raised
    // through throwStatementError with the connection.
    if (!q.prepare(b.text))
        throwStatementError(database(), q.lastError());
    for (int i = 0; i < b.values.size(); ++i)
        q.bindValue(i, b.values.at(i));
    if (!q.exec())
        throwStatementError(database(), q.lastError());
}

namespace {
std::function<void(const QString &)> &openObserver()
{
    // A function-local static: one observer shared by every Query in the process, empty until
    // setQueryOpenObserver sets it.
    static std::function<void(const QString &)> observer;
    return observer;
}
} // namespace

void setQueryOpenObserver(std::function<void(const QString &statement)> observer)
{
    openObserver() = std::move(observer);
}

void Query::open()
{
    close();
    // The observer receives the untranslated text before the connection is resolved, so it is
    // called even when open() then fails.
    if (openObserver())
        openObserver()(sqlText());
    QSqlDatabase db = database();
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    m_sqlite = dialect.engine() == SqlDialect::Engine::SQLite;
    const QStringList statements = dialect.translate(sqlText());
    // translate() may split a block into several statements, and a block has no single row source.
    if (statements.size() != 1)
        throw DatabaseError(tr("Um bloco de comandos não retorna linhas."));

    if (m_sqlite) {
        // SQLite keeps several statements running on one connection.
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        prepareAndExec(*q, statements.first());
        // isSelect() is only known after execution, so a command that returns no rows has already
        // run when it is refused here.
        if (!q->isSelect())
            throw DatabaseError(tr("O comando não retorna linhas."));
        m_record = q->record();
        m_query = std::move(q);
    } else {
        // On PostgreSQL the check is made from the first keyword, before anything is sent.
        if (!returnsRows(statements.first()))
            throw DatabaseError(tr("O comando não retorna linhas."));
        const BoundStatement b = bound(statements.first(), true);
        auto cursor = std::make_unique<PostgresCursor>(db, b.text, b.values, m_postgresSettings);
        // The first chunk is fetched at once so its record supplies the column names and types;
        // m_chunkRow is set to -1 so the first nextRow() lands on row 0.
        m_chunk = cursor->fetch();
        m_chunkRow = -1;
        m_record = m_chunk.record();
        m_cursor = std::move(cursor);
    }

    m_fieldIndex.clear();
    m_declaredTypes.clear();
    m_typeFixed.clear();
    for (int i = 0; i < m_record.count(); ++i) {
        const QString key = m_record.fieldName(i).toUpper();
        // When two columns share a name, the first one wins for findField(); later ones are
        // reachable only through field(index).
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, i);
        const auto declared = m_columnTypes.constFind(key);
        const bool fixed = declared != m_columnTypes.constEnd();
        // Undeclared columns take the type derived from the engine's field description.
        m_declaredTypes.push_back(fixed ? *declared
                                        : declaredFieldType(m_record.field(i), !m_sqlite));
        m_typeFixed.push_back(fixed);
    }
    m_labels = columnLabels(sqlText(), fieldNames());
    // Seen types restart on every open, so refinement never carries over from an earlier result.
    m_seenTypes.assign(m_declaredTypes.size(), FieldType::Unknown);
    // m_active must be set before the first nextRow() and fireAfterScroll(), because rawValue()
    // returns nothing while the query is inactive.
    m_active = true;
    attach();
    m_eof = !nextRow();
    m_empty = m_eof;
    m_recordNumber = m_eof ? 0 : 1;
    if (!m_eof)
        fireAfterScroll();
}

bool Query::nextRow()
{
    if (m_sqlite)
        return m_query && m_query->next();
    // With chunks of 3 rows, indexes 0, 1 and 2 are served; the next increment reaches 3, a new
    // chunk is fetched, and reading resumes at its row 0. An empty chunk ends the rows.
    if (++m_chunkRow < m_chunk.size())
        return true;
    if (!m_cursor || !m_cursor->isOpen())
        return false;
    m_chunk = m_cursor->fetch();
    m_chunkRow = 0;
    return m_chunk.size() > 0;
}

void Query::close()
{
    // The early return makes repeated calls from setters and the destructor cheap.
    if (!m_active && !m_query && !m_cursor)
        return;
    m_query.reset();
    m_cursor.reset();
    // Assigning an empty PostgresRows releases the held result.
    m_chunk = PostgresRows();
    m_chunkRow = -1;
    m_record = QSqlRecord();
    m_fieldIndex.clear();
    m_labels.clear();
    m_declaredTypes.clear();
    m_typeFixed.clear();
    m_seenTypes.clear();
    m_active = false;
    m_eof = true;
    m_empty = true;
    m_recordNumber = 0;
    detach();
}

void Query::execSql()
{
    close();
    QSqlDatabase db = database();
    const SqlDialect dialect = SqlDialect::forDatabase(db);
    m_sqlite = dialect.engine() == SqlDialect::Engine::SQLite;
    // Statements run in order; a failing one throws, and those before it have already run.
    for (const QString &statement : dialect.translate(sqlText())) {
        if (!m_sqlite) {
            // An unnamed statement: one round trip.
            const BoundStatement b = bound(statement, true);
            postgresExec(db, b.text, b.values);
            continue;
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        prepareAndExec(q, statement);
    }
}

void Query::first()
{
    if (!m_active)
        return;
    // Already on the first row: nothing to do. Otherwise the statement is re-executed, with the
    // current parameter values and data.
    if (m_recordNumber == 1)
        return;
    open(); // forward-only: start over
}

void Query::next()
{
    // Does nothing at eof or when inactive.
    if (!m_active || m_eof)
        return;
    try {
        m_eof = !nextRow();
    } catch (const DatabaseError &) {
        close(); // the rows cannot go on; nothing of them stays open
        throw;
    }
    // recordNumber counts only rows landed on, so at eof it keeps the number of the last row.
    if (!m_eof) {
        ++m_recordNumber;
        fireAfterScroll();
    }
}

Field Query::fieldByName(const QString &name) const
{
    Field f = findField(name);
    if (!f.isValid())
        throw DatabaseError(tr("Campo \"%1\" não encontrado.").arg(name));
    return f;
}

Field Query::findField(const QString &name) const
{
    const auto it = m_fieldIndex.constFind(name.toUpper());
    return it == m_fieldIndex.constEnd() ? Field() : Field(this, *it);
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_record.count(); ++i)
        names << m_record.fieldName(i);
    return names;
}

QVariant Query::rawValue(int index) const
{
    if (!m_active || m_eof)
        return {};
    // PostgreSQL values are already converted by PostgresRows; SQLite values are normalised again
    // on every read.
    if (!m_sqlite)
        return m_chunk.value(m_chunkRow, index);
    return m_query ? normaliseSqliteValue(m_query->value(index)) : QVariant();
}

void Query::attach()
{
    // Only queries bound to a named component register, and m_attached prevents registering twice.
    if (m_explicitConnection.isValid() || m_attached)
        return;
    if (DatabaseComponent *component = DatabaseComponent::byName(m_databaseName)) {
        component->registerDataset(this);
        m_attached = true;
    }
}

void Query::detach()
{
    if (!m_attached)
        return;
    if (DatabaseComponent *component = DatabaseComponent::byName(m_databaseName))
        component->unregisterDataset(this);
    // The flag is cleared even when the component can no longer be found.
    m_attached = false;
}

void Query::fireAfterScroll()
{
    if (m_afterScroll)
        m_afterScroll(*this);
}

} // namespace korva
