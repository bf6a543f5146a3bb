#include "reports/netbilling/DriverStatementFiles.h"

namespace korva::netbilling {

namespace {

constexpr qsizetype maxNameBytes = 255;

bool unsafe(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
}

} // namespace

QString driverNameOnly(const QVariant &code, const QString &nomeMotorista)
{
    const QString prefix = code.toString() + QStringLiteral(" - ");
    return nomeMotorista.startsWith(prefix) ? nomeMotorista.mid(prefix.size()) : nomeMotorista;
}

QString driverStatementFileName(const QVariant &code, const QString &driverName)
{
    const QString codeText = QString::number(code.toLongLong());
    QString name;
    for (const QChar c : driverName.simplified())
        name += unsafe(c) ? QLatin1Char('_') : c;
    name = name.trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);

    const QString suffix = QStringLiteral(".pdf");
    QString file = name.isEmpty() ? codeText : codeText + QStringLiteral(" - ") + name;
    // Cut the name, never the code, by whole characters until it fits.
    while (file.size() > codeText.size() && (file + suffix).toUtf8().size() > maxNameBytes) {
        file.chop(1);
        if (!file.isEmpty() && file.back().isHighSurrogate())
            file.chop(1); // never half a character
    }
    return file.trimmed() + suffix;
}

} // namespace korva::netbilling
