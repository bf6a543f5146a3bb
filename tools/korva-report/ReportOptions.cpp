/*
 * Turns korva-report's command line into ReportOptions. parseReportOptions() registers the list
 * from allOptions(), which the help text also uses, then runs five groups in turn: repeats,
 * connection, period, filters and outputs. Each group yields a value or a refusal, and the first
 * refusal in that order is reported. The codeOptions and choiceOptions tables bind option names to
 * NetBillingFilters members through pointers-to-member, so parsing and adoptRecordedFilters() walk
 * the same rows. With --compare, adoptRecordedFilters() runs after parsing: it checks the given
 * options against the paid workbook's filters and then takes those filters over.
 */
#include "tools/korva-report/ReportOptions.h"

#include "core/OutputSet.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <span>

namespace korva::batch {

namespace {

// One numeric code filter: its option name, its help text (marked for translation here and
// translated when the option list is built), and the NetBillingFilters member whose code field
// receives the value.
struct CodeOption
{
    const char *name;
    const char *help;
    NetBillingFilters::Code NetBillingFilters::*member;
};

// These rows drive allOptions(), filterOptions() and adoptRecordedFilters(). A new row therefore
// gets an option, its parsing and its check against the paid workbook, although the check skips
// assessment.
const CodeOption codeOptions[] = {
    {"customer", QT_TRANSLATE_NOOP("korva::batch::ReportOptions", "Cliente (CODIGO_ENTIDADE)."),
     &NetBillingFilters::customer},
    {"trip", QT_TRANSLATE_NOOP("korva::batch::ReportOptions", "Viagem (ID_CTE_VIAGEM)."),
     &NetBillingFilters::trip},
    {"cte", QT_TRANSLATE_NOOP("korva::batch::ReportOptions", "CT-e (ID_CTE)."),
     &NetBillingFilters::cte},
    {"assessment",
     QT_TRANSLATE_NOOP("korva::batch::ReportOptions", "Apuração de gratificação (com --bonus)."),
     &NetBillingFilters::assessment},
    {"driver", QT_TRANSLATE_NOOP("korva::batch::ReportOptions", "Motorista."),
     &NetBillingFilters::driver},
    {"vehicle", QT_TRANSLATE_NOOP("korva::batch::ReportOptions", "Veículo."),
     &NetBillingFilters::vehicle},
};

// One accepted word and the enum value it stands for. The value is stored as an int so that one
// table type serves every radio group.
struct Choice
{
    const char *word;
    int value;
};

const Choice documentBases[] = {{"cte", NetBillingFilters::CteDates},
                                {"trip", NetBillingFilters::TripDates}};
const Choice dateFields[] = {{"issue", NetBillingFilters::Issue},
                             {"departure", NetBillingFilters::Departure},
                             {"service", NetBillingFilters::ServiceProvision},
                             {"return", NetBillingFilters::TripReturn}};
const Choice layouts[] = {{"analytic", NetBillingFilters::Analytic},
                          {"synthetic", NetBillingFilters::Synthetic}};

// The radio groups of the window, each an option of words.
struct ChoiceOption
{
    const char *name;
    int NetBillingFilters::*member;
    std::span<const Choice> words;
};

// Each entry ties an option to the int member it sets and to its table of words. This lets
// filterOptions() and adoptRecordedFilters() handle every group in one loop.
const ChoiceOption choiceOptions[] = {
    {"document-base", &NetBillingFilters::documentBase, documentBases},
    {"date-filter", &NetBillingFilters::dateField, dateFields},
    {"mode", &NetBillingFilters::layout, layouts},
};

// Matches the word exactly and case-sensitively. When nothing matches, the loop has gathered every
// accepted word for the message, so --mode Analytic reports "analytic ou synthetic". *out is left
// untouched on failure.
bool choose(const QString &option, const QString &word, std::span<const Choice> choices, int *out,
            QString *error)
{
    QStringList words;
    for (const Choice &c : choices) {
        if (word == QLatin1String(c.word)) {
            *out = c.value;
            return true;
        }
        words << QString::fromLatin1(c.word);
    }
    *error = ReportOptions::tr("--%1 deve ser %2 (recebido \"%3\").")
                 .arg(option, words.join(ReportOptions::tr(" ou ")), word);
    return false;
}

// Surrounding spaces are trimmed, so " 12 " gives 12. "-3", "1.5" and the empty string are
// refused. Zero passes, and the help text describes 0 as none for the codes and as all for
// --company.
bool number(const QString &option, const QString &text, qint64 *out, QString *error)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0) {
        *error =
            ReportOptions::tr("--%1 deve ser um número inteiro não negativo (recebido \"%2\").")
                .arg(option, text);
        return false;
    }
    *out = v;
    return true;
}

// An impossible date such as 31/02/2026 gives an invalid QDate and is refused with the text
// exactly as given.
bool date(const QString &option, const QString &text, QDate *out, QString *error)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        *error = ReportOptions::tr("--%1 deve ser uma data válida DD/MM/AAAA (recebido \"%2\").")
                     .arg(option, text);
        return false;
    }
    *out = d;
    return true;
}

// A folder is not an output file. Whether the file can be written (its
// folder exists and is writable) the output set says with the system's
// reason when the run writes it (exit 4).
bool outputFile(const QString &option, const QString &path, QString *error)
{
    // "-" means standard output and is skipped. Any other path is tested in its
    // OutputSet::resolve() form, the same form that distinctOutputs() compares.
    if (path != QLatin1String("-") && QFileInfo(OutputSet::resolve(path)).isDir()) {
        *error = ReportOptions::tr("--%1: \"%2\" é uma pasta, não um arquivo.").arg(option, path);
        return false;
    }
    return true;
}

// Two outputs that land on the same file would leave only the last one;
// a file inside a folder of pages or statements would be mixed with them.
bool distinctOutputs(std::span<const std::pair<QString, QString>> files,
                     std::span<const std::pair<QString, QString>> folders, QString *error)
{
    // Each non-empty file is compared only with the files after it, so each pair is checked once.
    // For example, --pdf a.pdf --xlsx a.pdf is refused as "--pdf e --xlsx".
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto &[option, path] = files[i];
        if (path.isEmpty())
            continue;
        const QString target = OutputSet::resolve(path);
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (!files[j].second.isEmpty() && OutputSet::resolve(files[j].second) == target) {
                *error = ReportOptions::tr("--%1 e --%2 indicam o mesmo arquivo \"%3\".")
                             .arg(option, files[j].first, path);
                return false;
            }
        }
        for (const auto &[folderOption, folder] : folders) {
            if (folder.isEmpty())
                continue;
            const QString inside = OutputSet::resolve(folder);
            // The appended '/' keeps out/pages2/x.pdf from matching the folder out/pages. The
            // equality test catches a file named exactly like the folder.
            if (target == inside || target.startsWith(inside + QLatin1Char('/'))) {
                *error = ReportOptions::tr("--%1: \"%2\" fica dentro da pasta de --%3 %4.")
                             .arg(option, path, folderOption, folder);
                return false;
            }
        }
    }
    // A folder that does not exist yet passes. Only an existing path that is not a directory is
    // refused.
    for (const auto &[option, folder] : folders) {
        if (folder.isEmpty())
            continue;
        const QFileInfo info(OutputSet::resolve(folder));
        if (info.exists() && !info.isDir()) {
            *error = ReportOptions::tr("--%1: \"%2\" não é uma pasta.").arg(option, folder);
            return false;
        }
    }
    return true;
}

// The one list of options, used by both the parser and the help text. Options with a value name
// take an argument; bonus, driver-per-page, quiet and help are flags.
QList<QCommandLineOption> allOptions()
{
    QList<QCommandLineOption> o{
        {QStringLiteral("sqlite"), ReportOptions::tr("Pasta do banco SQLite (seis arquivos)."),
         QStringLiteral("DIR")},
        {QStringLiteral("postgres"),
         ReportOptions::tr("Conexão PostgreSQL (formato libpq ou URI)."),
         QStringLiteral("CONNINFO")},
        {QStringLiteral("user"), ReportOptions::tr("Usuário da sessão SQLite (padrão KORVA)."),
         QStringLiteral("NAME")},
        {QStringLiteral("lock-timeout"),
         ReportOptions::tr("Espera máxima por dados bloqueados por outra sessão, em segundos "
                           "(padrão 30); depois, saída 3."),
         QStringLiteral("SECONDS")},
        {QStringLiteral("company"), ReportOptions::tr("Empresa (0: todas; padrão 0)."),
         QStringLiteral("N")},
        {QStringLiteral("from"), ReportOptions::tr("Início do período."),
         ReportOptions::tr("DD/MM/AAAA")},
        {QStringLiteral("to"), ReportOptions::tr("Fim do período."),
         ReportOptions::tr("DD/MM/AAAA")},
        {QStringLiteral("period"),
         ReportOptions::tr(
             "O mês anterior (last-month) ou o mês corrente até hoje (this-month), no "
             "lugar de --from e --to."),
         QStringLiteral("last-month|this-month")},
    };
    // The code filters come from codeOptions. Each help text is translated here, followed by the
    // note that 0 means none.
    for (const CodeOption &c : codeOptions)
        o << QCommandLineOption(QString::fromLatin1(c.name),
                                ReportOptions::tr(c.help) + ReportOptions::tr(" 0: nenhum."),
                                QStringLiteral("N"));
    o << QCommandLineOption(QStringLiteral("document-base"),
                            ReportOptions::tr("Documento Base: cte (padrão) ou trip."),
                            QStringLiteral("cte|trip"))
      << QCommandLineOption(
             QStringLiteral("date-filter"),
             ReportOptions::tr("Filtro Data: issue (padrão), departure, service, return."),
             QStringLiteral("KIND"))
      << QCommandLineOption(QStringLiteral("mode"),
                            ReportOptions::tr("Modo: analytic (padrão) ou synthetic."),
                            QStringLiteral("analytic|synthetic"))
      << QCommandLineOption(QStringLiteral("bonus"), ReportOptions::tr("Imprimir Bônus."))
      << QCommandLineOption(QStringLiteral("driver-per-page"),
                            ReportOptions::tr("Imprimir um Motorista por Página (analítico)."))
      << QCommandLineOption(
             QStringLiteral("lang"),
             ReportOptions::tr("Idioma: 1 português (padrão), 2 espanhol, 3 inglês."),
             QStringLiteral("1|2|3"))
      << QCommandLineOption(QStringLiteral("pdf"), ReportOptions::tr("Relatório em PDF."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(QStringLiteral("bonus-pdf"),
                            ReportOptions::tr("Relatório de bônus em PDF (com --bonus)."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(QStringLiteral("xlsx"),
                            ReportOptions::tr("Linhas da consulta do relatório em .xlsx."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(
             QStringLiteral("bonus-xlsx"),
             ReportOptions::tr("Linhas da consulta de bônus em .xlsx (com --bonus)."),
             QStringLiteral("FILE"))
      << QCommandLineOption(
             QStringLiteral("png"),
             ReportOptions::tr("Uma imagem PNG por página do relatório nesta pasta."),
             QStringLiteral("DIR"))
      << QCommandLineOption(QStringLiteral("per-driver-pdf"),
                            ReportOptions::tr("O relatório analítico em um PDF por motorista nesta "
                                              "pasta (\"CODIGO - NOME.pdf\")."),
                            QStringLiteral("DIR"))
      << QCommandLineOption(QStringLiteral("compare"),
                            ReportOptions::tr("Compara o mês com a planilha paga (gravada por "
                                              "--xlsx), com os filtros gravados nela."),
                            QStringLiteral("PAID.xlsx"))
      << QCommandLineOption(QStringLiteral("changes-xlsx"),
                            ReportOptions::tr("As diferenças desde o pagamento em .xlsx (com "
                                              "--compare)."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(QStringLiteral("changes-pdf"),
                            ReportOptions::tr("As diferenças desde o pagamento em PDF (com "
                                              "--compare)."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(
             QStringList{QStringLiteral("q"), QStringLiteral("quiet")},
             ReportOptions::tr("Sem a linha de progresso (só aparece num terminal)."))
      << QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            ReportOptions::tr("Esta ajuda."));
    return o;
}

} // namespace

// Builds a parser only to render help. The description states the exit codes 0 to 4 and 128+n, and
// the all-or-nothing rule for the written files.
QString reportOptionsHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(ReportOptions::tr(
        "Gera o Relatório de Faturamento Liquido para Comissão sem janela, pela própria janela do "
        "relatório e seu tratador de impressão.\n\n"
        "Os arquivos pedidos são gravados todos ou nenhum: uma falha ou um sinal deixa os "
        "anteriores como estavam. Um dispositivo, um FIFO ou \"-\" (a saída padrão, para um "
        "arquivo só) recebe os bytes depois que os demais estão no lugar, sem ser substituído, "
        "e não é tudo ou nada: uma falha no meio deixa parte do arquivo nele. A saída padrão "
        "lista exatamente o que foi gravado (com \"-\", a saída de erro).\n\n"
        "Saída: 0 gravado; 1 sem dados (mensagem do relatório, nada gravado); 2 opções ou período "
        "inválidos, opção repetida ou código recusado; 3 erro do banco de dados; 4 arquivo de "
        "saída não gravado, com o motivo do sistema (nada foi alterado); 128+n interrompido "
        "pelo sinal n antes da gravação (nada foi alterado)."));
    parser.addOptions(allOptions());
    return parser.helpText() +
           ReportOptions::tr(
               "\nExemplo:\n"
               "  korva-report --sqlite .run/demo-sqlite --company 9 --from 01/03/2026 "
               "--to 31/03/2026 --pdf marco.pdf\n"
               "  korva-report --sqlite /srv/korva --period last-month --pdf "
               "/srv/relatorios/comissao.pdf\n");
}

namespace {

// What one group of options gives: its part of the run's options, or why
// the command line is refused.
template <typename T> struct Parsed
{
    T value{};
    QString error;

    // A refusal carries a default-built value. The value means something only when error is empty.
    static Parsed refused(QString why) { return Parsed{T{}, std::move(why)}; }
};

// A value option given twice would silently keep the last one.
Parsed<QSet<QString>> givenOnce(const QCommandLineParser &parser,
                                const QList<QCommandLineOption> &options)
{
    QSet<QString> given;
    for (const QCommandLineOption &option : options) {
        // names().constLast() is the long name for -q/--quiet and -h/--help, so the given set
        // always holds long names.
        const QString name = option.names().constLast();
        if (!parser.isSet(name))
            continue;
        // Flags have no value name and may repeat. Only value options are refused when repeated,
        // such as --pdf a.pdf --pdf b.pdf.
        if (!option.valueName().isEmpty() && parser.values(name).size() > 1)
            return Parsed<QSet<QString>>::refused(
                ReportOptions::tr("--%1 foi informado mais de uma vez.").arg(name));
        given.insert(name);
    }
    // The command takes options only, so any positional word is refused.
    if (!parser.positionalArguments().isEmpty())
        return Parsed<QSet<QString>>::refused(ReportOptions::tr("argumento não esperado: %1")
                                                  .arg(parser.positionalArguments().first()));
    return {given, {}};
}

struct Connection
{
    ReportOptions::Engine engine = ReportOptions::Engine::SQLite;
    QString sqliteDir;
    QString postgresConninfo;
    QString user;
    int language = 1;
    int lockTimeoutSeconds = 30;
};

// --sqlite or --postgres, --user, --lang.
Parsed<Connection> connectionOptions(const QCommandLineParser &parser)
{
    using Result = Parsed<Connection>;
    const bool sqlite = parser.isSet(QStringLiteral("sqlite"));
    // Exactly one engine is allowed. The equality is true both when both are set and when neither
    // is, and both cases are refused.
    if (sqlite == parser.isSet(QStringLiteral("postgres")))
        return Result::refused(
            ReportOptions::tr("informe --sqlite DIR ou --postgres CONNINFO (um dos dois)."));
    Connection c;
    c.engine = sqlite ? ReportOptions::Engine::SQLite : ReportOptions::Engine::PostgreSQL;
    c.sqliteDir = parser.value(QStringLiteral("sqlite"));
    c.postgresConninfo = parser.value(QStringLiteral("postgres"));
    // The SQLite folder must exist at parse time. A PostgreSQL conninfo is not checked here.
    if (sqlite && !QFileInfo(c.sqliteDir).isDir())
        return Result::refused(
            ReportOptions::tr("--sqlite: a pasta \"%1\" não existe.").arg(c.sqliteDir));
    // An explicit --user is trimmed. A --user of only spaces therefore gives an empty user, not
    // the KORVA default.
    c.user = parser.isSet(QStringLiteral("user")) ? parser.value(QStringLiteral("user")).trimmed()
                                                  : QStringLiteral("KORVA");
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString lang = parser.value(QStringLiteral("lang"));
        // Compared as exact text, so " 2" or "02" is refused even though toInt() would accept
        // them.
        if (lang != QLatin1String("1") && lang != QLatin1String("2") && lang != QLatin1String("3"))
            return Result::refused(
                ReportOptions::tr("--lang deve ser 1, 2 ou 3 (recebido \"%1\").").arg(lang));
        c.language = lang.toInt();
    }
    if (parser.isSet(QStringLiteral("lock-timeout"))) {
        bool ok = false;
        const int seconds = parser.value(QStringLiteral("lock-timeout")).trimmed().toInt(&ok);
        // The limit is 1 to 86400 seconds. Text that does not parse as an int leaves ok false and
        // is refused.
        if (!ok || seconds < 1 || seconds > 86400)
            return Result::refused(
                ReportOptions::tr("--lock-timeout deve ser um número de segundos de 1 a 86400."));
        c.lockTimeoutSeconds = seconds;
    }
    return {c, {}};
}

struct Period
{
    QDate from;
    QDate to;
    QString named; // --period as given
};

// --period, or --from and --to (with --compare the paid workbook gives them).
Parsed<Period> periodOptions(const QCommandLineParser &parser, const QDate &today, bool comparing)
{
    using Result = Parsed<Period>;
    Period p;
    if (parser.isSet(QStringLiteral("period"))) {
        if (parser.isSet(QStringLiteral("from")) || parser.isSet(QStringLiteral("to")))
            return Result::refused(
                ReportOptions::tr("--period substitui --from e --to: informe um ou outro."));
        p.named = parser.value(QStringLiteral("period"));
        // With today 15/03/2026, last-month gives 01/02/2026 to 28/02/2026 and this-month gives
        // 01/03/2026 to 15/03/2026. In January, addMonths(-1) moves last-month into December of
        // the previous year.
        const QDate firstOfMonth(today.year(), today.month(), 1);
        if (p.named == QLatin1String("last-month")) {
            p.from = firstOfMonth.addMonths(-1);
            p.to = firstOfMonth.addDays(-1);
        } else if (p.named == QLatin1String("this-month")) {
            p.from = firstOfMonth;
            p.to = today;
        } else {
            return Result::refused(
                ReportOptions::tr("--period deve ser last-month ou this-month (recebido \"%1\").")
                    .arg(p.named));
        }
        return {p, {}};
    }
    // Both dates are required unless comparing. With --compare, either date may be given or left
    // out, and adoptRecordedFilters() later checks any date given against the workbook.
    if (!comparing &&
        (!parser.isSet(QStringLiteral("from")) || !parser.isSet(QStringLiteral("to"))))
        return Result::refused(
            ReportOptions::tr("informe o período com --from e --to (DD/MM/AAAA) ou com --period."));
    QString error;
    // Parses whichever of from and to were given into their fields and reports the first one that
    // is malformed.
    for (const auto &[name, out] :
         {std::pair{QStringLiteral("from"), &p.from}, std::pair{QStringLiteral("to"), &p.to}}) {
        if (parser.isSet(name) && !date(name, parser.value(name), out, &error))
            return Result::refused(error);
    }
    // The order check needs both dates valid, which may not hold when comparing with only one
    // given.
    if (p.from.isValid() && p.to.isValid() && p.to < p.from)
        return Result::refused(
            ReportOptions::tr("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!"));
    return {p, {}};
}

// --company and the code filters; --document-base, --date-filter, --mode,
// --bonus, --driver-per-page, refused together where the window would not
// allow them. The period is set by periodOptions().
Parsed<NetBillingFilters> filterOptions(const QCommandLineParser &parser)
{
    using Result = Parsed<NetBillingFilters>;
    NetBillingFilters f;
    QString error;
    qint64 company = 0;
    // Company stays 0 when --company is absent.
    if (parser.isSet(QStringLiteral("company")) &&
        !number(QStringLiteral("company"), parser.value(QStringLiteral("company")), &company,
                &error))
        return Result::refused(error);
    f.company = company;
    for (const CodeOption &c : codeOptions) {
        const QString name = QString::fromLatin1(c.name);
        // Writes through the pointer-to-member into the code field, so --driver 42 sets
        // f.driver.code to 42.
        if (parser.isSet(name) && !number(name, parser.value(name), &(f.*c.member).code, &error))
            return Result::refused(error);
    }
    for (const ChoiceOption &c : choiceOptions) {
        const QString name = QString::fromLatin1(c.name);
        // The chosen enum value goes straight into the int member, so --mode synthetic sets
        // f.layout.
        if (parser.isSet(name) &&
            !choose(name, parser.value(name), c.words, &(f.*c.member), &error))
            return Result::refused(error);
    }
    f.printBonus = parser.isSet(QStringLiteral("bonus"));
    f.driverPerPage = parser.isSet(QStringLiteral("driver-per-page"));

    // What the window itself would not allow.
    if (f.printBonus) {
        // Tested with isSet(), so even --customer 0 is refused together with --bonus.
        for (const char *name : {"customer", "trip", "cte", "vehicle"}) {
            if (parser.isSet(QString::fromLatin1(name)))
                return Result::refused(
                    ReportOptions::tr("--%1 não pode ser usado com --bonus (a janela o desativa).")
                        .arg(QString::fromLatin1(name)));
        }
        for (const char *name : {"document-base", "date-filter"}) {
            if (parser.isSet(QString::fromLatin1(name)))
                return Result::refused(ReportOptions::tr("--%1 não pode ser usado com --bonus (o "
                                                         "bônus usa Viagem e Retorno).")
                                           .arg(QString::fromLatin1(name)));
        }
    } else if (parser.isSet(QStringLiteral("assessment"))) {
        return Result::refused(ReportOptions::tr("--assessment só vale com --bonus."));
    }
    // layout already reflects --mode here, because the choice loop above has run.
    if (f.driverPerPage && f.layout == NetBillingFilters::Synthetic)
        return Result::refused(
            ReportOptions::tr("--driver-per-page só vale para --mode analytic."));
    return {f, {}};
}

struct Outputs
{
    QString pdf, bonusPdf, xlsx, bonusXlsx, pngDir, perDriverDir;
    QString comparePaid, changesXlsx, changesPdf;
};

// The files and folders asked for: at least one, each where it may go,
// no two on the same file, "-" (standard output) for one file at most.
Parsed<Outputs> outputOptions(const QCommandLineParser &parser, const NetBillingFilters &f)
{
    using Result = Parsed<Outputs>;
    // parser.value() is empty for an unset option. An option given with an empty value is
    // therefore treated as not asked for in everything below.
    const auto value = [&parser](const char *name) {
        return parser.value(QString::fromLatin1(name));
    };
    const Outputs o{value("pdf"),        value("bonus-pdf"),    value("xlsx"),
                    value("bonus-xlsx"), value("png"),          value("per-driver-pdf"),
                    value("compare"),    value("changes-xlsx"), value("changes-pdf")};
    const bool comparing = !o.comparePaid.isEmpty();
    // Any report output, bonus outputs included. The changes outputs are not counted here, because
    // they need --compare.
    const bool report = !o.pdf.isEmpty() || !o.xlsx.isEmpty() || !o.pngDir.isEmpty() ||
                        !o.perDriverDir.isEmpty() || !o.bonusPdf.isEmpty() ||
                        !o.bonusXlsx.isEmpty();
    if (!report && !comparing)
        return Result::refused(
            ReportOptions::tr("informe ao menos uma saída: --pdf, --xlsx, --png, "
                              "--per-driver-pdf, --bonus-pdf, --bonus-xlsx ou "
                              "--compare."));
    // A PDF per driver is only accepted with the analytic layout.
    if (!o.perDriverDir.isEmpty() && f.layout == NetBillingFilters::Synthetic)
        return Result::refused(ReportOptions::tr("--per-driver-pdf só vale para --mode analytic."));
    if (!comparing && (!o.changesXlsx.isEmpty() || !o.changesPdf.isEmpty()))
        return Result::refused(
            ReportOptions::tr("--changes-xlsx e --changes-pdf pedem --compare PAID.xlsx."));
    if ((!o.bonusPdf.isEmpty() || !o.bonusXlsx.isEmpty()) && !f.printBonus)
        return Result::refused(ReportOptions::tr("--bonus-pdf e --bonus-xlsx pedem --bonus."));
    // The compare workbook is only read, so it is not among the files. It is only compared against
    // them below.
    const std::pair<QString, QString> files[] = {{QStringLiteral("pdf"), o.pdf},
                                                 {QStringLiteral("bonus-pdf"), o.bonusPdf},
                                                 {QStringLiteral("xlsx"), o.xlsx},
                                                 {QStringLiteral("bonus-xlsx"), o.bonusXlsx},
                                                 {QStringLiteral("changes-xlsx"), o.changesXlsx},
                                                 {QStringLiteral("changes-pdf"), o.changesPdf}};
    const std::pair<QString, QString> folders[] = {
        {QStringLiteral("png"), o.pngDir}, {QStringLiteral("per-driver-pdf"), o.perDriverDir}};
    // A folder cannot be "-", since standard output takes a single file.
    for (const auto &[option, folder] : folders) {
        if (folder == QLatin1String("-"))
            return Result::refused(
                ReportOptions::tr("--%1 pede uma pasta; \"-\" (a saída padrão) vale só para um "
                                  "arquivo.")
                    .arg(option));
    }
    QString error;
    // Before the folders are looked at: a file inside a pages folder that
    // does not exist yet is refused for what it is.
    if (!distinctOutputs(files, folders, &error))
        return Result::refused(error);
    // Only after the distinctness check does each file get the folder test and the check against
    // the compare workbook.
    for (const auto &[option, path] : files) {
        if (path.isEmpty())
            continue;
        if (!outputFile(option, path, &error))
            return Result::refused(error);
        // An output written over the workbook it compares with would
        // replace the month as paid.
        if (comparing && OutputSet::resolve(path) == OutputSet::resolve(o.comparePaid))
            return Result::refused(
                ReportOptions::tr("--%1 e --compare indicam o mesmo arquivo \"%2\".")
                    .arg(option, path));
    }
    return {o, {}};
}

} // namespace

bool parseReportOptions(const QStringList &arguments, ReportOptions *o, QString *error,
                        const QDate &today)
{
    QCommandLineParser parser;
    // With this mode, -sqlite is read as --sqlite. -q and -h still work because q and h are option
    // names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<QCommandLineOption> options = allOptions();
    parser.addOptions(options);
    // QCommandLineParser expects the program name first, so one is prepended.
    if (!parser.parse(QStringList{QStringLiteral("korva-report")} + arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Here comparing means --compare was present. outputOptions() instead decides by whether its
    // value is non-empty.
    const bool comparing = parser.isSet(QStringLiteral("compare"));
    // Every group runs even when an earlier one refused. outputOptions() may then see
    // filterOptions()' default value, but that group's refusal is listed first and is the one
    // returned.
    const Parsed<QSet<QString>> given = givenOnce(parser, options);
    const Parsed<Connection> connection = connectionOptions(parser);
    const Parsed<Period> period = periodOptions(parser, today, comparing);
    const Parsed<NetBillingFilters> filters = filterOptions(parser);
    const Parsed<Outputs> outputs = outputOptions(parser, filters.value);
    // The first refusal in the order the groups are listed.
    for (const QString *refusal :
         {&given.error, &connection.error, &period.error, &filters.error, &outputs.error}) {
        if (!refusal->isEmpty()) {
            *error = *refusal;
            return false;
        }
    }

    // *o is written only after every group passes, so a refused command line leaves it unchanged.
    o->given = given.value;
    o->engine = connection.value.engine;
    o->sqliteDir = connection.value.sqliteDir;
    o->postgresConninfo = connection.value.postgresConninfo;
    o->user = connection.value.user;
    o->language = connection.value.language;
    o->lockTimeoutSeconds = connection.value.lockTimeoutSeconds;
    o->filters = filters.value;
    // The period group's dates fill the filters' date fields, which filterOptions() leaves unset.
    o->filters.startDate = period.value.from;
    o->filters.endDate = period.value.to;
    o->period = period.value.named;
    o->quiet = parser.isSet(QStringLiteral("quiet"));
    const Outputs &out = outputs.value;
    o->pdf = out.pdf;
    o->bonusPdf = out.bonusPdf;
    o->xlsx = out.xlsx;
    o->bonusXlsx = out.bonusXlsx;
    o->pngDir = out.pngDir;
    o->perDriverDir = out.perDriverDir;
    o->comparePaid = out.comparePaid;
    o->changesXlsx = out.changesXlsx;
    o->changesPdf = out.changesPdf;
    return true;
}

// Only options in o->given are compared, so a default such as analytic mode never conflicts with a
// synthetic workbook. The first disagreement stops the check and names that option.
bool adoptRecordedFilters(ReportOptions *o, const NetBillingFilters &recorded, QString *error)
{
    NetBillingFilters &f = o->filters;
    const auto disagree = [&](const QString &option, const QString &given, const QString &paid) {
        *error = ReportOptions::tr("--%1 %2 não confere com a planilha paga \"%3\", feita com %4.")
                     .arg(option, given, o->comparePaid, paid);
        return false;
    };
    // Turns a stored int back into its option word for the message. If no word matches, it falls
    // back to the number.
    const auto word = [](const auto &choices, int value) {
        for (const Choice &c : choices) {
            if (c.value == value)
                return QString::fromLatin1(c.word);
        }
        return QString::number(value);
    };
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    // Both companies are compared as integers, so two forms of the same number agree.
    if (o->given.contains(QStringLiteral("company")) &&
        f.company.toLongLong() != recorded.company.toLongLong())
        return disagree(QStringLiteral("company"), f.company.toString(),
                        QStringLiteral("--company %1").arg(recorded.company.toLongLong()));
    if (o->given.contains(QStringLiteral("from")) && f.startDate != recorded.startDate)
        return disagree(QStringLiteral("from"), f.startDate.toString(dateFormat),
                        QStringLiteral("--from ") + recorded.startDate.toString(dateFormat));
    if (o->given.contains(QStringLiteral("to")) && f.endDate != recorded.endDate)
        return disagree(QStringLiteral("to"), f.endDate.toString(dateFormat),
                        QStringLiteral("--to ") + recorded.endDate.toString(dateFormat));
    // --period compares both resolved dates, and the message shows the workbook's period as --from
    // and --to.
    if (o->given.contains(QStringLiteral("period")) &&
        (f.startDate != recorded.startDate || f.endDate != recorded.endDate))
        return disagree(QStringLiteral("period"), o->period,
                        QStringLiteral("--from %1 --to %2")
                            .arg(recorded.startDate.toString(dateFormat),
                                 recorded.endDate.toString(dateFormat)));
    for (const CodeOption &c : codeOptions) {
        const QString name = QString::fromLatin1(c.name);
        if (c.member == &NetBillingFilters::assessment)
            continue; // the bonus report's, not recorded
        if (o->given.contains(name) && (f.*c.member).code != (recorded.*c.member).code)
            return disagree(name, QString::number((f.*c.member).code),
                            QStringLiteral("--%1 %2").arg(name).arg((recorded.*c.member).code));
    }
    for (const ChoiceOption &c : choiceOptions) {
        const QString name = QString::fromLatin1(c.name);
        if (o->given.contains(name) && f.*c.member != recorded.*c.member)
            return disagree(name, word(c.words, f.*c.member),
                            QStringLiteral("--%1 %2").arg(name, word(c.words, recorded.*c.member)));
    }

    // Copied first because the workbook's filters replace all of f. The three settings the
    // workbook does not hold are then restored from the command line.
    const NetBillingFilters ownOptions = f; // what the workbook does not record
    f = recorded;
    f.printBonus = ownOptions.printBonus;
    f.driverPerPage = ownOptions.driverPerPage;
    f.assessment = ownOptions.assessment;
    return true;
}

} // namespace korva::batch
