#include "core/SqlDialect.h"

#include "core/SqlLexer.h"

#include <QSqlDriver>

namespace korva {

namespace {

using Tokens = QList<SqlToken>;

qsizetype nextSignificant(const Tokens &t, qsizetype i)
{
    while (i < t.size() && !t[i].isSignificant())
        ++i;
    return i;
}

bool precedesTableName(const SqlToken &t)
{
    static const char *const keywords[] = {"INTO", "FROM", "JOIN", "UPDATE", "TABLE"};
    for (const char *k : keywords) {
        if (t.isKeyword(k))
            return true;
    }
    return false;
}

// KORVA.KORVA_SESSION, the host's hand-over rows. They belong to the
// connection that wrote them: on SQLite they live in the connection's own
// in-memory main database (openSqlite creates the table there), which also
// takes them when the product files are read-only; PostgreSQL keeps them in
// the session's temporary schema behind a view of that name.
bool isHandOverTable(const QStringList &parts)
{
    return parts.size() == 2 &&
           parts[0].compare(QLatin1String("korva"), Qt::CaseInsensitive) == 0 &&
           parts[1].compare(QLatin1String("korva_session"), Qt::CaseInsensitive) == 0;
}

// Splits the body of BEGIN ... END; into its statements (top-level ';').
QStringList splitBlock(const Tokens &tokens, qsizetype begin, qsizetype end)
{
    QStringList out;
    QString current;
    for (qsizetype i = begin; i < end; ++i) {
        if (tokens[i].isSymbol(';')) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        } else {
            current += tokens[i].text;
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// "BEGIN ... END;" with nothing significant after the final END.
bool blockBounds(const Tokens &tokens, qsizetype *bodyBegin, qsizetype *bodyEnd)
{
    const qsizetype first = nextSignificant(tokens, 0);
    if (first >= tokens.size() || !tokens[first].isKeyword("BEGIN"))
        return false;
    qsizetype last = tokens.size() - 1;
    while (last >= 0 && (!tokens[last].isSignificant() || tokens[last].isSymbol(';')))
        --last;
    if (last <= first || !tokens[last].isKeyword("END"))
        return false;
    *bodyBegin = first + 1;
    *bodyEnd = last;
    return true;
}

// "DELETE FROM KORVA.KORVA_SESSION [WHERE ...]" as PostgreSQL runs it (the
// seam's one rewrite on that engine besides routines, SYSDATE and blocks): a
// query that hands each row it finds to korva.korva_session_apaga(), which
// removes it from where the session keeps it (a setting of the session, or
// the temporary table a host's own INSERT made). A query runs on a read-only
// connection, a hot standby among them, where no DELETE may run.
QString postgresHandOverDelete(const QString &sql)
{
    const Tokens t = tokenizeSql(sql);
    const qsizetype del = nextSignificant(t, 0);
    const qsizetype from = nextSignificant(t, del + 1);
    if (from >= t.size() || !t[del].isKeyword("DELETE") || !t[from].isKeyword("FROM"))
        return {};
    const qsizetype schema = nextSignificant(t, from + 1);
    if (schema + 2 >= t.size() || !t[schema + 1].isSymbol('.') ||
        !isHandOverTable({t[schema].text, t[schema + 2].text}))
        return {};
    return QStringLiteral("SELECT korva.korva_session_apaga(name, c_value, n_value) FROM "
                          "korva.korva_session") +
           joinTokens(t.mid(schema + 3));
}

} // namespace

SqlDialect SqlDialect::forDatabase(const QSqlDatabase &db)
{
    return SqlDialect(db.driverName().startsWith(QLatin1String("QPSQL")) ? Engine::PostgreSQL
                                                                         : Engine::SQLite);
}

QString SqlDialect::routineName(const QStringList &parts) const
{
    QStringList lower;
    for (const QString &p : parts)
        lower << p.toLower();
    if (m_engine == Engine::SQLite)
        return lower.join(QLatin1Char('_'));
    if (lower.size() <= 2)
        return lower.join(QLatin1Char('.'));
    return lower.first() + QLatin1Char('.') + lower.mid(1).join(QLatin1Char('_'));
}

QStringList SqlDialect::translate(const QString &sql) const
{
    const Tokens tokens = tokenizeSql(sql);
    qsizetype bodyBegin = 0;
    qsizetype bodyEnd = 0;
    if (!blockBounds(tokens, &bodyBegin, &bodyEnd)) {
        if (m_engine == Engine::PostgreSQL) {
            const QString handOver = postgresHandOverDelete(sql);
            if (!handOver.isEmpty())
                return {translateStatement(handOver)};
        }
        return {translateStatement(sql)};
    }

    QStringList out;
    for (const QString &stmt : splitBlock(tokens, bodyBegin, bodyEnd)) {
        const Tokens st = tokenizeSql(stmt);
        const qsizetype head = nextSignificant(st, 0);
        if (head < st.size() && st[head].isKeyword("DELETE")) {
            const qsizetype after = nextSignificant(st, head + 1);
            QString s = stmt;
            if (after < st.size() && !st[after].isKeyword("FROM"))
                s = QStringLiteral("DELETE FROM ") + joinTokens(st.mid(after));
            out << translateStatement(s);
        } else if (head < st.size() && st[head].kind == SqlToken::Identifier &&
                   !st[head].isKeyword("SELECT") && !st[head].isKeyword("UPDATE") &&
                   !st[head].isKeyword("INSERT")) {
            // A procedure call: every routine returns a value (or void) in both engines.
            QString call = stmt;
            if (!call.contains(QLatin1Char('(')))
                call += QStringLiteral("()");
            out << translateStatement(QStringLiteral("SELECT ") + call);
        } else {
            out << translateStatement(stmt);
        }
    }
    return out;
}

QString SqlDialect::translateStatement(const QString &sql) const
{
    const Tokens tokens = tokenizeSql(sql);
    QString out;
    const SqlToken *previous = nullptr; // last significant token already emitted
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        if (t.kind != SqlToken::Identifier || (previous && previous->isSymbol('.'))) {
            out += t.text;
            if (t.isSignificant())
                previous = &t;
            continue;
        }
        // Gather a dotted name chain a.b.c (no blanks inside, as written in the statements).
        QStringList parts{t.text};
        qsizetype j = i + 1;
        while (j + 1 < tokens.size() && tokens[j].isSymbol('.') &&
               tokens[j + 1].kind == SqlToken::Identifier) {
            parts << tokens[j + 1].text;
            j += 2;
        }
        const qsizetype after = nextSignificant(tokens, j);
        const bool called = after < tokens.size() && tokens[after].isSymbol('(');
        const bool tableContext = previous && precedesTableName(*previous);

        if (parts.size() == 1 && t.isKeyword("SYSDATE") && !called) {
            out += m_engine == Engine::SQLite ? QStringLiteral("korva_sysdate()")
                                              : QStringLiteral("korva.sysdate()");
        } else if (parts.size() == 1 && t.isKeyword("USER") && !called &&
                   m_engine == Engine::SQLite) {
            out += QStringLiteral("korva_user()");
        } else if (m_engine == Engine::SQLite && tableContext && isHandOverTable(parts)) {
            out += QStringLiteral("main.korva_session");
        } else if (!tableContext && (parts.size() >= 3 || (parts.size() == 2 && called))) {
            out += routineName(parts);
            if (!called)
                out += QStringLiteral("()");
        } else {
            out += joinTokens(tokens.mid(i, j - i));
        }
        previous = &tokens[j - 1];
        i = j - 1;
    }
    return out;
}

} // namespace korva
