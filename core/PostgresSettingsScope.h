#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <utility>

namespace korva {

// PostgreSQL run-time settings (name, value) changed for the statements run
// while the scope lives, then put back. The connection may be the host's, so
// each setting's previous value is kept and restored, not reset to the
// server's default: the server keeps it itself (a setting korva.antes_D_I of
// the session), so setting is one statement and restoring another, and the
// two can travel in one round trip with the statement between them (see
// PostgresCursor). Inside a transaction (a run's snapshot, the host's) the
// settings are the transaction's own (set_config(..., true)): its end drops
// them whatever happens, and a SET LOCAL of the transaction never becomes the
// session's value. A restore that fails because the transaction was aborted
// needs nothing: the rollback puts the value back. On SQLite the scope does
// nothing.
class PostgresSettingsScope
{
public:
    using Settings = QList<std::pair<QString, QString>>;
    struct Statement
    {
        QString text;
        QVariantList values;
    };

    // Throws DatabaseError when a setting is refused (then none is changed).
    PostgresSettingsScope(const QSqlDatabase &connection, const Settings &settings);
    ~PostgresSettingsScope();
    PostgresSettingsScope(const PostgresSettingsScope &) = delete;
    PostgresSettingsScope &operator=(const PostgresSettingsScope &) = delete;

    // The statement that keeps the current values and sets `settings`, and
    // the one that puts the kept values back, for a scope at the current
    // nesting depth (`local`: for the current transaction only).
    static Statement setting(const Settings &settings, bool local);
    static Statement restoring(const Settings &settings, bool local);

private:
    void restore() noexcept;

    QSqlDatabase m_connection;
    Settings m_settings; // set, to be restored
    bool m_local = false;
};

} // namespace korva
