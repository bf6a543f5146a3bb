#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <utility>

namespace korva {

// PostgreSQL run-time settings (name, value) changed for the statements run
// while the scope lives, then put back. The connection may be the host's, so
// each setting's previous value is read first and restored, not reset to the
// server's default. A restore that fails because the host's transaction was
// aborted needs nothing: the rollback puts the value back. On SQLite the
// scope does nothing.
class PostgresSettingsScope
{
public:
    using Settings = QList<std::pair<QString, QString>>;

    // Throws DatabaseError when a setting is refused (what was set is put back).
    PostgresSettingsScope(const QSqlDatabase &connection, const Settings &settings);
    ~PostgresSettingsScope();
    PostgresSettingsScope(const PostgresSettingsScope &) = delete;
    PostgresSettingsScope &operator=(const PostgresSettingsScope &) = delete;

private:
    void restore();

    QSqlDatabase m_connection;
    Settings m_previous; // in the order they were set
};

} // namespace korva
