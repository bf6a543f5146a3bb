#include "core/SqlLexer.h"

namespace korva {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

// Index just past a run delimited by `quote`, where a doubled quote stands for itself.
qsizetype skipQuoted(const QString &s, qsizetype i, QChar quote)
{
    ++i;
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

} // namespace

QList<SqlToken> tokenizeSql(const QString &s)
{
    QList<SqlToken> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto push = [&](SqlToken::Kind kind, qsizetype end) {
        out.append({kind, s.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < n && s[j].isSpace())
                ++j;
            push(SqlToken::Space, j);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            push(SqlToken::Comment, j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            push(SqlToken::Comment, j < 0 ? n : j + 2);
        } else if (c == QLatin1Char('\'')) {
            push(SqlToken::String, skipQuoted(s, i, c));
        } else if (c == QLatin1Char('"')) {
            push(SqlToken::QuotedIdentifier, skipQuoted(s, i, c));
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            push(SqlToken::Symbol, i + 2); // PostgreSQL cast, never a parameter
        } else if (c == QLatin1Char(':') && (isIdentPart(next)) && next != QLatin1Char('$') &&
                   next != QLatin1Char('#')) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
                ++j;
            push(SqlToken::Parameter, j);
        } else if (isIdentStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(s[j]))
                ++j;
            push(SqlToken::Identifier, j);
        } else if (c.isDigit()) {
            qsizetype j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.')))
                ++j;
            push(SqlToken::Number, j);
        } else {
            push(SqlToken::Symbol, i + 1);
        }
    }
    return out;
}

QString joinTokens(const QList<SqlToken> &tokens)
{
    QString out;
    for (const SqlToken &t : tokens)
        out += t.text;
    return out;
}

} // namespace korva
