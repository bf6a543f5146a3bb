#include "reports/netbilling/DriverStatementFiles.h"

namespace korva::netbilling {

namespace {

constexpr qsizetype maxNameBytes = 255;

// Control characters (a newline, a tab) and the invisible marks that turn
// the order of the text around (bidirectional controls), which make a name
// on screen read other than it is; and what a file system refuses.
bool unsafe(QChar c)
{
    const char16_t u = c.unicode();
    const bool bidiControl = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
                             u == 0x200E || u == 0x200F || u == 0x061C;
    return c.category() == QChar::Other_Control || bidiControl ||
           QStringLiteral("/\\:*?\"<>|").contains(c);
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
    for (const QChar c : driverName)
        name += unsafe(c) ? QLatin1Char('_') : c;
    name = name.simplified();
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
