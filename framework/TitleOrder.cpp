/*
 * Rewrites a statement's line list so that its tail orders by one quoted column, replacing any
 * earlier ORDER BY tail.
 */
#include "framework/TitleOrder.h"

namespace korva {

void applyTitleOrder(QStringList &lines, const QString &fieldName)
{
    qsizetype marker = 0; // 0 doubles as "not found"
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(OrderByMarker))
            marker = i;
    }
    if (marker > 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines << WhereMarker;
    lines << OrderByMarker;
    QString quoted = fieldName;
    // Inner double quotes are doubled, so a name a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    lines << QStringLiteral("ORDER BY \"") + quoted + QLatin1Char('"');
}

} // namespace korva
