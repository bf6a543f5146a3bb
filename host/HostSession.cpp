/*
 * Keeps the lent connection, the fixed hand-over rows and the company code, and pushes them to the
 * module in one order: company on the connection, then the hand-over rows, then DBSync. Changing
 * company reruns that whole sequence.
 */
#include "host/HostSession.h"

#include "core/Query.h"
#include "database/HandOverRows.h"
#include "host/HandOver.h"
#include "host/ModuleLibrary.h"

namespace korva::host {

HostSession::HostSession(ModuleLibrary &module, QSqlDatabase db,
                         QList<QPair<QString, QString>> handOver, int company)
    : m_module(module), m_db(std::move(db)), m_handOver(std::move(handOver)), m_company(company)
{
}

QList<QPair<QString, QString>> HostSession::handOverRows() const
{
    // Works on a copy, so each call appends exactly one company row and m_handOver never grows.
    QList<QPair<QString, QString>> rows = m_handOver;
    rows << qMakePair(QStringLiteral("DEFAULT COMPANY"), QString::number(m_company));
    return rows;
}

void HostSession::synchronise()
{
    setCurrentCompany(m_db, m_company);
    db::writeHandOver(m_db, handOverRows());
    m_module.dbSync(&m_db);
}

void HostSession::setCompany(int code)
{
    const int previous = m_company;
    m_company = code;
    try {
        synchronise();
    } catch (...) {
        // A failed synchronise leaves company() at the old code before the error goes on to the
        // caller.
        m_company = previous;
        throw;
    }
}

QList<HostSession::Company> HostSession::companies() const
{
    Query q(m_db);
    q.setSql(QStringList{
        QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E"),
        QStringLiteral(" WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
        QStringLiteral(" ORDER BY E.CODIGO_EMPRESA")});
    q.open();
    QList<Company> out;
    for (; !q.eof(); q.next())
        out << Company{static_cast<int>(q.field(0).asInteger()), q.field(1).asString()};
    return out;
}

} // namespace korva::host
