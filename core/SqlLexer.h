#pragma once

#include <QList>
#include <QString>

namespace korva {

// Splits SQL text into tokens without losing a character: joining the texts
// of all tokens gives the input back. Strings, quoted identifiers and
// comments are single tokens, so nothing inside them is ever taken for a
// parameter, a name or a statement separator.
struct SqlToken
{
    enum Kind { Space, Comment, String, QuotedIdentifier, Identifier, Number, Parameter, Symbol };
    Kind kind;
    QString text;

    bool isSignificant() const { return kind != Space && kind != Comment; }
    bool isKeyword(const char *word) const
    {
        return kind == Identifier && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(char c) const
    {
        return kind == Symbol && text.size() == 1 && text[0] == QLatin1Char(c);
    }
    // Name of a Parameter token, without the colon.
    QString parameterName() const { return text.mid(1); }
};

QList<SqlToken> tokenizeSql(const QString &sql);
QString joinTokens(const QList<SqlToken> &tokens);

} // namespace korva
