#include "core/StatementMarkers.h"

namespace korva {

QString quoteIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

int lastLineContaining(const QStringList &lines, const QString &text)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(text))
            return static_cast<int>(i);
    }
    return 0;
}

void replaceOrder(QStringList &lines, const QString &fieldName)
{
    const int marker = lastLineContaining(lines, OrderByMarker);
    if (marker > 0)
        lines.resize(marker);
    else
        lines << WhereMarker;
    lines << OrderByMarker << QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName);
}

} // namespace korva
