/*
 * Keeps named database handles in a process-wide registry keyed by the upper-cased name, so byName
 * finds a component whatever the case. A component either opens its own connection through its
 * connector and parameters and then runs its after-connect hook, or adopts an open connection from
 * a host. Closing always closes the registered datasets first. It removes a named connection only
 * when the component opened that connection itself.
 */
#include "core/DatabaseComponent.h"

#include "core/Errors.h"
#include "core/Query.h"

#include <QCoreApplication>
#include <QHash>

namespace korva {

namespace {

// A function-local static, so the registry exists before any component registers, even a static
// one.
QHash<QString, DatabaseComponent *> &registry()
{
    static QHash<QString, DatabaseComponent *> components;
    return components;
}

QString key(const QString &name)
{
    return name.toUpper();
}

} // namespace

DatabaseComponent::DatabaseComponent(QString name) : m_name(std::move(name))
{
    // A later component with the same name, in any case, takes over the registry entry.
    registry().insert(key(m_name), this);
}

DatabaseComponent::~DatabaseComponent()
{
    close();
    registry().remove(key(m_name));
}

DatabaseComponent *DatabaseComponent::byName(const QString &name)
{
    return registry().value(key(name), nullptr);
}

QSqlDatabase DatabaseComponent::connection() const
{
    // Throws rather than handing out an invalid handle.
    if (!connected())
        throw DatabaseError(QCoreApplication::translate("korva::DatabaseComponent",
                                                        "Banco de dados \"%1\" não conectado.")
                                .arg(m_name));
    return m_connection;
}

void DatabaseComponent::adoptHandle(const QSqlDatabase &host)
{
    if (!host.isValid() || !host.isOpen())
        throw DatabaseError(QCoreApplication::translate("korva::DatabaseComponent",
                                                        "A conexão recebida não está aberta."));
    // Releases any own or adopted connection, and its datasets, before the switch.
    close();
    m_connection = host; // a copy shares the host's connection
    m_adopted = true;
}

void DatabaseComponent::releaseHandle()
{
    if (!m_adopted)
        return;
    closeDatasets();
    // Only this copy is dropped; the host's connection stays open and registered with Qt.
    m_connection = QSqlDatabase();
    m_adopted = false;
}

void DatabaseComponent::open()
{
    if (connected())
        return;
    if (!m_connector)
        throw DatabaseError(
            QCoreApplication::translate("korva::DatabaseComponent",
                                        "Nenhuma forma de conexão configurada para \"%1\".")
                .arg(m_name));
    m_connection = m_connector(m_params);
    // The name is kept so close() can remove the connection from Qt after the handle is dropped.
    m_ownConnectionName = m_connection.connectionName();
    m_adopted = false;
    if (!m_afterConnect)
        return;
    try {
        m_afterConnect(*this);
    } catch (...) {
        close();
        throw;
    }
}

void DatabaseComponent::close()
{
    closeDatasets();
    if (m_adopted) {
        releaseHandle();
        return;
    }
    if (m_connection.isValid())
        m_connection.close();
    // The handle is reset before removeDatabase, since Qt warns about a connection still in use
    // while a QSqlDatabase copy holds it.
    m_connection = QSqlDatabase();
    if (!m_ownConnectionName.isEmpty()) {
        QSqlDatabase::removeDatabase(m_ownConnectionName);
        m_ownConnectionName.clear();
    }
}

void DatabaseComponent::setParams(const QStringList &params)
{
    // Parameters are locked while a connection is open or adopted.
    if (m_adopted || connected())
        throw DatabaseError(QCoreApplication::translate(
            "korva::DatabaseComponent",
            "Não é possível alterar os parâmetros de uma base de dados conectada."));
    m_params = params;
}

QString DatabaseComponent::paramValue(const QString &name) const
{
    for (const QString &line : m_params) {
        // Lines are "name=value". The name is trimmed and compared case-insensitively; the value
        // is returned as written. The first match wins, so " Host =db1" answers "host" with "db1".
        // Lines without '=' are skipped, and no match gives an empty string.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void DatabaseComponent::closeDatasets()
{
    // A copy is iterated because each close() removes its query from m_datasets.
    const QSet<Query *> datasets = m_datasets; // closing unregisters
    for (Query *q : datasets)
        q->close();
    m_datasets.clear();
}

} // namespace korva
