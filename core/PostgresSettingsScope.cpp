#include "core/PostgresSettingsScope.h"

#include "core/PostgresCursor.h"
#include "core/SqlDialect.h"

namespace korva {

namespace {

// Scopes open now on this thread: each depth keeps its previous values in
// settings of its own, so a scope inside another does not overwrite them.
thread_local int t_depth = 0;

QString keptName(int index)
{
    return QStringLiteral("korva.antes_%1_%2").arg(t_depth).arg(index);
}

QLatin1String localFlag(bool local)
{
    return local ? QLatin1String("true") : QLatin1String("false");
}

} // namespace

PostgresSettingsScope::Statement PostgresSettingsScope::setting(const Settings &settings,
                                                                bool local)
{
    // A select list is evaluated left to right: each value is kept before
    // it is changed.
    Statement s;
    QStringList columns;
    for (qsizetype i = 0; i < settings.size(); ++i) {
        const int name = int(s.values.size()) + 1;
        columns << QStringLiteral("set_config('%1', current_setting($%2), %3)")
                       .arg(keptName(int(i)))
                       .arg(name)
                       .arg(localFlag(local))
                << QStringLiteral("set_config($%1, $%2, %3)")
                       .arg(name)
                       .arg(name + 1)
                       .arg(localFlag(local));
        s.values << settings.at(i).first << settings.at(i).second;
    }
    s.text = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    return s;
}

PostgresSettingsScope::Statement PostgresSettingsScope::restoring(const Settings &settings,
                                                                  bool local)
{
    Statement s;
    QStringList columns;
    for (qsizetype i = settings.size() - 1; i >= 0; --i) {
        s.values << settings.at(i).first;
        columns << QStringLiteral("set_config($%1, current_setting('%2'), %3)")
                       .arg(s.values.size())
                       .arg(keptName(int(i)))
                       .arg(localFlag(local));
    }
    s.text = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    return s;
}

PostgresSettingsScope::PostgresSettingsScope(const QSqlDatabase &connection,
                                             const Settings &settings)
    : m_connection(connection)
{
    if (settings.isEmpty() ||
        SqlDialect::forDatabase(connection).engine() != SqlDialect::Engine::PostgreSQL)
        return;
    m_local = postgresTransaction(connection) != PostgresTransaction::Idle;
    const Statement set = setting(settings, m_local);
    postgresExec(m_connection, set.text, set.values); // a refused setting changes none
    m_settings = settings;
    ++t_depth;
}

PostgresSettingsScope::~PostgresSettingsScope()
{
    restore();
}

void PostgresSettingsScope::restore() noexcept
{
    if (m_settings.isEmpty())
        return;
    --t_depth;
    const Statement back = restoring(std::exchange(m_settings, Settings()), m_local);
    try {
        postgresExec(m_connection, back.text, back.values);
    } catch (...) {
        // Fails only in an aborted transaction (see the class comment) or on
        // a connection that is gone, which takes its settings with it.
    }
}

} // namespace korva
