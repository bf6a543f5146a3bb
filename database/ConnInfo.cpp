#include "database/ConnInfo.h"

#include "core/Errors.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace korva::db {

namespace {

QString quote(const QString &value)
{
    if (!value.isEmpty() && !value.contains(QRegularExpression(QStringLiteral("[\\s'\\\\]"))))
        return value;
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

[[noreturn]] void malformed(const QString &why)
{
    throw DatabaseError(QStringLiteral("Parâmetros de conexão PostgreSQL inválidos: %1").arg(why));
}

ConnInfo parseUri(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        malformed(QStringLiteral("endereço mal formado"));
    ConnInfo info;
    if (!url.host().isEmpty())
        info.set(QStringLiteral("host"), url.host());
    if (url.port() > 0)
        info.set(QStringLiteral("port"), QString::number(url.port()));
    if (!url.userName().isEmpty())
        info.set(QStringLiteral("user"), url.userName());
    if (!url.password().isEmpty())
        info.set(QStringLiteral("password"), url.password());
    const QString db = url.path().mid(1);
    if (!db.isEmpty())
        info.set(QStringLiteral("dbname"), db);
    const QUrlQuery query(url);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        info.set(item.first, item.second);
    return info;
}

} // namespace

ConnInfo ConnInfo::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("postgresql://")) || t.startsWith(QLatin1String("postgres://")))
        return parseUri(t);

    ConnInfo info;
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n) {
        while (i < n && t[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        while (i < n && t[i] != QLatin1Char('=') && !t[i].isSpace())
            ++i;
        const QString keyword = t.mid(keyStart, i - keyStart).toLower();
        while (i < n && t[i].isSpace())
            ++i;
        if (keyword.isEmpty() || i >= n || t[i] != QLatin1Char('='))
            malformed(QStringLiteral("esperado \"=\" depois de \"%1\"").arg(keyword));
        ++i;
        while (i < n && t[i].isSpace())
            ++i;
        QString value;
        if (i < n && t[i] == QLatin1Char('\'')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (t[i] == QLatin1Char('\\') && i + 1 < n) {
                    value += t[i + 1];
                    i += 2;
                } else if (t[i] == QLatin1Char('\'')) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    value += t[i++];
                }
            }
            if (!closed)
                malformed(QStringLiteral("aspas sem fechamento no valor de \"%1\"").arg(keyword));
        } else {
            while (i < n && !t[i].isSpace()) {
                if (t[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += t[i++];
            }
        }
        info.set(keyword, value);
    }
    return info;
}

QString ConnInfo::value(const QString &keyword) const
{
    for (const auto &e : m_entries) {
        if (e.first == keyword.toLower())
            return e.second;
    }
    return {};
}

bool ConnInfo::contains(const QString &keyword) const
{
    for (const auto &e : m_entries) {
        if (e.first == keyword.toLower())
            return true;
    }
    return false;
}

void ConnInfo::set(const QString &keyword, const QString &value)
{
    const QString k = keyword.toLower();
    for (auto &e : m_entries) {
        if (e.first == k) {
            e.second = value;
            return;
        }
    }
    m_entries.append({k, value});
}

void ConnInfo::remove(const QString &keyword)
{
    const QString k = keyword.toLower();
    m_entries.removeIf([&k](const QPair<QString, QString> &e) { return e.first == k; });
}

QString ConnInfo::toString() const
{
    QStringList parts;
    for (const auto &e : m_entries)
        parts << e.first + QLatin1Char('=') + quote(e.second);
    return parts.join(QLatin1Char(' '));
}

QString ConnInfo::toDisplayString() const
{
    QStringList parts;
    for (const auto &e : m_entries) {
        if (e.first != QLatin1String("password"))
            parts << e.first + QLatin1Char('=') + quote(e.second);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace korva::db
