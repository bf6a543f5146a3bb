/*
 * Works out result column titles by collecting every double-quoted identifier of the statement,
 * unquoted, into a set. Each engine-given name found in that set keeps its spelling; any other is
 * upper-cased.
 */
#include "core/ColumnLabels.h"

#include "core/SqlLexer.h"

#include <QSet>

namespace korva {

namespace {

QSet<QString> quotedNames(const QString &statement)
{
    QSet<QString> names;
    for (const SqlToken &t : tokenizeSql(statement)) {
        if (t.kind != SqlToken::QuotedIdentifier || t.text.size() < 2)
            continue;
        // Strips the outer quotes and turns each doubled quote into one, so "a""b" becomes a"b.
        // Tokens shorter than two characters are skipped.
        names.insert(
            t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\"")));
    }
    return names;
}

} // namespace

QStringList columnLabels(const QString &statement, const QStringList &engineNames)
{
    const QSet<QString> quoted = quotedNames(statement);
    QStringList labels;
    labels.reserve(engineNames.size());
    for (const QString &name : engineNames)
        labels << (quoted.contains(name) ? name : name.toUpper());
    return labels;
}

} // namespace korva
