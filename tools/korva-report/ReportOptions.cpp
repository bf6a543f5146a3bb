#include "tools/korva-report/ReportOptions.h"

#include "core/OutputSet.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <iterator>
#include <span>

namespace korva::batch {

namespace {

struct CodeOption
{
    const char *name;
    const char *help;
    NetBillingFilters::Code NetBillingFilters::*member;
};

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

template <std::size_t N>
bool choose(const QString &option, const QString &word, const Choice (&choices)[N], int *out,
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

// An output file must be creatable: its folder exists and is writable (a
// symbolic link is written through to the file it names).
bool outputFile(const QString &option, const QString &path, QString *error)
{
    const QFileInfo info(OutputSet::resolve(path));
    if (info.isDir()) {
        *error = ReportOptions::tr("--%1: \"%2\" é uma pasta, não um arquivo.").arg(option, path);
        return false;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        *error = ReportOptions::tr("--%1: a pasta \"%2\" não existe ou não pode ser gravada.")
                     .arg(option, folder.filePath());
        return false;
    }
    return true;
}

// Two outputs that land on the same file would leave only the last one;
// a file inside a folder of pages or statements would be mixed with them.
bool distinctOutputs(std::span<const std::pair<QString, QString>> files,
                     std::span<const std::pair<QString, QString>> folders, QString *error)
{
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
            if (target == inside || target.startsWith(inside + QLatin1Char('/'))) {
                *error = ReportOptions::tr("--%1: \"%2\" fica dentro da pasta de --%3 %4.")
                             .arg(option, path, folderOption, folder);
                return false;
            }
        }
    }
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

QString reportOptionsHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(ReportOptions::tr(
        "Gera o Relatório de Faturamento Liquido para Comissão sem janela, pela própria janela do "
        "relatório e seu tratador de impressão.\n\n"
        "Os arquivos pedidos são gravados todos ou nenhum: uma falha ou um sinal deixa os "
        "anteriores como estavam.\n\n"
        "Saída: 0 gravado; 1 sem dados (mensagem do relatório, nada gravado); 2 opções ou período "
        "inválidos, ou código recusado; 3 erro do banco de dados; 4 arquivo de saída não "
        "gravado."));
    parser.addOptions(allOptions());
    return parser.helpText() +
           ReportOptions::tr(
               "\nExemplo:\n"
               "  korva-report --sqlite .run/demo-sqlite --company 9 --from 01/03/2026 "
               "--to 31/03/2026 --pdf marco.pdf\n"
               "  korva-report --sqlite /srv/korva --period last-month --pdf "
               "/srv/relatorios/comissao.pdf\n");
}

bool parseReportOptions(const QStringList &arguments, ReportOptions *o, QString *error,
                        const QDate &today)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<QCommandLineOption> options = allOptions();
    parser.addOptions(options);
    if (!parser.parse(QStringList{QStringLiteral("korva-report")} + arguments)) {
        *error = parser.errorText();
        return false;
    }
    for (const QCommandLineOption &option : options) {
        if (parser.isSet(option.names().constLast()))
            o->given.insert(option.names().constLast());
    }
    o->comparePaid = parser.value(QStringLiteral("compare"));
    const bool comparing = !o->comparePaid.isEmpty();
    if (!parser.positionalArguments().isEmpty()) {
        *error = ReportOptions::tr("argumento não esperado: %1")
                     .arg(parser.positionalArguments().first());
        return false;
    }

    const bool sqlite = parser.isSet(QStringLiteral("sqlite"));
    if (sqlite == parser.isSet(QStringLiteral("postgres"))) {
        *error = ReportOptions::tr("informe --sqlite DIR ou --postgres CONNINFO (um dos dois).");
        return false;
    }
    o->engine = sqlite ? ReportOptions::Engine::SQLite : ReportOptions::Engine::PostgreSQL;
    o->sqliteDir = parser.value(QStringLiteral("sqlite"));
    o->postgresConninfo = parser.value(QStringLiteral("postgres"));
    if (sqlite && !QFileInfo(o->sqliteDir).isDir()) {
        *error = ReportOptions::tr("--sqlite: a pasta \"%1\" não existe.").arg(o->sqliteDir);
        return false;
    }
    if (parser.isSet(QStringLiteral("user")))
        o->user = parser.value(QStringLiteral("user")).trimmed();

    NetBillingFilters &f = o->filters;
    qint64 company = 0;
    if (parser.isSet(QStringLiteral("company")) &&
        !number(QStringLiteral("company"), parser.value(QStringLiteral("company")), &company,
                error))
        return false;
    f.company = company;

    if (parser.isSet(QStringLiteral("period"))) {
        if (parser.isSet(QStringLiteral("from")) || parser.isSet(QStringLiteral("to"))) {
            *error = ReportOptions::tr("--period substitui --from e --to: informe um ou outro.");
            return false;
        }
        const QString period = parser.value(QStringLiteral("period"));
        o->period = period;
        const QDate firstOfMonth(today.year(), today.month(), 1);
        if (period == QLatin1String("last-month")) {
            f.startDate = firstOfMonth.addMonths(-1);
            f.endDate = firstOfMonth.addDays(-1);
        } else if (period == QLatin1String("this-month")) {
            f.startDate = firstOfMonth;
            f.endDate = today;
        } else {
            *error =
                ReportOptions::tr("--period deve ser last-month ou this-month (recebido \"%1\").")
                    .arg(period);
            return false;
        }
    } else {
        // With --compare the period comes from the paid workbook.
        for (const char *name : {"from", "to"}) {
            if (!parser.isSet(QString::fromLatin1(name)) && !comparing) {
                *error = QStringLiteral(
                    "informe o período com --from e --to (DD/MM/AAAA) ou com --period.");
                return false;
            }
        }
        for (const auto &[name, out] : {std::pair{QStringLiteral("from"), &f.startDate},
                                        std::pair{QStringLiteral("to"), &f.endDate}}) {
            if (parser.isSet(name) && !date(name, parser.value(name), out, error))
                return false;
        }
    }
    if (f.startDate.isValid() && f.endDate.isValid() && f.endDate < f.startDate) {
        *error = ReportOptions::tr("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!");
        return false;
    }

    for (const CodeOption &c : codeOptions) {
        const QString name = QString::fromLatin1(c.name);
        if (parser.isSet(name) && !number(name, parser.value(name), &(f.*c.member).code, error))
            return false;
    }

    int value = 0;
    if (parser.isSet(QStringLiteral("document-base"))) {
        if (!choose(QStringLiteral("document-base"), parser.value(QStringLiteral("document-base")),
                    documentBases, &value, error))
            return false;
        f.documentBase = value;
    }
    if (parser.isSet(QStringLiteral("date-filter"))) {
        if (!choose(QStringLiteral("date-filter"), parser.value(QStringLiteral("date-filter")),
                    dateFields, &value, error))
            return false;
        f.dateField = value;
    }
    if (parser.isSet(QStringLiteral("mode"))) {
        if (!choose(QStringLiteral("mode"), parser.value(QStringLiteral("mode")), layouts, &value,
                    error))
            return false;
        f.layout = value;
    }
    f.printBonus = parser.isSet(QStringLiteral("bonus"));
    f.driverPerPage = parser.isSet(QStringLiteral("driver-per-page"));
    o->quiet = parser.isSet(QStringLiteral("quiet"));

    if (parser.isSet(QStringLiteral("lang"))) {
        const QString lang = parser.value(QStringLiteral("lang"));
        if (lang != QLatin1String("1") && lang != QLatin1String("2") &&
            lang != QLatin1String("3")) {
            *error = ReportOptions::tr("--lang deve ser 1, 2 ou 3 (recebido \"%1\").").arg(lang);
            return false;
        }
        o->language = lang.toInt();
    }

    // What the window itself would not allow.
    if (f.printBonus) {
        for (const char *name : {"customer", "trip", "cte", "vehicle"}) {
            if (parser.isSet(QString::fromLatin1(name))) {
                *error =
                    ReportOptions::tr("--%1 não pode ser usado com --bonus (a janela o desativa).")
                        .arg(QString::fromLatin1(name));
                return false;
            }
        }
        for (const char *name : {"document-base", "date-filter"}) {
            if (parser.isSet(QString::fromLatin1(name))) {
                *error =
                    ReportOptions::tr("--%1 não pode ser usado com --bonus (o bônus usa Viagem e "
                                      "Retorno).")
                        .arg(QString::fromLatin1(name));
                return false;
            }
        }
    } else if (parser.isSet(QStringLiteral("assessment"))) {
        *error = ReportOptions::tr("--assessment só vale com --bonus.");
        return false;
    }
    if (f.driverPerPage && f.layout == NetBillingFilters::Synthetic) {
        *error = ReportOptions::tr("--driver-per-page só vale para --mode analytic.");
        return false;
    }

    o->pdf = parser.value(QStringLiteral("pdf"));
    o->bonusPdf = parser.value(QStringLiteral("bonus-pdf"));
    o->xlsx = parser.value(QStringLiteral("xlsx"));
    o->bonusXlsx = parser.value(QStringLiteral("bonus-xlsx"));
    o->pngDir = parser.value(QStringLiteral("png"));
    o->perDriverDir = parser.value(QStringLiteral("per-driver-pdf"));
    o->changesXlsx = parser.value(QStringLiteral("changes-xlsx"));
    o->changesPdf = parser.value(QStringLiteral("changes-pdf"));
    if (!o->wantsReport() && !comparing) {
        *error = ReportOptions::tr("informe ao menos uma saída: --pdf, --xlsx, --png, "
                                   "--per-driver-pdf, --bonus-pdf, --bonus-xlsx ou --compare.");
        return false;
    }
    if (!o->perDriverDir.isEmpty() && f.layout == NetBillingFilters::Synthetic) {
        *error = ReportOptions::tr("--per-driver-pdf só vale para --mode analytic.");
        return false;
    }
    if (!comparing && (!o->changesXlsx.isEmpty() || !o->changesPdf.isEmpty())) {
        *error = ReportOptions::tr("--changes-xlsx e --changes-pdf pedem --compare PAID.xlsx.");
        return false;
    }
    if (o->wantsBonusOutput() && !f.printBonus) {
        *error = ReportOptions::tr("--bonus-pdf e --bonus-xlsx pedem --bonus.");
        return false;
    }
    const std::pair<QString, QString> files[] = {{QStringLiteral("pdf"), o->pdf},
                                                 {QStringLiteral("bonus-pdf"), o->bonusPdf},
                                                 {QStringLiteral("xlsx"), o->xlsx},
                                                 {QStringLiteral("bonus-xlsx"), o->bonusXlsx},
                                                 {QStringLiteral("changes-xlsx"), o->changesXlsx},
                                                 {QStringLiteral("changes-pdf"), o->changesPdf}};
    const std::pair<QString, QString> folders[] = {
        {QStringLiteral("png"), o->pngDir}, {QStringLiteral("per-driver-pdf"), o->perDriverDir}};
    // Before the folders are looked at: a file inside a pages folder that
    // does not exist yet is refused for what it is.
    if (!distinctOutputs(files, folders, error))
        return false;
    for (const auto &[option, path] : files) {
        if (path.isEmpty())
            continue;
        if (!outputFile(option, path, error))
            return false;
        // An output written over the workbook it compares with would
        // replace the month as paid.
        if (comparing && OutputSet::resolve(path) == OutputSet::resolve(o->comparePaid)) {
            *error = ReportOptions::tr("--%1 e --compare indicam o mesmo arquivo \"%2\".")
                         .arg(option, path);
            return false;
        }
    }
    return true;
}

bool adoptRecordedFilters(ReportOptions *o, const NetBillingFilters &recorded, QString *error)
{
    NetBillingFilters &f = o->filters;
    const auto disagree = [&](const QString &option, const QString &given, const QString &paid) {
        *error = ReportOptions::tr("--%1 %2 não confere com a planilha paga \"%3\", feita com %4.")
                     .arg(option, given, o->comparePaid, paid);
        return false;
    };
    const auto word = [](const auto &choices, int value) {
        for (const Choice &c : choices) {
            if (c.value == value)
                return QString::fromLatin1(c.word);
        }
        return QString::number(value);
    };
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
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
    const struct
    {
        const char *option;
        int NetBillingFilters::*member;
        const Choice *begin;
        const Choice *end;
    } choices[] = {
        {"document-base", &NetBillingFilters::documentBase, std::begin(documentBases),
         std::end(documentBases)},
        {"date-filter", &NetBillingFilters::dateField, std::begin(dateFields),
         std::end(dateFields)},
        {"mode", &NetBillingFilters::layout, std::begin(layouts), std::end(layouts)},
    };
    for (const auto &c : choices) {
        const QString name = QString::fromLatin1(c.option);
        const std::span<const Choice> words(c.begin, c.end);
        if (o->given.contains(name) && f.*c.member != recorded.*c.member)
            return disagree(name, word(words, f.*c.member),
                            QStringLiteral("--%1 %2").arg(name, word(words, recorded.*c.member)));
    }

    const NetBillingFilters ownOptions = f; // what the workbook does not record
    f = recorded;
    f.printBonus = ownOptions.printBonus;
    f.driverPerPage = ownOptions.driverPerPage;
    f.assessment = ownOptions.assessment;
    return true;
}

} // namespace korva::batch
