/*
 * Registers SQLite scalar functions that stand in for package routines and for the built-ins
 * TO_CHAR, TO_DATE, UPPER, LOWER, SYSDATE and USER on one connection. registerSqliteRoutines
 * creates a single SessionState and gives every registered function its own shared_ptr handle to
 * it as user data; each function reaches it through state(ctx), so the company, flags, pending
 * posting and session key last as long as any registration does. Routines that read tables run a
 * Statement on the calling connection and turn any SQLite failure into an error result for the
 * calling SQL statement. Posting works in three steps: contabiliza stores a failed period,
 * gravaInconsistencia writes it and zeraInconsistencia forgets it.
 */
#include "database/SqliteRoutines.h"

#include "database/OracleFormat.h"
#include "database/RoutineRules.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace korva::db {

namespace {

// What Oracle keeps in package variables, per connection.
struct SessionState
{
    // Set once at registration; bound as $user by permissaoEmpresa and returned by korva_user.
    QString user;
    // Empty until set_empresa receives a valid number; set_empresa(NULL) empties it again, and
    // get_empresa then returns NULL.
    std::optional<qint64> company;
    // Only set to true by setNlsParameters; nothing in this file clears it.
    bool nls = false;
    // Becomes true only after habilitaRole matches the stored hash; nothing here resets it.
    bool roleEnabled = false;
    struct Posting
    {
        // The three fields are bound, in order, as $1, $2 and $3 by runPostingStatement.
        qint64 company;
        QString first; // ISO dates
        QString last;
    };
    // Set by contabiliza when its check finds rows, inserted by gravaInconsistencia, and cleared
    // only by zeraInconsistencia.
    std::optional<Posting> pendingPosting;
    // Owner of this connection's rows of the inconsistency table.
    QString sessionKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
};

using StateHandle = std::shared_ptr<SessionState>;

// The user data is the StateHandle pointer made at registration, so a double dereference yields
// the shared SessionState; it is only valid for functions registered by registerSqliteRoutines.
SessionState &state(sqlite3_context *ctx)
{
    return **static_cast<StateHandle *>(sqlite3_user_data(ctx));
}

// Destructor given to sqlite3_create_function_v2: deleting one handle drops one share, and the
// state is freed when the last registration goes.
void destroyHandle(void *p)
{
    delete static_cast<StateHandle *>(p);
}

// A SQL NULL gives a null QString; the byte count is read after sqlite3_value_text, so it is the
// length of the UTF-8 form that SQLite converted to.
QString textArg(sqlite3_value *v)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed when
    // this returns.
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray u = message.toUtf8();
    // The statement that called the function fails with this text as its error.
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

// A statement run on the function's own connection; finalised on scope exit
// (a statement left open would keep the connection from closing).
class Statement
{
public:
    // Prepares on the connection that invoked the function; on failure m_stmt stays null and the
    // message is kept, so callers check ok() before binding or stepping.
    Statement(sqlite3_context *ctx, const QString &sql)
    {
        m_db = sqlite3_context_db_handle(ctx);
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &m_stmt, nullptr) != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    // sqlite3_finalize accepts a null statement, so a failed prepare is also finalised without
    // harm.
    ~Statement() { sqlite3_finalize(m_stmt); }
    // Copying is blocked because two copies would finalise the same statement.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    sqlite3_stmt *get() const { return m_stmt; }

    // Parameters are addressed by their full name, prefix included, e.g. "$code".
    void bind(const char *name, qint64 v) { sqlite3_bind_int64(m_stmt, index(name), v); }
    void bind(const char *name, const QString &v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(m_stmt, index(name), u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    void bindValue(const char *name, sqlite3_value *v)
    {
        sqlite3_bind_value(m_stmt, index(name), v);
    }

    // SQLITE_ROW, SQLITE_DONE; anything else records the error.
    int step()
    {
        // On a failure the connection's message is stored, which also makes ok() false.
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return rc;
    }

private:
    int index(const char *name) const { return sqlite3_bind_parameter_index(m_stmt, name); }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
};

// A whole number in the 32-bit range from an INTEGER, REAL or numeric TEXT.
std::optional<qint64> wholeNumber(sqlite3_value *v, QString *shown)
{
    // An INTEGER is taken as is, a REAL as its double, and anything else (TEXT, BLOB, NULL) parsed
    // from trimmed text. shown is filled before validation, so the error message can quote the
    // input. Examples: 12.0 gives 12; " 7 " gives 7; 12.5, "abc", NULL and 3000000000 (above
    // 2147483647) give nullopt.
    double d = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        *shown = QString::number(sqlite3_value_int64(v));
        d = double(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        d = sqlite3_value_double(v);
        *shown = shortestDecimal(d);
        break;
    default: {
        *shown = textArg(v);
        bool ok = false;
        d = shown->trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    }
    // The result must be finite, have no fractional part and fit the qint32 range, although it is
    // returned as qint64.
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<qint32>::min() ||
        d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint64(d);
}

// ---------------------------------------------------------------- PKG_KORVA

void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Returns the session company, or NULL while none is set.
    const SessionState &s = state(ctx);
    if (s.company)
        sqlite3_result_int64(ctx, *s.company);
    else
        sqlite3_result_null(ctx);
}

// An invalid argument fails the call and leaves the previous company unchanged.
void setEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SessionState &s = state(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        s.company.reset();
        sqlite3_result_null(ctx);
        return;
    }
    QString shown;
    const std::optional<qint64> code = wholeNumber(argv[0], &shown);
    if (!code) {
        resultError(ctx, rules::invalidCompanyMessage(shown));
        return;
    }
    s.company = *code;
    sqlite3_result_null(ctx);
}

void setNlsParameters(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Only records that the call was made; no formatting behaviour in this file depends on it.
    state(ctx).nls = true;
    sqlite3_result_null(ctx);
}

void nlsDefined(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, state(ctx).nls ? 1 : 0);
}

// Reads the salt (stored as hex), the iteration count and the stored hash for rules::roleName,
// hashes the given password with them and compares. No row gives the not-configured error; a
// mismatch gives the wrong-password error and leaves roleEnabled as it was.
void habilitaRole(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SessionState &s = state(ctx);
    Statement q(ctx, QStringLiteral("SELECT SAL, ITERACOES, HASH FROM korva.ROLE_SENHA "
                                    "WHERE NOME_ROLE = $role"));
    if (!q.ok()) {
        resultError(ctx, q.error());
        return;
    }
    q.bind("$role", QString::fromLatin1(rules::roleName));
    const int rc = q.step();
    if (rc == SQLITE_DONE) {
        resultError(ctx, rules::roleNotConfiguredMessage());
        return;
    }
    if (rc != SQLITE_ROW) {
        resultError(ctx, q.error());
        return;
    }
    const QByteArray salt =
        QByteArray::fromHex(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 0)));
    const int iterations = sqlite3_column_int(q.get(), 1);
    const QByteArray stored(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 2)));
    const QByteArray given = rules::rolePasswordHash(textArg(argv[0]), salt, iterations);
    // Compare without stopping at the first difference.
    unsigned char diff = given.size() == stored.size() ? 0 : 1;
    for (qsizetype i = 0; i < qMin(given.size(), stored.size()); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ stored[i]);
    if (diff != 0) {
        resultError(ctx, rules::roleWrongPasswordMessage());
        return;
    }
    s.roleEnabled = true;
    sqlite3_result_null(ctx);
}

void roleEnabled(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, state(ctx).roleEnabled ? 1 : 0);
}

// Returns 1 when the session user has a USUARIO_EMPRESA row for the company, matching the user
// name without regard to case; NULL or invalid input gives 0, not an error. The UPPER in the query
// resolves to the Unicode-aware upper registered on this connection.
void permissaoEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QString shown;
    const std::optional<qint64> code = wholeNumber(argv[0], &shown);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !code) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    Statement q(ctx,
                QStringLiteral("SELECT 1 FROM korva.USUARIO_EMPRESA "
                               "WHERE UPPER(USUARIO) = UPPER($user) AND CODIGO_EMPRESA = $code"));
    if (!q.ok()) {
        resultError(ctx, q.error());
        return;
    }
    q.bind("$user", state(ctx).user);
    q.bind("$code", *code);
    const int rc = q.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        resultError(ctx, q.error());
        return;
    }
    sqlite3_result_int(ctx, rc == SQLITE_ROW ? 1 : 0);
}

// Returns the DESCRICAO value with its SQLite type unchanged; an unknown code, NULL or an invalid
// number gives NULL.
void descricaoEquipamento(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QString shown;
    const std::optional<qint64> code = wholeNumber(argv[0], &shown);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !code) {
        sqlite3_result_null(ctx);
        return;
    }
    Statement q(ctx, QStringLiteral("SELECT DESCRICAO FROM korva_fro.EQUIPAMENTO "
                                    "WHERE CODIGO_EQUIPAMENTO = $code"));
    if (!q.ok()) {
        resultError(ctx, q.error());
        return;
    }
    q.bind("$code", *code);
    const int rc = q.step();
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(q.get(), 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        resultError(ctx, q.error());
}

// ---------------------------------------------------------------- PKG_ERRO

void mensagemErro(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Scans the rows of wordingLookupSql in the order the query returns them; the first row whose
    // pattern (column 0) matches the error through rules::like supplies the wording in column 1,
    // so row order decides between overlapping patterns. Rows with a NULL pattern are skipped, and
    // when no row matches, defaultErrorWording is returned.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString error = textArg(argv[0]);
    Statement q(ctx, QString::fromLatin1(rules::wordingLookupSql));
    if (!q.ok()) {
        resultError(ctx, q.error());
        return;
    }
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        const auto *pattern = reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 0));
        if (pattern && rules::like(error, QString::fromUtf8(pattern))) {
            sqlite3_result_value(ctx, sqlite3_column_value(q.get(), 1));
            return;
        }
    }
    if (rc != SQLITE_DONE) {
        resultError(ctx, q.error());
        return;
    }
    resultText(ctx, rules::defaultErrorWording(error));
}

// Always fails the calling statement; NULL or empty text falls back to "Erro".
void geraErro(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString text = textArg(argv[0]);
    resultError(ctx, text.isEmpty() ? QStringLiteral("Erro") : text);
}

// --------------------------------------------------- accounting posting

bool runPostingStatement(sqlite3_context *ctx, const QString &sql,
                         const SessionState::Posting &posting, qint64 *count, QString *error)
{
    // Only the first row is read: count receives its column 0, or 0 when there is no row; callers
    // that need no count pass null.
    Statement q(ctx, sql);
    if (!q.ok()) {
        *error = q.error();
        return false;
    }
    q.bind("$1", posting.company);
    q.bind("$2", posting.first);
    q.bind("$3", posting.last);
    const int rc = q.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        *error = q.error();
        return false;
    }
    if (count)
        *count = rc == SQLITE_ROW ? sqlite3_column_int64(q.get(), 0) : 0;
    return true;
}

// Keeps the first 10 characters, so 'YYYY-MM-DD HH:MM:SS' is cut to its date part; the QDate check
// then rejects well-shaped but impossible dates, such as month 13.
bool isoDateArg(sqlite3_value *v, QString *iso)
{
    *iso = textArg(v).left(10);
    return looksLikeIsoDate(*iso) && QDate::fromString(*iso, Qt::ISODate).isValid();
}

// Validates the company and both dates, then runs the check query. When it finds rows, the posting
// is kept as pending and the call fails with a message carrying the count; otherwise it returns
// the count from postingCountSql. A successful call leaves any earlier pending posting in place.
void contabiliza(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SessionState &s = state(ctx);
    QString shown;
    const std::optional<qint64> company = wholeNumber(argv[0], &shown);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !company) {
        resultError(ctx, rules::invalidCompanyMessage(shown));
        return;
    }
    SessionState::Posting posting{*company, {}, {}};
    if (!isoDateArg(argv[1], &posting.first) || !isoDateArg(argv[2], &posting.last)) {
        resultError(ctx, QStringLiteral("Período da contabilização inválido."));
        return;
    }
    qint64 found = 0;
    QString error;
    if (!runPostingStatement(ctx, rules::postingCheckSql(), posting, &found, &error)) {
        resultError(ctx, error);
        return;
    }
    // The count is narrowed to int for the message.
    if (found > 0) {
        s.pendingPosting = posting;
        resultError(ctx,
                    rules::postingFailureMessage(int(found), int(*company),
                                                 QDate::fromString(posting.first, Qt::ISODate),
                                                 QDate::fromString(posting.last, Qt::ISODate)));
        return;
    }
    qint64 posted = 0;
    if (!runPostingStatement(ctx, rules::postingCountSql(), posting, &posted, &error)) {
        resultError(ctx, error);
        return;
    }
    sqlite3_result_int64(ctx, posted);
}

// With no pending posting this does nothing and returns NULL; after inserting, it leaves
// pendingPosting set, so only zeraInconsistencia clears it.
void gravaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    const SessionState &s = state(ctx);
    if (s.pendingPosting) {
        QString error;
        if (!runPostingStatement(ctx, rules::postingInsertSql(), *s.pendingPosting, nullptr,
                                 &error)) {
            resultError(ctx, error);
            return;
        }
    }
    sqlite3_result_null(ctx);
}

void zeraInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    state(ctx).pendingPosting.reset();
    sqlite3_result_null(ctx);
}

void sessaoInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    // A random UUID without braces, created once for each registerSqliteRoutines call, so each
    // connection's rows of the inconsistency table carry their own key.
    resultText(ctx, state(ctx).sessionKey);
}

// ---------------------------------------------------------------- built-ins

void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Local time to whole seconds, in the same text layout the schema uses for Timestamp columns.
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void user(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, state(ctx).user);
}

// Strips an optional FM prefix in any case, then accepts only 9, 0, '.' and D/d. For example
// "FM990D00" is a number mask, while "YYYY" and a bare "FM" are not and go to date formatting.
bool isNumberMask(const QString &format)
{
    QString f = format;
    if (f.startsWith(QLatin1String("FM"), Qt::CaseInsensitive))
        f = f.mid(2);
    if (f.isEmpty())
        return false;
    for (QChar c : f) {
        if (c != QLatin1Char('9') && c != QLatin1Char('0') && c != QLatin1Char('.') &&
            c.toUpper() != QLatin1Char('D'))
            return false;
    }
    return true;
}

// With one argument, REALs are shown via shortestDecimal and any other type as SQLite's text form.
// With a mask, number masks format a decimal string through formatNumber; any other mask formats
// the value's text as a date or time. Errors are prefixed "TO_CHAR: ".
void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString out;
    QString error;
    if (argc < 2) {
        // Without a mask: the value as text.
        resultText(ctx, sqlite3_value_type(v) == SQLITE_FLOAT
                            ? shortestDecimal(sqlite3_value_double(v))
                            : textArg(v));
        return;
    }
    const QString format = textArg(argv[1]);
    bool ok = false;
    if (isNumberMask(format)) {
        QString decimal;
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            decimal = QString::number(sqlite3_value_int64(v));
            break;
        case SQLITE_FLOAT:
            decimal = shortestDecimal(sqlite3_value_double(v));
            break;
        default:
            decimal = textArg(v);
        }
        ok = formatNumber(decimal, format, &out, &error);
    } else {
        ok = formatDateTime(textArg(v), format, &out, &error);
    }
    if (ok)
        resultText(ctx, out);
    else
        resultError(ctx, QStringLiteral("TO_CHAR: ") + error);
}

// Without a format, text shaped like an ISO date is accepted and cut to 'YYYY-MM-DD'; with a
// format, parseDate turns it into ISO text. NULL stays NULL.
void toDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textArg(argv[0]);
    if (argc < 2) {
        if (looksLikeIsoDate(text)) {
            resultText(ctx, text.left(10));
            return;
        }
        resultError(ctx, QStringLiteral("TO_DATE: data inválida: \"%1\"").arg(text));
        return;
    }
    QString iso;
    QString error;
    if (parseDate(text, textArg(argv[1]), &iso, &error))
        resultText(ctx, iso);
    else
        resultError(ctx, QStringLiteral("TO_DATE: ") + error);
}

// SQLite's own UPPER and LOWER fold ASCII letters only; the product's
// names carry accents ("JOÃO"), and both other engines fold them.
void caseFold(sqlite3_context *ctx, sqlite3_value *v, bool upper)
{
    // QString case mapping covers accented letters, e.g. "joão" becomes "JOÃO"; NULL stays NULL.
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textArg(v);
    resultText(ctx, upper ? text.toUpper() : text.toLower());
}

void upperUnicode(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    caseFold(ctx, argv[0], true);
}

void lowerUnicode(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    caseFold(ctx, argv[0], false);
}

// args is the exact argument count; one name registered with two counts, as to_char and to_date
// are, gives two separate overloads.
struct Routine
{
    const char *name;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
    int args;
    bool deterministic;
};

// Only the pure conversions are marked deterministic; routines that read session state, tables or
// the clock are not, so SQLite does not treat their results as constant. Registering upper and
// lower replaces SQLite's own versions on this connection.
const Routine routines[] = {
    {"korva_pkg_korva_get_empresa", getEmpresa, 0, false},
    {"korva_pkg_korva_set_empresa", setEmpresa, 1, false},
    {"korva_set_nls_parameters", setNlsParameters, 0, false},
    {"korva_pkg_korva_nls_definido", nlsDefined, 0, false},
    {"korva_pkg_korva_habilita_role", habilitaRole, 1, false},
    {"korva_pkg_korva_role_habilitada", roleEnabled, 0, false},
    {"korva_permissao_empresa", permissaoEmpresa, 1, false},
    {"korva_fro_descricao_equipamento", descricaoEquipamento, 1, false},
    {"korva_pkg_erro_mensagem_erro", mensagemErro, 1, false},
    {"korva_pkg_erro_gera_erro", geraErro, 1, false},
    {"korva_fis_pkg_contabilizacao_contabiliza", contabiliza, 3, false},
    {"korva_fis_pkg_inconsistencia_contabil_grava_inconsistencia", gravaInconsistencia, 0, false},
    {"korva_fis_pkg_inconsistencia_contabil_zera_inconsistencia", zeraInconsistencia, 0, false},
    {"korva_fis_pkg_inconsistencia_contabil_sessao", sessaoInconsistencia, 0, false},
    {"korva_sysdate", sysdate, 0, false},
    {"korva_user", user, 0, false},
    {"to_char", toChar, 1, true},
    {"to_char", toChar, 2, true},
    {"to_date", toDate, 1, true},
    {"to_date", toDate, 2, true},
    {"upper", upperUnicode, 1, true},
    {"lower", lowerUnicode, 1, true},
};

} // namespace

// Creates one SessionState per call and registers every entry of routines against it. It stops at
// the first failure, keeps earlier registrations in place and returns false with a message naming
// the routine.
bool registerSqliteRoutines(sqlite3 *db, const QString &sessionUser, QString *error)
{
    auto shared = std::make_shared<SessionState>();
    shared->user = sessionUser;
    for (const Routine &r : routines) {
        // The session key is read by the inconsistency view and its
        // triggers: harmless there, whatever the trusted_schema setting.
        const bool usedBySchema = r.function == sessaoInconsistencia;
        // Only the session-key function is marked SQLITE_INNOCUOUS, so it alone stays callable
        // from the view and triggers when trusted_schema is off.
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0) |
                          (usedBySchema ? SQLITE_INNOCUOUS : 0);
        // Each registration holds a share of the state; SQLite drops it when
        // the function is replaced or the connection closes.
        auto *handle = new StateHandle(shared);
        const int rc = sqlite3_create_function_v2(db, r.name, r.args, flags, handle, r.function,
                                                  nullptr, nullptr, destroyHandle);
        if (rc != SQLITE_OK) {
            *error = QStringLiteral("Não foi possível registrar a rotina %1: %2")
                         .arg(QLatin1String(r.name), QString::fromUtf8(sqlite3_errmsg(db)));
            return false;
        }
    }
    return true;
}

} // namespace korva::db
