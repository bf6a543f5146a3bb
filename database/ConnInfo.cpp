#include "database/ConnInfo.h"

#include "core/Errors.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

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

const QString kMask = QStringLiteral("****");

// The keywords libpq knows (PostgreSQL 15, and 16's additions); anything
// else is refused before it reaches the driver, whose message would quote it.
bool isLibpqKeyword(const QString &k)
{
    static const QStringList keywords =
        QStringLiteral(
            "host hostaddr port dbname user password passfile channel_binding connect_timeout "
            "client_encoding options application_name fallback_application_name keepalives "
            "keepalives_idle keepalives_interval keepalives_count tcp_user_timeout replication "
            "sslmode requiressl sslcompression sslcert sslkey sslpassword sslrootcert sslcrl "
            "sslcrldir sslsni requirepeer ssl_min_protocol_version ssl_max_protocol_version "
            "gssencmode krbsrvname gsslib service target_session_attrs load_balance_hosts "
            "require_auth")
            .split(QLatin1Char(' '));
    return keywords.contains(k.toLower());
}

// Where the first password of `text` begins (its size when there is none):
// a message may quote what comes before it.
qsizetype firstPassword(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("password\\s*=|//[^\\s/@:]*:"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.capturedStart() : text.size();
}

// A malformed connection string: what is wrong, naming `word` only when it
// ends before any password (else `unnamed` stands for it), and the text with
// its passwords masked.
[[noreturn]] void malformed(const QString &text, const QString &why, const QString &word,
                            qsizetype wordAt, const QString &unnamed)
{
    const QString named =
        wordAt + word.size() <= firstPassword(text) ? QStringLiteral("\"%1\"").arg(word) : unnamed;
    throw DatabaseError(
        ConnInfo::tr("Parâmetros de conexão PostgreSQL inválidos: %1 %2 (em \"%3\")")
            .arg(why, named, ConnInfo::maskPasswords(text)));
}

[[noreturn]] void malformed(const QString &text, const QString &why)
{
    throw DatabaseError(ConnInfo::tr("Parâmetros de conexão PostgreSQL inválidos: %1 (em \"%2\")")
                            .arg(why, ConnInfo::maskPasswords(text)));
}

ConnInfo parseUri(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        malformed(text, ConnInfo::tr("endereço mal formado"));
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
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        if (!isLibpqKeyword(item.first))
            malformed(text, ConnInfo::tr("opção desconhecida"));
        info.set(item.first, item.second);
    }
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
            malformed(t, ConnInfo::tr("esperado \"=\" depois de"), keyword, keyStart,
                      QStringLiteral("uma palavra"));
        if (!isLibpqKeyword(keyword))
            malformed(t, ConnInfo::tr("palavra-chave desconhecida:"), keyword, keyStart,
                      QStringLiteral("depois da senha"));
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
                malformed(t, ConnInfo::tr("aspas sem fechamento no valor de"), keyword, keyStart,
                          QStringLiteral("uma palavra-chave"));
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
        if (e.first != QLatin1String("password") && e.first != QLatin1String("sslpassword"))
            parts << e.first + QLatin1Char('=') + quote(maskPasswords(e.second));
    }
    return masked(parts.join(QLatin1Char(' ')));
}

QString ConnInfo::maskPasswords(const QString &text)
{
    QString out = text;
    // postgresql://user:password@host (also with its colon missing)
    static const QRegularExpression userInfo(QStringLiteral("(//[^\\s/@:]*:)[^\\s@]*@"));
    out.replace(userInfo, QStringLiteral("\\1****@"));

    static const QRegularExpression keyword(QStringLiteral("password\\s*=\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nextKeyword(QStringLiteral("([A-Za-z_]+)\\s*="));
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch m = keyword.match(out, from);
        if (!m.hasMatch())
            break;
        const qsizetype start = m.capturedEnd();
        const qsizetype n = out.size();
        qsizetype end = start;
        if (end < n && out[end] == QLatin1Char('\'')) {
            ++end;
            while (end < n && out[end] != QLatin1Char('\''))
                end += out[end] == QLatin1Char('\\') ? 2 : 1;
            end = std::min(end + 1, n);
        }
        // The unquoted value, and the words after it until a known keyword.
        for (;;) {
            while (end < n && !out[end].isSpace())
                ++end;
            qsizetype next = end;
            while (next < n && out[next].isSpace())
                ++next;
            if (next >= n)
                break;
            const QRegularExpressionMatch k =
                nextKeyword.match(out, next, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
            if (k.hasMatch() && isLibpqKeyword(k.captured(1)))
                break;
            end = next;
        }
        out.replace(start, end - start, kMask);
        from = start + kMask.size();
    }
    return out;
}

QString ConnInfo::masked(const QString &text) const
{
    QString out = text;
    for (const auto &e : m_entries) {
        const bool secret =
            e.first == QLatin1String("password") || e.first == QLatin1String("sslpassword");
        if (secret && !e.second.isEmpty())
            out.replace(e.second, kMask);
    }
    return maskPasswords(out);
}

} // namespace korva::db
