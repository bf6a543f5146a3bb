#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

namespace korva::db {

// A libpq connection string: keyword/value pairs ("host=db port=5432
// dbname=korva user=ana password='it''s'") or a postgresql:// URI. Only
// what the opener needs: read, change and write back.
class ConnInfo
{
    Q_DECLARE_TR_FUNCTIONS(korva::db::ConnInfo)

public:
    // Throws korva::DatabaseError for a malformed string or a keyword libpq
    // does not know; the message shows the text with its passwords masked.
    static ConnInfo parse(const QString &text);

    // `text` (a connection string, or a message that may quote one) with
    // every password replaced by "****": the value after each "password ="
    // (also inside another value, and sslpassword), quoted or not, together
    // with the words that follow it up to the next keyword libpq knows (an
    // unquoted password with a blank in it), and the password of a
    // postgresql://user:password@ URI. Safe on malformed text.
    static QString maskPasswords(const QString &text);
    // maskPasswords, and also every password value of this connection
    // wherever `text` quotes it (a driver message echoing a host name).
    QString masked(const QString &text) const;

    QString value(const QString &keyword) const;
    bool contains(const QString &keyword) const;
    void set(const QString &keyword, const QString &value);
    void remove(const QString &keyword);
    const QList<QPair<QString, QString>> &entries() const { return m_entries; }

    // Keyword/value text with libpq quoting; the password included.
    QString toString() const;
    // For messages and logs: every keyword except the password, values
    // masked as maskPasswords does.
    QString toDisplayString() const;

private:
    QList<QPair<QString, QString>> m_entries; // keyword (lower case), value
};

} // namespace korva::db
