#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace korva {

// The thin seam between the module's statements and the two database
// engines. The module writes each statement once, in the product's own SQL
// (schema-qualified tables, package routines such as
// KORVA.PKG_KORVA.GET_EMPRESA, SYSDATE, USER, anonymous BEGIN ... END blocks);
// this class rewrites the few constructs that the engines spell differently:
//
//  * package routines  A.B.C[(args)]  ->  SQLite a_b_c(args), PostgreSQL a.b_c(args)
//  * schema functions  A.F(args)      ->  SQLite a_f(args),   PostgreSQL unchanged
//  * SYSDATE                          ->  korva_sysdate() / korva.sysdate()
//  * USER                             ->  korva_user() on SQLite (PostgreSQL knows USER)
//  * BEGIN s1; s2; END;               ->  one statement per call: "SELECT routine(args)",
//                                         "DELETE t" gains its FROM
//  * the hand-over table KORVA.KORVA_SESSION -> main.korva_session on SQLite, the
//                                         connection's own (PostgreSQL: unchanged)
//
// Everything else (tables, columns, strings, comments, parameters) is passed
// through untouched; the routines themselves live in the database.
class SqlDialect
{
public:
    enum class Engine { SQLite, PostgreSQL };

    explicit SqlDialect(Engine engine) : m_engine(engine) {}
    static SqlDialect forDatabase(const QSqlDatabase &db);

    Engine engine() const { return m_engine; }

    // One or more statements to run in order (more than one only for blocks).
    QStringList translate(const QString &sql) const;

private:
    QString translateStatement(const QString &sql) const;
    QString routineName(const QStringList &parts) const;

    Engine m_engine;
};

} // namespace korva
