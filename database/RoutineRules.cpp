/*
 * Holds the engine-neutral parts of the database routines: a matcher for PostgreSQL LIKE patterns,
 * the fallback wording of database errors, the role password messages and salted hash, and the SQL
 * texts and messages of the accounting posting. The check and insert statements both wrap one row
 * query, inconsistencyRows, so the count that fails a posting and the rows later recorded come
 * from the same conditions.
 */
#include "database/RoutineRules.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace korva::db::rules {

namespace {

// Matches the pattern from index pi against the text from index ti, moving through both in step
// and recursing only at '%'.
bool likeAt(const QString &text, qsizetype ti, const QString &pattern, qsizetype pi)
{
    while (pi < pattern.size()) {
        const QChar p = pattern[pi];
        if (p == QLatin1Char('%')) {
            // A run of '%' acts as one, and a run that ends the pattern matches whatever text
            // remains, including none.
            while (pi < pattern.size() && pattern[pi] == QLatin1Char('%'))
                ++pi;
            if (pi == pattern.size())
                return true;
            // Tries every split point, the end of the text included so that '%' may match nothing:
            // "abc" against "a%c" fails at k = 1 ("bc" against "c") and succeeds at k = 2.
            for (qsizetype k = ti; k <= text.size(); ++k) {
                if (likeAt(text, k, pattern, pi))
                    return true;
            }
            return false;
        }
        // Every other pattern character needs one more character of text.
        if (ti >= text.size())
            return false;
        if (p == QLatin1Char('_')) {
            ++ti;
            ++pi;
            continue;
        }
        QChar literal = p;
        // A backslash makes the next pattern character literal, so "50\%" matches only "50%"; a
        // backslash that ends the pattern matches itself.
        if (p == QLatin1Char('\\') && pi + 1 < pattern.size())
            literal = pattern[++pi];
        if (text[ti] != literal)
            return false;
        ++ti;
        ++pi;
    }
    // The text must be used up as well, so "abc" does not match "ab".
    return ti == text.size();
}

// The rows a failed posting reports; $1 company, $2 and $3 the period.
const char *const inconsistencyRows = R"(
SELECT C.CODIGO_EMPRESA, C.DATA_EMISSAO, C.ID_CTE, 'CT-E',
       C.NUMERO_DOCUMENTO || '/' || COALESCE(C.SERIE, 0),
       'Título a receber não encontrado para o CT-e ' || C.NUMERO_DOCUMENTO || '/' ||
       COALESCE(C.SERIE, 0) || '. A contabilização on-line do faturamento exige que cada ' ||
       'CT-e emitido tenha ao menos um título a receber vinculado, pois é o título que ' ||
       'determina a conta contábil do cliente (débito) e a conta de receita de frete ' ||
       '(crédito). Gere o título a receber do CT-e no módulo financeiro, ou cancele o CT-e, ' ||
       'e processe a contabilização novamente.'
  FROM KORVA_FIS.CTE C
 WHERE C.CODIGO_EMPRESA = $1
   AND C.DATA_EMISSAO BETWEEN $2 AND $3
   AND COALESCE(C.SITUACAO, ' ') <> 'C'
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE_TITULO_RECEBER R WHERE R.ID_CTE = C.ID_CTE)
UNION ALL
SELECT C.CODIGO_EMPRESA, C.DATA_EMISSAO, C.ID_CTE, 'CT-E',
       C.NUMERO_DOCUMENTO || '/' || COALESCE(C.SERIE, 0),
       'CT-e ' || C.NUMERO_DOCUMENTO || '/' || COALESCE(C.SERIE, 0) ||
       ' sem viagem vinculada: o centro de custo do veículo não pode ser determinado.'
  FROM KORVA_FIS.CTE C
 WHERE C.CODIGO_EMPRESA = $1
   AND C.DATA_EMISSAO BETWEEN $2 AND $3
   AND COALESCE(C.SITUACAO, ' ') <> 'C'
   AND C.ID_CTE_VIAGEM IS NULL
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO V WHERE V.ID_CTE = C.ID_CTE))";

} // namespace

bool like(const QString &text, const QString &pattern)
{
    return likeAt(text, 0, pattern, 0);
}

// Follows the fallback of PKG_ERRO.MENSAGEM_ERRO step by step: strip leading spaces, tabs and line
// breaks, keep the first line with CR counted as a break, drop one leading severity word and the
// blanks after it, then trim spaces and tabs at both ends. "\n ERROR:  relation x\nLINE 1" gives
// "Erro no banco de dados: relation x"; when nothing is left, the wording has no colon.
QString defaultErrorWording(const QString &error)
{
    QString t = error;
    qsizetype start = 0;
    while (start < t.size() && (t[start] == QLatin1Char(' ') || t[start] == QLatin1Char('\t') ||
                                t[start] == QLatin1Char('\r') || t[start] == QLatin1Char('\n')))
        ++start;
    t = t.mid(start);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t = t.section(QLatin1Char('\n'), 0, 0);
    // Severity words match case-sensitively and only at the very start, so "error: x" keeps its
    // prefix.
    static const QRegularExpression severity(QStringLiteral("^(ERROR|ERRO|FATAL|PANIC):\\s*"));
    t.remove(severity);
    while (!t.isEmpty() && (t.front() == QLatin1Char(' ') || t.front() == QLatin1Char('\t')))
        t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QLatin1Char('\t')))
        t.chop(1);
    if (t.isEmpty())
        return QStringLiteral("Erro no banco de dados.");
    return QStringLiteral("Erro no banco de dados: ") + t;
}

// The value text follows the colon; the routines pass an empty string and append the value in SQL.
QString invalidCompanyMessage(const QString &valueText)
{
    return QStringLiteral("Código de empresa inválido: %1").arg(valueText);
}

// With iterations 3: h1 = sha256(salt + utf8(password)), h2 = sha256(h1 + salt), h3 = sha256(h2 +
// salt), returned as lowercase hex; 1 or fewer iterations return h1. The PostgreSQL routine runs
// the same rounds.
QByteArray rolePasswordHash(const QString &password, const QByteArray &salt, int iterations)
{
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(salt);
    sha.addData(password.toUtf8());
    QByteArray h = sha.result();
    for (int i = 2; i <= iterations; ++i) {
        sha.reset();
        sha.addData(h);
        sha.addData(salt);
        h = sha.result();
    }
    return h.toHex();
}

QString roleNotConfiguredMessage()
{
    return QStringLiteral("Senha da role KORVA_USER não cadastrada.");
}

QString roleWrongPasswordMessage()
{
    return QStringLiteral("Senha da role KORVA_USER inválida.");
}

// Wraps the row query as the subquery PENDENTES; rows are counted, so a CT-e lacking both a
// receivable and a trip link counts twice.
QString postingCheckSql()
{
    return QStringLiteral("SELECT COUNT(*) FROM (%1) PENDENTES")
        .arg(QString::fromUtf8(inconsistencyRows));
}

// The row query follows the column list directly, its text beginning with a line break, so INSERT
// ... SELECT fills the six columns in order.
QString postingInsertSql()
{
    return QStringLiteral("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                          "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)") +
           QString::fromUtf8(inconsistencyRows);
}

// The posting's result: CT-es of the company in the period whose SITUACAO is not 'C', a NULL
// SITUACAO included.
QString postingCountSql()
{
    return QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.CTE C WHERE C.CODIGO_EMPRESA = $1 "
                          "AND C.DATA_EMISSAO BETWEEN $2 AND $3 "
                          "AND COALESCE(C.SITUACAO, ' ') <> 'C'");
}

QString postingFailureTemplate()
{
    return QStringLiteral("CTB_ONLINE: contabilização on-line não realizada: %1 inconsistência(s) "
                          "na empresa %2 no período de %3 a %4.");
}

// Each arg() fills the lowest placeholder left: the count takes %1, the company %2, then both
// dates as dd/MM/yyyy, the same shape as PostgreSQL's to_char with 'DD/MM/YYYY'; an invalid QDate
// gives empty text.
QString postingFailureMessage(int inconsistencies, int company, const QDate &first,
                              const QDate &last)
{
    return postingFailureTemplate()
        .arg(inconsistencies)
        .arg(company)
        .arg(first.toString(QStringLiteral("dd/MM/yyyy")),
             last.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace korva::db::rules
