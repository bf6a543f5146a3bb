#include "core/PostgresSettingsScope.h"

#include "core/Errors.h"
#include "core/SqlDialect.h"

#include <QSqlQuery>

namespace korva {

PostgresSettingsScope::PostgresSettingsScope(const QSqlDatabase &connection,
                                             const Settings &settings)
    : m_connection(connection)
{
    if (settings.isEmpty() ||
        SqlDialect::forDatabase(connection).engine() != SqlDialect::Engine::PostgreSQL)
        return;
    for (const auto &[name, value] : settings) {
        QSqlQuery q(m_connection);
        q.setForwardOnly(true);
        // current_setting() is evaluated before set_config() changes it.
        bool ok = q.prepare(QStringLiteral("SELECT current_setting(?), set_config(?, ?, false)"));
        if (ok) {
            q.addBindValue(name);
            q.addBindValue(name);
            q.addBindValue(value);
            ok = q.exec() && q.next();
        }
        if (!ok) {
            const QString message = DatabaseError::textOf(q.lastError());
            restore();
            throw DatabaseError(message);
        }
        m_previous.append({name, q.value(0).toString()});
    }
}

PostgresSettingsScope::~PostgresSettingsScope()
{
    restore();
}

void PostgresSettingsScope::restore()
{
    for (auto it = m_previous.crbegin(); it != m_previous.crend(); ++it) {
        QSqlQuery q(m_connection);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT set_config(?, ?, false)"));
        q.addBindValue(it->first);
        q.addBindValue(it->second);
        q.exec(); // may fail only in an aborted transaction; see the class comment
    }
    m_previous.clear();
}

} // namespace korva
