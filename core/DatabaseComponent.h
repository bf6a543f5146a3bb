#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

namespace korva {

class Query;

// The module's database component: a named database ("Data_Base") that
// queries find by name. It either adopts a connection lent by the host (which
// it then never closes) or opens one of its own from its parameter list.
class DatabaseComponent
{
public:
    // Opens a connection of our own from a parameter list ("NAME=value" lines).
    using Connector = std::function<QSqlDatabase(const QStringList &params)>;
    // Runs once after an own connection was opened (never after adopting one).
    using AfterConnect = std::function<void(DatabaseComponent &)>;

    explicit DatabaseComponent(QString name);
    ~DatabaseComponent();
    DatabaseComponent(const DatabaseComponent &) = delete;
    DatabaseComponent &operator=(const DatabaseComponent &) = delete;

    const QString &name() const { return m_name; }

    // The component that answers to a database name, or nullptr.
    static DatabaseComponent *byName(const QString &name);

    bool connected() const { return m_connection.isValid() && m_connection.isOpen(); }
    bool holdsHandle() const { return m_adopted; }
    // The connection queries run on; throws DatabaseError when not connected.
    QSqlDatabase connection() const;

    // Works over the host's connection from now on. Does not run AfterConnect.
    void adoptHandle(const QSqlDatabase &host);
    // Forgets an adopted connection without closing it.
    void releaseHandle();
    // Opens an own connection through the connector and runs AfterConnect;
    // a failure there closes the connection again and propagates.
    void open();
    // Closes every dataset on this component, then the own connection (an
    // adopted one is only released).
    void close();

    const QStringList &params() const { return m_params; }
    // Refused (throws) while a handle is held, as the component cannot change
    // its parameters under a live connection.
    void setParams(const QStringList &params);
    // Value of NAME in the parameter list, name compared without case; null
    // QString when absent.
    QString paramValue(const QString &name) const;

    void setConnector(Connector connector) { m_connector = std::move(connector); }
    void setAfterConnect(AfterConnect handler) { m_afterConnect = std::move(handler); }

    void registerDataset(Query *query) { m_datasets.insert(query); }
    void unregisterDataset(Query *query) { m_datasets.remove(query); }
    void closeDatasets();

private:
    QString m_name;
    QStringList m_params;
    QSqlDatabase m_connection;
    QString m_ownConnectionName;
    bool m_adopted = false;
    Connector m_connector;
    AfterConnect m_afterConnect;
    QSet<Query *> m_datasets;
};

} // namespace korva
