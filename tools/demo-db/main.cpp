// korva-demo-db: creates the demo product database on SQLite or PostgreSQL.
//
//   korva-demo-db --sqlite DIR | --postgres CONNINFO [--ctes N] [--seed S]
//                 [--months M] [--last-month YYYY-MM | --today YYYY-MM-DD] [--user NAME]
//                 [--no-fixtures]
//
// The fleet covers the complete months before today unless --last-month
// says otherwise; --today pins "today" for repeatable databases. The
// documented fixtures keep their fixed dates (March 2026).
//
// The role password (KORVA_USER) comes from the environment variable
// KORVA_ROLE_PASSWORD; without it the documented demo password is used.

#include "core/Errors.h"
#include "database/Database.h"
#include "database/demo/DemoGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>

#include <cstdio>

namespace {

// A demo value, documented in docs/demo-data.md; deployments set their own.
const char *const demoRolePassword = "KORVADEMO2026ROLEUSER0000001X";

// Prints the message to standard error after the tool's name and returns 1, so each check in main
// can end the process with "return fail(...)" and exit code 1.
int fail(const QString &message)
{
    std::fprintf(stderr, "korva-demo-db: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The logos are raster pictures of plain shapes: no windowing system needed.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korva-demo-db"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria o banco de demonstração do KORVA (SQLite ou PostgreSQL)."));
    parser.addHelpOption();
    const QCommandLineOption sqliteOption(
        QStringLiteral("sqlite"), QStringLiteral("Pasta dos arquivos SQLite (criada se faltar)."),
        QStringLiteral("DIR"));
    const QCommandLineOption postgresOption(QStringLiteral("postgres"),
                                            QStringLiteral("Conexão PostgreSQL (formato libpq)."),
                                            QStringLiteral("CONNINFO"));
    // An option given a default as its fourth argument makes value() return that default when the
    // option is absent; for example, leaving out --ctes yields "3000".
    const QCommandLineOption ctesOption(QStringLiteral("ctes"),
                                        QStringLiteral("CT-es da frota gerada (padrão 3000)."),
                                        QStringLiteral("N"), QStringLiteral("3000"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Semente (padrão 1)."), QStringLiteral("S"),
                                        QStringLiteral("1"));
    const QCommandLineOption monthsOption(QStringLiteral("months"),
                                          QStringLiteral("Meses cobertos pela frota (padrão 6)."),
                                          QStringLiteral("M"), QStringLiteral("6"));
    const QCommandLineOption lastMonthOption(
        QStringLiteral("last-month"),
        QStringLiteral("Último mês da frota (padrão: o último mês completo antes de hoje)."),
        QStringLiteral("YYYY-MM"));
    const QCommandLineOption todayOption(
        QStringLiteral("today"),
        QStringLiteral("Data de hoje para o cálculo do último mês completo (padrão: a data do "
                       "sistema)."),
        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption userOption(
        QStringLiteral("user"),
        QStringLiteral("Usuário com acesso às empresas 1, 2, 3 e 9 (padrão KORVA)."),
        QStringLiteral("NAME"), QStringLiteral("KORVA"));
    const QCommandLineOption noFixturesOption(
        QStringLiteral("no-fixtures"), QStringLiteral("Sem os casos de teste da empresa 9."));
    parser.addOptions({sqliteOption, postgresOption, ctesOption, seedOption, monthsOption,
                       lastMonthOption, todayOption, userOption, noFixturesOption});
    // process() handles --help itself and stops the program on unknown options, before any of the
    // checks below run.
    parser.process(app);

    // Exactly one target is required: when both options are set, or neither is, the two isSet
    // results are equal and the run fails.
    if (parser.isSet(sqliteOption) == parser.isSet(postgresOption))
        return fail(QStringLiteral("informe --sqlite DIR ou --postgres CONNINFO (um dos dois)."));

    korva::demo::DemoOptions options;
    bool ok = false;
    // ok turns false for text that is not a number, so "abc" fails this check just as negative
    // counts and counts above 20000000 do.
    options.ctes = parser.value(ctesOption).toLongLong(&ok);
    if (!ok || options.ctes < 0 || options.ctes > 20000000)
        return fail(QStringLiteral("--ctes deve ser um número entre 0 e 20000000."));
    // The seed is read as unsigned, and ok reports any text that does not parse as an unsigned
    // number.
    options.seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok)
        return fail(QStringLiteral("--seed deve ser um número inteiro não negativo."));
    options.months = parser.value(monthsOption).toInt(&ok);
    if (!ok || options.months < 1 || options.months > 240)
        return fail(QStringLiteral("--months deve ser um número entre 1 e 240."));
    // The two ways of fixing the last month exclude each other, so giving both is refused rather
    // than letting one win silently.
    if (parser.isSet(lastMonthOption) && parser.isSet(todayOption))
        return fail(QStringLiteral("informe --last-month ou --today, não os dois."));
    if (parser.isSet(lastMonthOption)) {
        // Appending "-01" turns YYYY-MM into the first day of that month, so "2026-02" becomes 1
        // February 2026; an impossible month such as "2026-13" gives an invalid date and fails the
        // check below.
        options.lastMonth = QDate::fromString(parser.value(lastMonthOption) + QStringLiteral("-01"),
                                              QStringLiteral("yyyy-MM-dd"));
        if (!options.lastMonth.isValid())
            return fail(QStringLiteral("--last-month deve ter a forma AAAA-MM."));
    } else {
        // Without --today the system date is used, so runs on different days can cover different
        // months.
        QDate today = QDate::currentDate();
        if (parser.isSet(todayOption)) {
            today = QDate::fromString(parser.value(todayOption), QStringLiteral("yyyy-MM-dd"));
            if (!today.isValid())
                return fail(QStringLiteral("--today deve ser uma data AAAA-MM-DD válida."));
        }
        // The last month is derived from today, whether that is the system date or the date pinned
        // by --today.
        options.lastMonth = korva::demo::lastCompleteMonth(today);
    }
    // Trimming means a name made only of spaces counts as empty and is refused.
    options.user = parser.value(userOption).trimmed();
    if (options.user.isEmpty())
        return fail(QStringLiteral("--user não pode ser vazio."));
    options.fixtures = !parser.isSet(noFixturesOption);
    // An unset or empty variable falls back to the built-in demo value.
    options.rolePassword = qEnvironmentVariable("KORVA_ROLE_PASSWORD");
    if (options.rolePassword.isEmpty())
        options.rolePassword = QString::fromLatin1(demoRolePassword);

    // The same name is used to open the connection and to remove it, both after success and in the
    // catch block.
    const QString connectionName = QStringLiteral("korva-demo-db");
    QElapsedTimer timer;
    timer.start();
    try {
        korva::demo::DemoSummary summary;
        {
            QSqlDatabase db;
            if (parser.isSet(sqliteOption)) {
                const QString dir = parser.value(sqliteOption);
                // mkpath also succeeds when the folder already exists, so an existing DIR is
                // reused.
                if (!QDir().mkpath(dir))
                    return fail(QStringLiteral("não foi possível criar a pasta %1").arg(dir));
                db = korva::db::openSqlite(dir, connectionName, options.user,
                                           korva::db::SqliteFiles::CreateMissing);
            } else {
                db = korva::db::openPostgres(parser.value(postgresOption), connectionName);
            }
            QString lastStage;
            int lastTenth = -1;
            // The callback prints a line only when the stage changes or progress reaches a new
            // tenth. For example, done 0.37 gives tenth 3, printed as " 30%"; further calls up to
            // 0.39 print nothing.
            summary =
                korva::demo::generateDemo(db, options, [&](const QString &stage, double done) {
                    const int tenth = int(done * 10);
                    if (stage != lastStage || tenth != lastTenth)
                        std::fprintf(stderr, "  %s %3d%%\n", qPrintable(stage), tenth * 10);
                    lastStage = stage;
                    lastTenth = tenth;
                });
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
        // elapsed() counts milliseconds, so dividing by 1000.0 gives seconds, which are shown with
        // one decimal.
        std::printf(
            "Banco de demonstração criado: %lld CT-es, %lld viagens, %lld linhas em %.1f s.\n",
            static_cast<long long>(summary.ctes), static_cast<long long>(summary.trips),
            static_cast<long long>(summary.rows), timer.elapsed() / 1000.0);
    } catch (const korva::Error &e) {
        // When an error is thrown, db has already been destroyed by stack unwinding out of the try
        // block, so the connection can be removed here before the message is printed.
        QSqlDatabase::removeDatabase(connectionName);
        return fail(e.message());
    }
    return 0;
}
