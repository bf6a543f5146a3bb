#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// What the database routines decide, written once for both engines: the
// SQLite functions call these directly, the PostgreSQL functions embed the
// same SQL texts and follow the same rules (tests hold the two together).
namespace korva::db::rules {

// ---- KORVA.PKG_ERRO.MENSAGEM_ERRO
// PostgreSQL's LIKE: '%' any text, '_' one character, '\' escapes,
// case-sensitive, line breaks included.
bool like(const QString &text, const QString &pattern);
// Wording when no pattern of KORVA.ERRO_MENSAGEM matches: "Erro no banco de
// dados: " and the error's first line without a leading severity word
// ("ERROR:", "ERRO:", "FATAL:", "PANIC:").
QString defaultErrorWording(const QString &error);
// Patterns are tried by ascending PRIORIDADE, then PADRAO.
inline constexpr const char *wordingLookupSql =
    "SELECT PADRAO, MENSAGEM FROM korva.ERRO_MENSAGEM ORDER BY PRIORIDADE, PADRAO";

// ---- KORVA.PKG_KORVA.SET_EMPRESA
// Company codes are whole numbers in the 32-bit range.
QString invalidCompanyMessage(const QString &valueText);

// ---- KORVA.PKG_KORVA.HABILITA_ROLE
inline constexpr const char *roleName = "KORVA_USER";
inline constexpr int roleHashIterations = 10000;
// hex(h_n): h_1 = sha256(salt || utf8(password)), h_k = sha256(h_{k-1} || salt).
QByteArray rolePasswordHash(const QString &password, const QByteArray &salt, int iterations);
QString roleNotConfiguredMessage();
QString roleWrongPasswordMessage();

// ---- KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA and the inconsistency package
// Both statements take $1 company code, $2 first and $3 last issue date.
// Rows found: the posting fails with CTB_ONLINE and remembers its arguments;
// GRAVA_INCONSISTENCIA then inserts exactly these rows.
QString postingCheckSql();  // SELECT COUNT(*) ...
QString postingInsertSql(); // INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO ...
QString postingCountSql();  // CT-es the posting covers (its result)
// The error text; %1 count, %2 company, %3 and %4 the dates as dd/mm/yyyy.
QString postingFailureTemplate();
QString postingFailureMessage(int inconsistencies, int company, const QDate &first,
                              const QDate &last);

} // namespace korva::db::rules
