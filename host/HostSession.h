#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace korva::host {

class ModuleLibrary;

// The host's side of its session with the module: the connection it lends,
// the hand-over rows it writes before each DBSync and the current company.
// The company is the database session's own state, set through the
// database's routine (KORVA.PKG_KORVA.SET_EMPRESA) as the ERP does when the
// user logs into a company; the module reads it from there (EmpresaAtual)
// and gets it in the hand-over as "DEFAULT COMPANY".
class HostSession
{
public:
    struct Company
    {
        int code = 0;
        QString name;
    };

    // `handOver`: the parameters besides the company ("SERVER NAME",
    // "USER NAME", "LANGUAGE", ...).
    HostSession(ModuleLibrary &module, QSqlDatabase db, QList<QPair<QString, QString>> handOver,
                int company);

    ModuleLibrary &module() const { return m_module; }
    const QSqlDatabase &database() const { return m_db; }

    // Sets the current company on the connection, writes the hand-over rows
    // and calls DBSync. Database errors raise korva::DatabaseError.
    void synchronise();
    // Makes `code` the current company and synchronises the module again.
    void setCompany(int code);
    int company() const { return m_company; }
    // The rows written before DBSync, in order ("DEFAULT COMPANY" last).
    QList<QPair<QString, QString>> handOverRows() const;

    // The companies the user may choose: those the database lets this
    // session's user see, by code.
    QList<Company> companies() const;

private:
    ModuleLibrary &m_module;
    QSqlDatabase m_db;
    QList<QPair<QString, QString>> m_handOver;
    int m_company;
};

} // namespace korva::host
