/*
 * Turns the host's hand-over rows into a parameter text and then deletes them. The select and the
 * delete share one prefix condition, so the delete removes the same rows the select read.
 */
#include "module/SessionHandOver.h"

#include "core/Query.h"

#include <QStringList>

namespace korva {

namespace {
// A case-sensitive prefix test: the hand-over names begin with exactly these
// five characters on every engine (SQLite's LIKE would ignore case).
const char *const kPrefixCondition = "SUBSTR(name, 1, 5) = '*BDE*'";
} // namespace

QString LeParametrosSessao()
{
    const QString marker = QStringLiteral("*BDE*");
    QString text;
    {
        Query q;
        q.setSql(QStringLiteral("select * from korva.korva_session where %1 order by n_value")
                     .arg(QLatin1String(kPrefixCondition)));
        q.open();
        const Field name = q.fieldByName(QStringLiteral("name"));
        const Field value = q.fieldByName(QStringLiteral("c_value"));
        for (; !q.eof(); q.next()) {
            QString line = name.asString();
            // Every occurrence of the marker is removed. A row named "*BDE*LANGUAGE" with c_value
            // "2" gives the line "LANGUAGE=2" followed by CR LF.
            line.remove(marker, Qt::CaseSensitive);
            text += line + QLatin1Char('=') + value.asString() + QStringLiteral("\r\n");
        }
    }
    Query del;
    del.setSql(QStringLiteral("delete from korva.korva_session where %1")
                   .arg(QLatin1String(kPrefixCondition)));
    del.execSql();
    return text;
}

QStringList parameterLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The CR LF that ends the text leaves an empty last piece, which is dropped; an empty text
    // gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace korva
