#include "reports/changes/ChangesReport.h"

#include "engine/data/MemoryCursor.h"
#include "engine/format/DisplayFormat.h"
#include "engine/generation/Report.h"
#include "engine/output/PdfOutput.h"
#include "reports/changes/MonthComparison.h"
#include "reports/netbilling/NetBillingFilters.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace korva {

namespace {

// The layout's fixed texts, in the module's language.
struct LabelText
{
    const char *component;
    const char *text;
};
const LabelText labelTexts[] = {
    {"ppLblTitulo", QT_TRANSLATE_NOOP("korva::ChangesReport", "Diferenças desde o pagamento")},
    {"ppLblRelatorio",
     QT_TRANSLATE_NOOP("korva::ChangesReport", "Relatório de Faturamento Liquido para Comissão")},
    {"ppLblCte", QT_TRANSLATE_NOOP("korva::ChangesReport", "CT-e")},
    {"ppLblViagem", QT_TRANSLATE_NOOP("korva::ChangesReport", "Viagem")},
    {"ppLblMudanca", QT_TRANSLATE_NOOP("korva::ChangesReport", "Mudança")},
    {"ppLblColuna", QT_TRANSLATE_NOOP("korva::ChangesReport", "Coluna")},
    {"ppLblValorPago", QT_TRANSLATE_NOOP("korva::ChangesReport", "Valor pago")},
    {"ppLblValorAtual", QT_TRANSLATE_NOOP("korva::ChangesReport", "Valor atual")},
    {"ppLblComissaoPaga", QT_TRANSLATE_NOOP("korva::ChangesReport", "Comissão paga")},
    {"ppLblComissaoAtual", QT_TRANSLATE_NOOP("korva::ChangesReport", "Comissão atual")},
    {"ppLblDiferenca", QT_TRANSLATE_NOOP("korva::ChangesReport", "Diferença")},
    {"ppLblBasePaga", QT_TRANSLATE_NOOP("korva::ChangesReport", "Base paga")},
    {"ppLblBaseAtual", QT_TRANSLATE_NOOP("korva::ChangesReport", "Base atual")},
    {"ppLblDeducaoPaga", QT_TRANSLATE_NOOP("korva::ChangesReport", "Dedução paga")},
    {"ppLblDeducaoAtual", QT_TRANSLATE_NOOP("korva::ChangesReport", "Dedução atual")},
    {"ppLblGratificacaoPaga", QT_TRANSLATE_NOOP("korva::ChangesReport", "Gratif. paga")},
    {"ppLblGratificacaoAtual", QT_TRANSLATE_NOOP("korva::ChangesReport", "Gratif. atual")},
    {"ppLblRodapeEmissao", QT_TRANSLATE_NOOP("korva::ChangesReport", "Emissão:")},
};

const QString moneyMask = QStringLiteral("#,0.00;-#,0.00");

QString figureText(std::optional<qint64> value, int decimals)
{
    if (!value)
        return {};
    const QString zeros(decimals, QLatin1Char('0'));
    return formatFloat(QStringLiteral("#,0.%1;-#,0.%1").arg(zeros),
                       commission::toDouble(*value, decimals));
}

double money(qint64 cents)
{
    return commission::toDouble(cents, 2);
}

const QStringList fields{QStringLiteral("CODIGO_MOTORISTA"),
                         QStringLiteral("NOME_MOTORISTA"),
                         QStringLiteral("COMISSAO_PAGA"),
                         QStringLiteral("COMISSAO_ATUAL"),
                         QStringLiteral("DIFERENCA_COMISSAO"),
                         QStringLiteral("BASE_PAGA"),
                         QStringLiteral("BASE_ATUAL"),
                         QStringLiteral("DEDUCAO_PAGA"),
                         QStringLiteral("DEDUCAO_ATUAL"),
                         QStringLiteral("GRATIFICACAO_PAGA"),
                         QStringLiteral("GRATIFICACAO_ATUAL"),
                         QStringLiteral("ID_CTE"),
                         QStringLiteral("ID_CTE_VIAGEM"),
                         QStringLiteral("MUDANCA"),
                         QStringLiteral("COLUNA"),
                         QStringLiteral("VALOR_PAGO"),
                         QStringLiteral("VALOR_ATUAL")};

// One row per CT-e change under its driver's totals; a driver whose totals
// changed without a CT-e row (a trip's bonus) gets one row with no CT-e.
QList<QVariantList> reportRows(const MonthChanges &changes)
{
    QMap<qint64, MonthChanges::Driver> totals;
    for (const MonthChanges::Driver &d : changes.drivers)
        totals.insert(d.code(), d);
    const auto driverColumns = [&](qint64 code, const QString &fallbackName) {
        const MonthChanges::Driver d = totals.value(code);
        const QString name = d.name().isEmpty() ? fallbackName : d.name();
        if (!totals.contains(code)) // figures unchanged: only the CT-e lines
            return QVariantList{code, name, {}, {}, {}, {}, {}, {}, {}, {}, {}};
        return QVariantList{code,
                            name,
                            money(d.paid.commission),
                            money(d.current.commission),
                            money(d.current.commission - d.paid.commission),
                            money(d.paid.base),
                            money(d.current.base),
                            money(d.paid.deduction),
                            money(d.current.deduction),
                            money(d.paid.bonus),
                            money(d.current.bonus)};
    };

    QList<QVariantList> rows;
    QSet<qint64> withLines;
    for (const MonthChanges::Cte &c : changes.ctes) {
        const commission::FigureColumn &column = commission::figureColumns[c.figure];
        QVariantList row = driverColumns(c.driver, QString::number(c.driver));
        row << c.cte << c.trip << changeKindText(c.kind) << QString::fromLatin1(column.title)
            << figureText(c.paid, column.decimals) << figureText(c.current, column.decimals);
        rows << row;
        withLines.insert(c.driver);
    }
    for (const MonthChanges::Driver &d : changes.drivers) {
        if (withLines.contains(d.code()))
            continue;
        QVariantList row = driverColumns(d.code(), {});
        row << QVariant() << QVariant() << QString() << QString() << QString() << QString();
        rows << row;
    }
    // In the order of the drivers' names, as the comparison lists them.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList &a, const QVariantList &b) {
        return std::make_pair(a.at(1).toString(), a.at(0).toLongLong()) <
               std::make_pair(b.at(1).toString(), b.at(0).toLongLong());
    });
    if (rows.isEmpty())
        rows << QVariantList{0,         ChangesReport::tr("Nenhuma diferença desde o pagamento."),
                             {},        {},
                             {},        {},
                             {},        {},
                             {},        {},
                             {},        {},
                             {},        QString(),
                             QString(), QString(),
                             QString()};
    return rows;
}

} // namespace

QStringList ChangesReport::filterLines(const NetBillingFilters &f, const QString &paidFile)
{
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    const char *dateFields[] = {QT_TRANSLATE_NOOP("korva::ChangesReport", "Por Emissão"),
                                QT_TRANSLATE_NOOP("korva::ChangesReport", "Por Saída"),
                                QT_TRANSLATE_NOOP("korva::ChangesReport", "Por Prestação Serviço"),
                                QT_TRANSLATE_NOOP("korva::ChangesReport", "Por Retorno")};
    const QString base = f.documentBase == NetBillingFilters::TripDates ? tr("Viagem") : tr("CT-e");
    const auto code = [](const NetBillingFilters::Code &c) {
        if (c.code == 0)
            return c.name.isEmpty() ? QStringLiteral("0") : c.name;
        return c.name.isEmpty() ? QString::number(c.code)
                                : QStringLiteral("%1 - %2").arg(c.code).arg(c.name);
    };
    const QString company =
        f.companyText.isEmpty() ? QString::number(f.company.toLongLong()) : f.companyText;
    return {
        tr("Empresa: %1").arg(company),
        tr("Período: %1 a %2 - %3 - Documento Base: %4")
            .arg(f.startDate.toString(dateFormat), f.endDate.toString(dateFormat),
                 tr(dateFields[qBound(0, f.dateField, 3)]), base),
        tr("Cliente: %1   Viagem: %2   CT-e: %3").arg(code(f.customer), code(f.trip), code(f.cte)),
        tr("Motorista: %1   Veículo: %2").arg(code(f.driver), code(f.vehicle)),
        tr("Comparado com a planilha paga: %1").arg(paidFile),
    };
}

QString ChangesReport::summaryLine(const MonthChanges &changes)
{
    return tr("Diferenças desde o pagamento: %n motorista(s) com diferenças, diferença total de "
              "comissão %1, %2 linha(s) de CT-e.",
              nullptr, int(changes.drivers.size()))
        .arg(formatFloat(moneyMask, money(changes.commissionDifference())))
        .arg(changes.ctes.size());
}

QString ChangesReport::layoutPath()
{
    return QStringLiteral(":/layouts/reports/ppDiferencas.report.xml");
}

OutputResult ChangesReport::writePdf(const MonthChanges &changes, const QStringList &filterLines,
                                     const QString &path, OutputSet *outputs,
                                     const QDateTime &printTime)
{
    Report report = Report::fromFile(layoutPath());
    report.layout().documentName = tr("Diferenças desde o pagamento");
    for (const LabelText &label : labelTexts)
        report.component(QString::fromLatin1(label.component)).text = tr(label.text);
    for (int i = 0; i < 5; ++i)
        report.component(QStringLiteral("ppLblFiltro%1").arg(i + 1)).text = filterLines.value(i);

    qint64 paid = 0;
    qint64 current = 0;
    for (const MonthChanges::Driver &d : changes.drivers) {
        paid += d.paid.commission;
        current += d.current.commission;
    }
    report.component(QStringLiteral("ppLblTotalMotoristas")).text =
        tr("Motoristas com diferenças: %1").arg(changes.drivers.size());
    report.component(QStringLiteral("ppLblTotalComissao")).text =
        tr("Comissão paga: %1   Comissão atual: %2   Diferença: %3")
            .arg(formatFloat(moneyMask, money(paid)), formatFloat(moneyMask, money(current)),
                 formatFloat(moneyMask, money(current - paid)));
    report.component(QStringLiteral("ppLblTotalCtes")).text =
        tr("Linhas de CT-e: %1").arg(changes.ctes.size());

    MemoryCursor cursor(fields, reportRows(changes));
    report.setCursor(report.layout().dataPipeline, &cursor);
    if (printTime.isValid())
        report.setPrintDateTime(printTime);
    return outputs ? PdfOutput::write(report, *outputs, path) : PdfOutput::write(report, path);
}

} // namespace korva
