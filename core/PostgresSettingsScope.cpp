#include "core/PostgresSettingsScope.h"

#include "core/PostgresConnection.h"
#include "core/PostgresSettingStatements.h"
#include "core/SqlDialect.h"

namespace korva {

namespace {

QString keptName(qsizetype index)
{
    return QStringLiteral("korva.antes_%1").arg(index);
}

QString keptMark()
{
    return QStringLiteral("korva.antes_ok");
}

QLatin1String localFlag(bool local)
{
    return local ? QLatin1String("true") : QLatin1String("false");
}

} // namespace

SettingStatement settingStatement(const PostgresSettingsScope::Settings &settings, bool local)
{
    // A select list is evaluated left to right: each value is kept before
    // it is changed.
    SettingStatement s;
    QStringList columns;
    for (qsizetype i = 0; i < settings.size(); ++i) {
        const qsizetype name = s.values.size() + 1;
        columns << QStringLiteral("set_config('%1', current_setting($%2), %3)")
                       .arg(keptName(i))
                       .arg(name)
                       .arg(localFlag(local))
                << QStringLiteral("set_config($%1, $%2, %3)")
                       .arg(name)
                       .arg(name + 1)
                       .arg(localFlag(local));
        s.values << settings.at(i).first << settings.at(i).second;
    }
    // The restore puts back only what this statement set (see below).
    columns << QStringLiteral("set_config('%1', '1', %2)").arg(keptMark(), localFlag(local));
    s.text = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    return s;
}

SettingStatement restoringStatement(const PostgresSettingsScope::Settings &settings, bool local)
{
    SettingStatement s;
    QStringList columns;
    // When the setting statement was undone (it failed, or the statement
    // after it did in the same implicit transaction), the kept values are
    // an earlier run's: nothing is put back then.
    for (qsizetype i = settings.size() - 1; i >= 0; --i) {
        s.values << settings.at(i).first;
        columns << QStringLiteral("CASE WHEN current_setting('%1', true) = '1' THEN "
                                  "set_config($%2, current_setting('%3'), %4) END")
                       .arg(keptMark())
                       .arg(s.values.size())
                       .arg(keptName(i))
                       .arg(localFlag(local));
    }
    columns << QStringLiteral("set_config('%1', '', %2)").arg(keptMark(), localFlag(local));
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
    // One round trip: the previous values are read before any is changed (a
    // select list is evaluated left to right). A refused setting fails the
    // whole statement, so none is changed.
    QStringList columns;
    QVariantList values;
    for (qsizetype i = 0; i < settings.size(); ++i)
        columns << QStringLiteral("current_setting($%1)").arg(2 * i + 1);
    for (qsizetype i = 0; i < settings.size(); ++i) {
        columns << QStringLiteral("set_config($%1, $%2, false)").arg(2 * i + 1).arg(2 * i + 2);
        values << settings.at(i).first << settings.at(i).second;
    }
    const QVariantList row = postgresExec(
        m_connection, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), values);
    for (qsizetype i = 0; i < settings.size(); ++i)
        m_previous.append({settings.at(i).first, row.value(i).toString()});
}

PostgresSettingsScope::~PostgresSettingsScope()
{
    restore();
}

void PostgresSettingsScope::restore()
{
    if (m_previous.isEmpty())
        return;
    QStringList columns;
    QVariantList values;
    for (auto it = m_previous.crbegin(); it != m_previous.crend(); ++it) {
        values << it->first << it->second;
        columns << QStringLiteral("set_config($%1, $%2, false)")
                       .arg(values.size() - 1)
                       .arg(values.size());
    }
    m_previous.clear();
    try {
        postgresExec(m_connection, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")),
                     values);
    } catch (...) {
        // Fails only in an aborted transaction (see the class comment) or on
        // a connection that is gone, which takes its settings with it.
    }
}

} // namespace korva
