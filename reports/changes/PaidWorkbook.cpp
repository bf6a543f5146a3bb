/*
 * Reads a workbook back as the month that was paid. It opens the file and checks that its custom
 * properties mark it as a report workbook. It then reads the recorded filters and bonus totals,
 * feeds every row to a CommissionMonthReader and takes the month only once the recorded digest
 * matches the properties and those rows. Every failure goes through fail(), which stores the
 * message for error() and returns false, so read() stops at the first fault.
 */
#include "reports/changes/PaidWorkbook.h"

#include "reports/changes/MonthStamp.h"
#include "spreadsheet/WorkbookReader.h"

#include <QCoreApplication>

namespace korva {

bool PaidWorkbook::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool PaidWorkbook::read(const QString &path)
{
    WorkbookReader workbook(path);
    if (!workbook.open())
        return fail(workbook.error());
    const QMap<QString, QString> &properties = workbook.customProperties();
    if (!monthstamp::isReportWorkbook(properties))
        return fail(tr("\"%1\" não é uma planilha do Relatório de Faturamento Liquido para "
                       "Comissão gravada pelo korva-report --xlsx.")
                        .arg(path));
    QString fault;
    if (!monthstamp::readFilters(properties, &m_filters, &fault))
        return fail(tr("\"%1\": a propriedade %2 da planilha é inválida (a planilha foi "
                       "alterada).")
                        .arg(path, fault));
    // The layout is one of the recorded filters, so this check can only follow readFilters().
    if (m_filters.layout != NetBillingFilters::Analytic)
        return fail(tr("\"%1\" é do modo sintético; a comparação lê a planilha do modo "
                       "analítico (uma linha por CT-e).")
                        .arg(path));
    QMap<qint64, qint64> bonuses;
    if (!monthstamp::readBonuses(properties, &bonuses, &fault))
        return fail(tr("\"%1\": a propriedade %2 da planilha é inválida (a planilha foi "
                       "alterada).")
                        .arg(path, fault));

    CommissionMonthReader reader;
    if (!reader.attach(workbook, &fault))
        return fail(tr("\"%1\": as linhas da planilha não podem ser lidas: %2").arg(path, fault));
    for (; !workbook.atEnd(); workbook.next()) {
        if (!reader.add(workbook, &fault))
            return fail(
                tr("\"%1\": as linhas da planilha não podem ser lidas: %2").arg(path, fault));
    }
    // The loop also ends when reading fails, so the reader's error is checked here before a
    // partial set of rows is compared.
    if (!workbook.error().isEmpty())
        return fail(workbook.error());
    if (!monthstamp::matches(properties, reader))
        return fail(tr("\"%1\": as linhas ou os filtros da planilha foram alterados depois de "
                       "gravados; compare com a planilha original.")
                        .arg(path));
    // The bonuses are applied only after the digest has matched, and the digest also covers their
    // properties; m_month changes only when read() succeeds.
    for (auto it = bonuses.cbegin(); it != bonuses.cend(); ++it)
        reader.setBonus(it.key(), it.value());
    m_month = reader.takeMonth();
    return true;
}

} // namespace korva
