#include "tools/korva-report/ReportOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace korva::batch {

namespace {

struct CodeOption
{
    const char *name;
    const char *help;
    NetBillingFilters::Code NetBillingFilters::*member;
};

const CodeOption codeOptions[] = {
    {"customer", "Cliente (CODIGO_ENTIDADE).", &NetBillingFilters::customer},
    {"trip", "Viagem (ID_CTE_VIAGEM).", &NetBillingFilters::trip},
    {"cte", "CT-e (ID_CTE).", &NetBillingFilters::cte},
    {"assessment", "Apuração de gratificação (com --bonus).", &NetBillingFilters::assessment},
    {"driver", "Motorista.", &NetBillingFilters::driver},
    {"vehicle", "Veículo.", &NetBillingFilters::vehicle},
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
    *error = QStringLiteral("--%1 deve ser %2 (recebido \"%3\").")
                 .arg(option, words.join(QStringLiteral(" ou ")), word);
    return false;
}

bool number(const QString &option, const QString &text, qint64 *out, QString *error)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0) {
        *error = QStringLiteral("--%1 deve ser um número inteiro não negativo (recebido \"%2\").")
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
        *error = QStringLiteral("--%1 deve ser uma data válida DD/MM/AAAA (recebido \"%2\").")
                     .arg(option, text);
        return false;
    }
    *out = d;
    return true;
}

// An output file must be creatable: its folder exists and is writable.
bool outputFile(const QString &option, const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        *error = QStringLiteral("--%1: \"%2\" é uma pasta, não um arquivo.").arg(option, path);
        return false;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        *error = QStringLiteral("--%1: a pasta \"%2\" não existe ou não pode ser gravada.")
                     .arg(option, folder.filePath());
        return false;
    }
    return true;
}

QList<QCommandLineOption> allOptions()
{
    QList<QCommandLineOption> o{
        {QStringLiteral("sqlite"), QStringLiteral("Pasta do banco SQLite (seis arquivos)."),
         QStringLiteral("DIR")},
        {QStringLiteral("postgres"), QStringLiteral("Conexão PostgreSQL (formato libpq ou URI)."),
         QStringLiteral("CONNINFO")},
        {QStringLiteral("user"), QStringLiteral("Usuário da sessão SQLite (padrão KORVA)."),
         QStringLiteral("NAME")},
        {QStringLiteral("company"), QStringLiteral("Empresa (0: todas; padrão 0)."),
         QStringLiteral("N")},
        {QStringLiteral("from"), QStringLiteral("Início do período."),
         QStringLiteral("DD/MM/AAAA")},
        {QStringLiteral("to"), QStringLiteral("Fim do período."), QStringLiteral("DD/MM/AAAA")},
    };
    for (const CodeOption &c : codeOptions)
        o << QCommandLineOption(QString::fromLatin1(c.name),
                                QString::fromUtf8(c.help) + QStringLiteral(" 0: nenhum."),
                                QStringLiteral("N"));
    o << QCommandLineOption(QStringLiteral("document-base"),
                            QStringLiteral("Documento Base: cte (padrão) ou trip."),
                            QStringLiteral("cte|trip"))
      << QCommandLineOption(
             QStringLiteral("date-filter"),
             QStringLiteral("Filtro Data: issue (padrão), departure, service, return."),
             QStringLiteral("KIND"))
      << QCommandLineOption(QStringLiteral("mode"),
                            QStringLiteral("Modo: analytic (padrão) ou synthetic."),
                            QStringLiteral("analytic|synthetic"))
      << QCommandLineOption(QStringLiteral("bonus"), QStringLiteral("Imprimir Bônus."))
      << QCommandLineOption(QStringLiteral("driver-per-page"),
                            QStringLiteral("Imprimir um Motorista por Página (analítico)."))
      << QCommandLineOption(QStringLiteral("lang"),
                            QStringLiteral("Idioma: 1 português (padrão), 2 espanhol, 3 inglês."),
                            QStringLiteral("1|2|3"))
      << QCommandLineOption(QStringLiteral("pdf"), QStringLiteral("Relatório em PDF."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(QStringLiteral("bonus-pdf"),
                            QStringLiteral("Relatório de bônus em PDF (com --bonus)."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(QStringLiteral("xlsx"),
                            QStringLiteral("Linhas da consulta do relatório em .xlsx."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(QStringLiteral("bonus-xlsx"),
                            QStringLiteral("Linhas da consulta de bônus em .xlsx (com --bonus)."),
                            QStringLiteral("FILE"))
      << QCommandLineOption(QStringLiteral("png"),
                            QStringLiteral("Uma imagem PNG por página do relatório nesta pasta."),
                            QStringLiteral("DIR"))
      << QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Esta ajuda."));
    return o;
}

} // namespace

QString reportOptionsHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Gera o Relatório de Faturamento Liquido para Comissão sem janela, pela própria janela do "
        "relatório e seu tratador de impressão.\n\n"
        "Saída: 0 gravado; 1 sem dados (mensagem do relatório, nada gravado); 2 opções ou período "
        "inválidos, ou código recusado; 3 erro do banco de dados; 4 arquivo de saída não "
        "gravado."));
    parser.addOptions(allOptions());
    QString text = parser.helpText();
    text.replace(QStringLiteral("Usage: "), QStringLiteral("Uso: "));
    return text +
           QStringLiteral("\nExemplo:\n"
                          "  korva-report --sqlite .run/demo-sqlite --company 9 --from 01/03/2026 "
                          "--to 31/03/2026 --pdf marco.pdf\n");
}

bool parseReportOptions(const QStringList &arguments, ReportOptions *o, QString *error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(allOptions());
    if (!parser.parse(QStringList{QStringLiteral("korva-report")} + arguments)) {
        *error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error =
            QStringLiteral("argumento não esperado: %1").arg(parser.positionalArguments().first());
        return false;
    }

    const bool sqlite = parser.isSet(QStringLiteral("sqlite"));
    if (sqlite == parser.isSet(QStringLiteral("postgres"))) {
        *error = QStringLiteral("informe --sqlite DIR ou --postgres CONNINFO (um dos dois).");
        return false;
    }
    o->engine = sqlite ? ReportOptions::Engine::SQLite : ReportOptions::Engine::PostgreSQL;
    o->sqliteDir = parser.value(QStringLiteral("sqlite"));
    o->postgresConninfo = parser.value(QStringLiteral("postgres"));
    if (sqlite && !QFileInfo(o->sqliteDir).isDir()) {
        *error = QStringLiteral("--sqlite: a pasta \"%1\" não existe.").arg(o->sqliteDir);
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

    for (const char *name : {"from", "to"}) {
        if (!parser.isSet(QString::fromLatin1(name))) {
            *error = QStringLiteral("informe o período com --from e --to (DD/MM/AAAA).");
            return false;
        }
    }
    if (!date(QStringLiteral("from"), parser.value(QStringLiteral("from")), &f.startDate, error) ||
        !date(QStringLiteral("to"), parser.value(QStringLiteral("to")), &f.endDate, error))
        return false;
    if (f.endDate < f.startDate) {
        *error = QStringLiteral("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!");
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

    if (parser.isSet(QStringLiteral("lang"))) {
        const QString lang = parser.value(QStringLiteral("lang"));
        if (lang != QLatin1String("1") && lang != QLatin1String("2") &&
            lang != QLatin1String("3")) {
            *error = QStringLiteral("--lang deve ser 1, 2 ou 3 (recebido \"%1\").").arg(lang);
            return false;
        }
        o->language = lang.toInt();
    }

    // What the window itself would not allow.
    if (f.printBonus) {
        for (const char *name : {"customer", "trip", "cte", "vehicle"}) {
            if (parser.isSet(QString::fromLatin1(name))) {
                *error =
                    QStringLiteral("--%1 não pode ser usado com --bonus (a janela o desativa).")
                        .arg(QString::fromLatin1(name));
                return false;
            }
        }
        for (const char *name : {"document-base", "date-filter"}) {
            if (parser.isSet(QString::fromLatin1(name))) {
                *error = QStringLiteral("--%1 não pode ser usado com --bonus (o bônus usa Viagem e "
                                        "Retorno).")
                             .arg(QString::fromLatin1(name));
                return false;
            }
        }
    } else if (parser.isSet(QStringLiteral("assessment"))) {
        *error = QStringLiteral("--assessment só vale com --bonus.");
        return false;
    }
    if (f.driverPerPage && f.layout == NetBillingFilters::Synthetic) {
        *error = QStringLiteral("--driver-per-page só vale para --mode analytic.");
        return false;
    }

    o->pdf = parser.value(QStringLiteral("pdf"));
    o->bonusPdf = parser.value(QStringLiteral("bonus-pdf"));
    o->xlsx = parser.value(QStringLiteral("xlsx"));
    o->bonusXlsx = parser.value(QStringLiteral("bonus-xlsx"));
    o->pngDir = parser.value(QStringLiteral("png"));
    if (o->pdf.isEmpty() && o->xlsx.isEmpty() && o->pngDir.isEmpty() && !o->wantsBonusOutput()) {
        *error = QStringLiteral("informe ao menos uma saída: --pdf, --xlsx, --png, --bonus-pdf ou "
                                "--bonus-xlsx.");
        return false;
    }
    if (o->wantsBonusOutput() && !f.printBonus) {
        *error = QStringLiteral("--bonus-pdf e --bonus-xlsx pedem --bonus.");
        return false;
    }
    for (const auto &[option, path] : {std::pair{QStringLiteral("pdf"), o->pdf},
                                       std::pair{QStringLiteral("bonus-pdf"), o->bonusPdf},
                                       std::pair{QStringLiteral("xlsx"), o->xlsx},
                                       std::pair{QStringLiteral("bonus-xlsx"), o->bonusXlsx}}) {
        if (!path.isEmpty() && !outputFile(option, path, error))
            return false;
    }
    if (!o->pngDir.isEmpty() && !QDir().mkpath(o->pngDir)) {
        *error = QStringLiteral("--png: não foi possível criar a pasta \"%1\".").arg(o->pngDir);
        return false;
    }
    return true;
}

} // namespace korva::batch
