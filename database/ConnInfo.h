#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace korva::db {

// A libpq connection string: keyword/value pairs ("host=db port=5432
// dbname=korva user=ana password='it''s'") or a postgresql:// URI. Only
// what the opener needs: read, change and write back.
class ConnInfo
{
public:
    // Throws korva::DatabaseError for a malformed string.
    static ConnInfo parse(const QString &text);

    QString value(const QString &keyword) const;
    bool contains(const QString &keyword) const;
    void set(const QString &keyword, const QString &value);
    void remove(const QString &keyword);
    const QList<QPair<QString, QString>> &entries() const { return m_entries; }

    // Keyword/value text with libpq quoting; the password included.
    QString toString() const;
    // For messages and logs: every keyword except the password.
    QString toDisplayString() const;

private:
    QList<QPair<QString, QString>> m_entries; // keyword (lower case), value
};

} // namespace korva::db
