#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

// The session's company context and the small lookups the windows share.
// Each call runs one statement on "Data_Base"; nothing is cached, because the
// current company is the database session's own state.
namespace korva {

// The session's current company code; 0 when the database returns none.
QVariant EmpresaAtual();

// "<Todas>" for a code of 0 or less (without asking the database); the
// company's registered name in upper case; empty when no company has that code.
QString NomeEmpresa(double empresa);

// The current company's logo; a null image when there is none or it cannot
// be read. Never raises: a report then prints without a logo.
QImage LogotipoEmpresa();

// The first column of the first row of
//   SELECT <field> FROM <table> WHERE <keyField> = :1 [AND (<condition>)]
// or a null QVariant. Table, field, key field and condition are fixed texts
// of the calling code; the key value (typed by the user) is only ever bound.
QVariant BuscaValorCampo(const QString &table, const QString &field, const QString &keyField,
                         const QString &condition, const QVariant &keyValue);

// The database server's current date and time.
QDateTime DataHoraServidor();

} // namespace korva
