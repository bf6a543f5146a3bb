/*
 * Produces, as a list of CREATE OR REPLACE FUNCTION statements, the PostgreSQL side of the
 * product's routines: the session company and NLS flags kept in custom settings, role unlocking by
 * a salted password hash, company and vehicle lookups, error wording, and the accounting posting
 * with its inconsistency package. Message texts and posting SQL come from the rules namespace, so
 * these bodies say and select the same things as the SQLite functions. A failed posting leaves its
 * arguments behind as session advisory locks, which the key, clear and record routines read back
 * from pg_locks. Each statement can be run again over an existing database.
 */
#include "database/PostgresRoutines.h"

#include "database/RoutineRules.h"

namespace korva::db {

namespace {

// Turns text into an SQL string literal by doubling each single quote, so O'Neil becomes
// 'O''Neil'; every message spliced into a function body goes through here.
QString literal(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Session state that an error must not roll back (the pending posting) is
// kept as shared advisory locks held by the session: unlike settings and
// temporary tables they survive the failed transaction, belong to this
// session only and vanish when it ends. Shared locks never block each other.
const char *const postingKeys = R"SQL(
CREATE OR REPLACE FUNCTION korva_fis.pkg_inconsistencia_contabil_chave(p_campo integer)
RETURNS bigint LANGUAGE sql STABLE AS $fn$
    SELECT CASE WHEN l.objid::bigint > 2147483647 THEN l.objid::bigint - 4294967296
                ELSE l.objid::bigint END
      FROM pg_locks l
     WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.granted
       AND l.objsubid = 2 AND l.classid = (824100000 + p_campo)::oid
     LIMIT 1
$fn$)SQL";

// Releases each posting key this session holds, picked from pg_locks by the class range that
// CONTABILIZA locks. pg_locks shows the second integer key as an unsigned oid, so values above
// 2147483647 are shifted back by 2^32 before the unlock call takes them as signed: objid
// 4294967291 becomes -5.
const char *const zera = R"SQL(
CREATE OR REPLACE FUNCTION korva_fis.pkg_inconsistencia_contabil_zera_inconsistencia()
RETURNS void LANGUAGE plpgsql AS $fn$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT l.classid::bigint AS k1,
                    CASE WHEN l.objid::bigint > 2147483647 THEN l.objid::bigint - 4294967296
                         ELSE l.objid::bigint END AS k2
               FROM pg_locks l
              WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.granted
                AND l.objsubid = 2 AND l.classid::bigint BETWEEN 824100001 AND 824100003
    LOOP
        -- Held once: CONTABILIZA releases the previous posting before taking these.
        PERFORM pg_advisory_unlock_shared(r.k1::integer, r.k2::integer);
    END LOOP;
END
$fn$)SQL";

} // namespace

// `superuser` only changes the attributes of HABILITA_ROLE; every other statement is the same
// either way.
QStringList postgresRoutineDdl(bool superuser)
{
    QStringList out;

    // ------------------------------------------------------------ PKG_KORVA
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.pkg_korva_get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $fn$
    SELECT nullif(current_setting('korva.empresa', true), '')::integer
$fn$)SQL");

    // Keeps the company in the session setting korva.empresa; the third set_config argument,
    // false, makes it outlast the transaction. A NULL code stores the empty string, which
    // GET_EMPRESA reads back as NULL. A value such as 12.5 or 3000000000 raises the
    // invalid-company message, built here with an empty value so the SQL can append the text
    // itself: "Código de empresa inválido: 12.5".
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.pkg_korva_set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $fn$
BEGIN
    IF p_empresa IS NOT NULL AND (p_empresa <> trunc(p_empresa)
                                  OR p_empresa NOT BETWEEN -2147483648 AND 2147483647) THEN
        RAISE EXCEPTION '%', %1 || p_empresa::text;
    END IF;
    PERFORM set_config('korva.empresa', coalesce(p_empresa::bigint::text, ''), false);
END
$fn$)SQL")
               .arg(literal(rules::invalidCompanyMessage(QString())));

    // Sets the session date style to ISO output with day-month-year input order and records that
    // with korva.nls = '1', which NLS_DEFINIDO reads; both settings last for the session.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $fn$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    PERFORM set_config('korva.nls', '1', false);
END
$fn$)SQL");

    // Gives 1 only after SET_NLS_PARAMETERS has run in this session; an unset setting reads as
    // NULL because of missing_ok, and so gives 0.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.pkg_korva_nls_definido() RETURNS integer
LANGUAGE sql STABLE AS $fn$
    SELECT CASE WHEN current_setting('korva.nls', true) = '1' THEN 1 ELSE 0 END
$fn$)SQL");

    // The password arrives in clear text. Qt's PostgreSQL driver sends bound
    // values inside the EXECUTE text, which the server writes to its log
    // when the statement fails (log_min_error_statement): a superuser-owned
    // function pins that setting for its own failures.
    const QString pinned =
        superuser ? QStringLiteral("SECURITY DEFINER SET log_min_error_statement = panic "
                                   "SET search_path = pg_catalog, pg_temp")
                  : QString();
    // Recomputes the stored hash from the given password: the hex salt is decoded to bytes, round
    // one hashes salt then password, each further round hashes the previous digest then the salt,
    // up to ITERACOES rounds (one round when it is 1 or less). A match records the role in
    // korva.role for the session; no row or a mismatch raises the configured message. %2 occurs
    // twice and both take the role name; %1 stays empty unless the installer is a superuser.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.pkg_korva_habilita_role(p_senha text) RETURNS void
LANGUAGE plpgsql %1 AS $fn$
DECLARE
    r record;
    s bytea;
    h bytea;
BEGIN
    SELECT sal, iteracoes, hash INTO r FROM korva.role_senha WHERE nome_role = %2;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', %3;
    END IF;
    s := decode(r.sal, 'hex');
    h := sha256(s || convert_to(coalesce(p_senha, ''), 'UTF8'));
    FOR i IN 2..r.iteracoes LOOP
        h := sha256(h || s);
    END LOOP;
    IF encode(h, 'hex') <> r.hash THEN
        RAISE EXCEPTION '%', %4;
    END IF;
    PERFORM set_config('korva.role', %2, false);
END
$fn$)SQL")
               .arg(pinned, literal(QString::fromLatin1(rules::roleName)),
                    literal(rules::roleNotConfiguredMessage()),
                    literal(rules::roleWrongPasswordMessage()));

    // Gives 1 only when HABILITA_ROLE has succeeded in this session, by comparing korva.role with
    // the role name.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.pkg_korva_role_habilitada() RETURNS integer
LANGUAGE sql STABLE AS $fn$
    SELECT CASE WHEN current_setting('korva.role', true) = %1 THEN 1 ELSE 0 END
$fn$)SQL")
               .arg(literal(QString::fromLatin1(rules::roleName)));

    // --------------------------------------------------- company, vehicle
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.permissao_empresa(p_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $fn$
    SELECT CASE WHEN EXISTS (
        SELECT 1 FROM korva.usuario_empresa u
         WHERE upper(u.usuario) = upper(current_user::text)
           AND p_empresa = trunc(p_empresa)
           AND p_empresa BETWEEN -2147483648 AND 2147483647
           AND u.codigo_empresa = p_empresa::integer) THEN 1 ELSE 0 END
$fn$)SQL");

    // Gives the description of a vehicle, or NULL when no vehicle has that code.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva_fro.descricao_equipamento(p_codigo numeric) RETURNS varchar
LANGUAGE sql STABLE AS $fn$
    SELECT e.descricao FROM korva_fro.equipamento e
     WHERE p_codigo = trunc(p_codigo)
       AND p_codigo BETWEEN -2147483648 AND 2147483647
       AND e.codigo_equipamento = p_codigo::integer
$fn$)SQL");

    // ------------------------------------------------------------- PKG_ERRO
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.pkg_erro_mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql STABLE AS $fn$
DECLARE
    r record;
    linha text;
BEGIN
    IF p_erro IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT m.mensagem INTO r FROM korva.erro_mensagem m
     WHERE p_erro LIKE m.padrao ORDER BY m.prioridade, m.padrao LIMIT 1;
    IF FOUND THEN
        RETURN r.mensagem;
    END IF;
    linha := ltrim(p_erro, E' \t\r\n');
    linha := split_part(replace(linha, E'\r', E'\n'), E'\n', 1);
    linha := regexp_replace(linha, '^(ERROR|ERRO|FATAL|PANIC):\s*', '');
    linha := btrim(linha, E' \t');
    IF linha = '' THEN
        RETURN 'Erro no banco de dados.';
    END IF;
    RETURN 'Erro no banco de dados: ' || linha;
END
$fn$)SQL");

    // Raises the given text as the error message, or 'Erro' for NULL or empty text; passing it
    // through '%' keeps percent signs in the text from acting as placeholders.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.pkg_erro_gera_erro(p_texto text) RETURNS void
LANGUAGE plpgsql AS $fn$
BEGIN
    RAISE EXCEPTION '%', coalesce(nullif(p_texto, ''), 'Erro');
END
$fn$)SQL");

    // ------------------------------------------- accounting inconsistencies
    out << QString::fromLatin1(postingKeys);
    out << QString::fromLatin1(zera);

    // Records the pending posting's rows for the caller's session. It first deletes rows whose
    // backend pid no longer runs, and rows that carry this backend's pid with another start time,
    // left by an earlier backend with the same pid. Without all three keys nothing is pending and
    // it stops. Otherwise the day counts become dates again, key 10 giving date '1900-01-01' + 10,
    // and the dollar-quoted insert, whose own quotes need no escaping, runs with $1 to $3 bound;
    // its rows go through the view, which stamps this session's key.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva_fis.pkg_inconsistencia_contabil_grava_inconsistencia()
RETURNS void LANGUAGE plpgsql AS $fn$
DECLARE
    v_emp bigint := korva_fis.pkg_inconsistencia_contabil_chave(1);
    v_ini bigint := korva_fis.pkg_inconsistencia_contabil_chave(2);
    v_fim bigint := korva_fis.pkg_inconsistencia_contabil_chave(3);
BEGIN
    -- Rows left by sessions that ended without clearing them.
    DELETE FROM korva_fis.inconsistencia_contabilizacao_sessao s
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE a.pid::text = split_part(s.sessao, ':', 1))
        OR (split_part(s.sessao, ':', 1) = pg_backend_pid()::text
            AND s.sessao <> korva_fis.pkg_inconsistencia_contabil_sessao());
    IF v_emp IS NULL OR v_ini IS NULL OR v_fim IS NULL THEN
        RETURN;
    END IF;
    EXECUTE $rule$%1$rule$
      USING v_emp::integer, date '1900-01-01' + v_ini::integer, date '1900-01-01' + v_fim::integer;
END
$fn$)SQL")
               .arg(rules::postingInsertSql());

    // PostgreSQL's format() takes %s, not Qt's %1 to %4, so the shared template is rewritten, "%1
    // inconsistência(s)" becoming "%s inconsistência(s)"; the placeholders keep their order, so
    // format() fills them with count, company and both dates in sequence.
    QString failure = rules::postingFailureTemplate();
    for (int i = 1; i <= 4; ++i)
        failure.replace(QStringLiteral("%") + QString::number(i), QStringLiteral("%s"));
    // Validates the company and period, then counts pending inconsistencies with the check SQL.
    // When any are found it releases the previous posting's keys, takes three shared session locks
    // holding the company and each date as days since 1900-01-01 (ten days after it is 10), and
    // raises the CTB_ONLINE message; session-level locks stay held through that rollback, so
    // GRAVA_INCONSISTENCIA can still read them. Otherwise it returns how many CT-es of the period
    // have a SITUACAO other than 'C'.
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva_fis.pkg_contabilizacao_contabiliza(
    p_empresa numeric, p_data_inicial date, p_data_final date)
RETURNS integer LANGUAGE plpgsql AS $fn$
DECLARE
    v_emp integer;
    n bigint;
BEGIN
    IF p_empresa IS NULL OR p_empresa <> trunc(p_empresa)
       OR p_empresa NOT BETWEEN -2147483648 AND 2147483647 THEN
        RAISE EXCEPTION '%', %1 || coalesce(p_empresa::text, '');
    END IF;
    IF p_data_inicial IS NULL OR p_data_final IS NULL THEN
        RAISE EXCEPTION 'Período da contabilização inválido.';
    END IF;
    v_emp := p_empresa::integer;
    EXECUTE $rule$%2$rule$ INTO n USING v_emp, p_data_inicial, p_data_final;
    IF n > 0 THEN
        PERFORM korva_fis.pkg_inconsistencia_contabil_zera_inconsistencia();
        PERFORM pg_advisory_lock_shared(824100001, v_emp);
        PERFORM pg_advisory_lock_shared(824100002, p_data_inicial - date '1900-01-01');
        PERFORM pg_advisory_lock_shared(824100003, p_data_final - date '1900-01-01');
        RAISE EXCEPTION '%', format(%3, n, v_emp, to_char(p_data_inicial, 'DD/MM/YYYY'),
                                    to_char(p_data_final, 'DD/MM/YYYY'));
    END IF;
    EXECUTE $rule$%4$rule$ INTO n USING v_emp, p_data_inicial, p_data_final;
    RETURN n;
END
$fn$)SQL")
               .arg(literal(rules::invalidCompanyMessage(QString())), rules::postingCheckSql(),
                    literal(failure), rules::postingCountSql());

    // ------------------------------------------------------------ built-ins
    out << QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION korva.sysdate() RETURNS timestamp without time zone
LANGUAGE sql STABLE AS $fn$
    SELECT LOCALTIMESTAMP(0)
$fn$)SQL");
    return out;
}

} // namespace korva::db
