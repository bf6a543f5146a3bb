#include "host/Conninfo.h"

#include <QRegularExpression>

namespace korva::host {

QString conninfoWithoutPassword(const QString &conninfo)
{
    // key=value pairs; a value may be single-quoted with backslash escapes.
    static const QRegularExpression password(
        QStringLiteral(R"((^|\s)password\s*=\s*('([^'\\]|\\.)*'|\S*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = conninfo;
    out.replace(password, QStringLiteral("\\1"));
    return out.simplified();
}

} // namespace korva::host
