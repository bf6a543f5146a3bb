/*
 * Renders the changes since payment as a PDF, and builds the text lines that describe them.
 * writePdf loads the layout, fills its fixed labels from labelTexts, its five filter labels from
 * the given lines and its totals from MonthChanges. It then feeds a MemoryCursor of reportRows to
 * the layout's data pipeline and writes through PdfOutput. reportRows flattens MonthChanges into
 * rows whose fields follow reportFields, repeating the driver's fields on each of his CT-e rows.
 * summaryLine gives a one-line text for the same changes.
 */
#include "reports/changes/ChangesReport.h"

#include "engine/data/MemoryCursor.h"
#include "engine/format/DisplayFormat.h"
#include "engine/generation/Report.h"
#include "engine/output/PdfOutput.h"
#include "reports/changes/MonthChanges.h"
#include "reports/netbilling/NetBillingFilters.h"

#include <QCoreApplication>
#include <QMultiHash>

#include <algorithm>

namespace korva {

namespace {

// The layout's fixed texts, in the module's language.
struct LabelText
{
    const char *component;
    const char *text;
};
// Texts are marked under the context "korva::ChangesReport", the one ChangesReport::tr looks up,
// so tr(label.text) in writePdf finds their translations.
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

// Thousands separator, two decimals, and an explicit minus sign for negative values.
const QString moneyMask = QStringLiteral("#,0.00;-#,0.00");

QString moneyText(qint64 cents)
{
    return formatFloat(moneyMask, commission::money(cents));
}

QString figureText(std::optional<qint64> value, int decimals)
{
    // An absent value prints as an empty cell, not as zero.
    if (!value)
        return {};
    // One zero per decimal: with decimals 3 the mask becomes "#,0.000;-#,0.000".
    const QString zeros(decimals, QLatin1Char('0'));
    return formatFloat(QStringLiteral("#,0.%1;-#,0.%1").arg(zeros),
                       commission::toDouble(*value, decimals));
}

// The report pipeline's fields: the driver's code, name and figures (his
// group header), then one CT-e change (the detail line).
QStringList reportFields()
{
    // This order is the cursor's field order. ReportRow looks up every value's position in this
    // same list.
    QStringList fields{QStringLiteral("CODIGO_MOTORISTA"), QStringLiteral("NOME_MOTORISTA")};
    for (const DriverFigure &figure : driverFigures())
        fields << QString::fromLatin1(figure.title);
    fields << QStringLiteral("ID_CTE") << QStringLiteral("ID_CTE_VIAGEM")
           << QStringLiteral("MUDANCA") << QStringLiteral("COLUNA") << QStringLiteral("VALOR_PAGO")
           << QStringLiteral("VALOR_ATUAL");
    return fields;
}

// One row of the pipeline, filled by field name; a field left unset is
// empty.
class ReportRow
{
public:
    // Keeps a reference to fields, so the list must outlive the row; reportRows holds it for its
    // whole loop.
    explicit ReportRow(const QStringList &fields) : m_fields(fields), m_values(fields.size()) {}

    ReportRow &set(const QString &field, const QVariant &value)
    {
        const qsizetype at = m_fields.indexOf(field);
        // A name missing from fields trips this assertion in debug builds.
        Q_ASSERT_X(at >= 0, "ReportRow::set", qPrintable(field));
        m_values[at] = value;
        return *this;
    }
    QVariantList values() const { return m_values; }

private:
    const QStringList &m_fields;
    QVariantList m_values;
};

// Each driver the comparison lists, in name order, with his paid and
// current totals (equal when only his CT-e lines changed), and one row per
// CT-e change under him; a driver whose totals changed without a CT-e line
// (a trip's bonus) gets one row with no CT-e.
QList<QVariantList> reportRows(const MonthChanges &changes, const QStringList &fields)
{
    // Groups the CT-e changes by driver code, so each driver's rows are found without rescanning
    // changes.ctes.
    QMultiHash<qint64, const MonthChanges::Cte *> linesOf;
    for (const MonthChanges::Cte &c : changes.ctes)
        linesOf.insert(c.driver, &c);

    QList<QVariantList> rows;
    for (const MonthChanges::Driver &d : changes.shownDrivers()) {
        ReportRow row(fields);
        row.set(QStringLiteral("CODIGO_MOTORISTA"), d.code())
            .set(QStringLiteral("NOME_MOTORISTA"), d.name());
        for (const DriverFigure &figure : driverFigures())
            row.set(QString::fromLatin1(figure.title), commission::money(figure.cents(d)));
        // QMultiHash gives a key's values last inserted first.
        QList<const MonthChanges::Cte *> lines = linesOf.values(d.code());
        // Restores the order the lines have in changes.ctes.
        std::reverse(lines.begin(), lines.end());
        if (lines.isEmpty())
            rows << row.values();
        // The same row is reused: each line overwrites all six CT-e fields and keeps the driver's
        // fields, so nothing carries over from the previous line.
        for (const MonthChanges::Cte *c : lines) {
            const commission::FigureColumn &column = commission::figureColumns[c->figure];
            row.set(QStringLiteral("ID_CTE"), c->cte)
                .set(QStringLiteral("ID_CTE_VIAGEM"), c->trip)
                .set(QStringLiteral("MUDANCA"), changeKindText(c->kind))
                .set(QStringLiteral("COLUNA"), QString::fromLatin1(column.title))
                .set(QStringLiteral("VALOR_PAGO"), figureText(c->paid, column.decimals))
                .set(QStringLiteral("VALOR_ATUAL"), figureText(c->current, column.decimals));
            rows << row.values();
        }
    }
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
    // TripDates gives "Viagem"; any other base gives "CT-e".
    const QString base = f.documentBase == NetBillingFilters::TripDates ? tr("Viagem") : tr("CT-e");
    // Code 0 prints its name, or "0" when it has none. Any other code prints "code - name", or the
    // bare code when the name is empty; 7 with name "X" gives "7 - X".
    const auto code = [](const NetBillingFilters::Code &c) {
        if (c.code == 0)
            return c.name.isEmpty() ? QStringLiteral("0") : c.name;
        return c.name.isEmpty() ? QString::number(c.code)
                                : QStringLiteral("%1 - %2").arg(c.code).arg(c.name);
    };
    const QString company =
        f.companyText.isEmpty() ? QString::number(f.company.toLongLong()) : f.companyText;
    // Exactly five lines, one for each ppLblFiltro label that writePdf fills.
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
    if (changes.isEmpty())
        return tr("Nenhuma diferença desde o pagamento.");
    // %n takes the plural from the driver count; the money text and the CT-e line count then fill
    // %1 and %2.
    return tr("Diferenças desde o pagamento: %n motorista(s) com diferenças, diferença total de "
              "comissão %1, %2 linha(s) de CT-e.",
              nullptr, int(changes.drivers.size()))
        .arg(moneyText(changes.commissionDifference()))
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
    // Every call loads a fresh layout from the resource, so texts set here never carry over
    // between calls.
    Report report = Report::fromFile(layoutPath());
    report.layout().documentName = tr("Diferenças desde o pagamento");
    for (const LabelText &label : labelTexts)
        report.component(QString::fromLatin1(label.component)).text = tr(label.text);
    // value(i) yields an empty text for a missing line, so fewer than five lines leave the
    // remaining labels blank, and lines past the fifth are ignored.
    for (int i = 0; i < 5; ++i)
        report.component(QStringLiteral("ppLblFiltro%1").arg(i + 1)).text = filterLines.value(i);

    // The totals add up the drivers the page lists, so they can be checked
    // against it; the count is of the drivers whose totals changed.
    qint64 paid = 0;
    qint64 current = 0;
    for (const MonthChanges::Driver &d : changes.shownDrivers()) {
        paid += d.paid.commission;
        current += d.current.commission;
    }
    const bool unchanged = changes.isEmpty();
    report.component(QStringLiteral("ppLblTotalMotoristas")).text =
        unchanged ? tr("Nenhuma diferença desde o pagamento.")
                  : tr("Motoristas com diferenças: %1").arg(changes.drivers.size());
    report.component(QStringLiteral("ppLblTotalComissao")).text =
        unchanged ? QString()
                  : tr("Comissão paga: %1   Comissão atual: %2   Diferença: %3")
                        .arg(moneyText(paid), moneyText(current), moneyText(current - paid));
    report.component(QStringLiteral("ppLblTotalCtes")).text =
        unchanged ? QString() : tr("Linhas de CT-e: %1").arg(changes.ctes.size());

    const QStringList fields = reportFields();
    // The cursor lives on this stack frame, so it stays valid only until writing returns below.
    MemoryCursor cursor(fields, reportRows(changes, fields));
    report.setCursor(report.layout().dataPipeline, &cursor);
    // Only a valid time replaces the report's own print time; a default QDateTime leaves it as it
    // is.
    if (printTime.isValid())
        report.setPrintDateTime(printTime);
    // Without an output set, the PDF is written to the path alone.
    return outputs ? PdfOutput::write(report, *outputs, path) : PdfOutput::write(report, path);
}

} // namespace korva
