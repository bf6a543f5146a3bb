/*
 * Writes and reads the custom properties that stamp a report workbook: the report's name, a format
 * number, the filters the month was made with, each driver's bonus and a digest. properties builds
 * the sorted list, and sealed appends the digest of the rows read together with those properties.
 * When a workbook is read back, isReportWorkbook recognises the stamp, readFilters and readBonuses
 * restore the inputs, and matches recomputes the digest over the rows read back. The digest covers
 * every KORVA_ property except itself, so a changed filter, bonus or row makes matches return
 * false.
 */
#include "reports/changes/MonthStamp.h"

#include "reports/changes/CommissionMonth.h"

#include <algorithm>

namespace korva::monthstamp {

namespace {

const QString prefix = QStringLiteral("KORVA_");
const QString reportName = QStringLiteral("KORVA_RELATORIO");
const QString reportValue = QStringLiteral("TRA072 Faturamento Liquido para Comissao");
const QString formatName = QStringLiteral("KORVA_FORMATO");
const QString formatValue = QStringLiteral("1");
const QString digestName = QStringLiteral("KORVA_CONFERENCIA");
const QString bonusPrefix = QStringLiteral("KORVA_GRATIFICACAO_");
const QString isoDate = QStringLiteral("yyyy-MM-dd");

// The member pointer lets one table drive both the writing and the reading of each code filter.
struct CodeProperty
{
    const char *name;
    NetBillingFilters::Code NetBillingFilters::*member;
};
const CodeProperty codeProperties[] = {
    {"KORVA_CLIENTE", &NetBillingFilters::customer},
    {"KORVA_VIAGEM", &NetBillingFilters::trip},
    {"KORVA_CTE", &NetBillingFilters::cte},
    {"KORVA_MOTORISTA", &NetBillingFilters::driver},
    {"KORVA_VEICULO", &NetBillingFilters::vehicle},
};

struct ChoiceProperty
{
    const char *name;
    int NetBillingFilters::*member;
    int count; // values 0 .. count - 1
};
// The count bounds the value readFilters accepts for each choice.
const ChoiceProperty choiceProperties[] = {
    {"KORVA_DOCUMENTO_BASE", &NetBillingFilters::documentBase, 2},
    {"KORVA_FILTRO_DATA", &NetBillingFilters::dateField, 4},
    {"KORVA_MODO", &NetBillingFilters::layout, 2},
};

// An absent property reads as an empty string, which fails to parse, and negative numbers are
// refused too.
bool readNumber(const QMap<QString, QString> &p, const QString &name, qint64 *out)
{
    bool ok = false;
    *out = p.value(name).toLongLong(&ok);
    return ok && *out >= 0;
}

// The recorded properties in the order the digest reads them.
Properties recordedOf(const QMap<QString, QString> &properties)
{
    Properties out;
    // Every KORVA_ property except the digest, in the map's key order; properties under other
    // names are left out.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (it.key().startsWith(prefix) && it.key() != digestName)
            out.append({it.key(), it.value()});
    }
    return out;
}

} // namespace

Properties properties(const NetBillingFilters &f, const QMap<qint64, qint64> &bonuses)
{
    Properties p{{reportName, reportValue},
                 {formatName, formatValue},
                 {QStringLiteral("KORVA_EMPRESA"), QString::number(f.company.toLongLong())},
                 {QStringLiteral("KORVA_DATA_INICIAL"), f.startDate.toString(isoDate)},
                 {QStringLiteral("KORVA_DATA_FINAL"), f.endDate.toString(isoDate)}};
    for (const CodeProperty &c : codeProperties)
        p.append({QString::fromLatin1(c.name), QString::number((f.*c.member).code)});
    for (const ChoiceProperty &c : choiceProperties)
        p.append({QString::fromLatin1(c.name), QString::number(f.*c.member)});
    // Each bonus becomes KORVA_GRATIFICACAO_<driver code> with cents as its value: driver 42 with
    // 15000 gives "KORVA_GRATIFICACAO_42" = "15000".
    for (auto it = bonuses.cbegin(); it != bonuses.cend(); ++it)
        p.append({bonusPrefix + QString::number(it.key()), QString::number(it.value())});
    // Sorted by name, the list is in the order a QMap read back iterates, which recordedOf yields,
    // so sealing and matches hash the pairs in the same order.
    std::sort(p.begin(), p.end());
    return p;
}

// The rows must already have all been read; the digest is added last and is not part of what it
// covers.
Properties sealed(const Properties &recorded, const CommissionMonthReader &rows)
{
    Properties p = recorded;
    p.append({digestName, rows.digest(recorded)});
    return p;
}

bool isReportWorkbook(const QMap<QString, QString> &properties)
{
    return properties.value(reportName) == reportValue && properties.contains(digestName);
}

// On failure, error holds the name of the first failing property rather than a message; checks run
// in order: format, company, dates, codes, choices.
bool readFilters(const QMap<QString, QString> &p, NetBillingFilters *f, QString *error)
{
    if (p.value(formatName) != formatValue) {
        *error = formatName;
        return false;
    }
    qint64 company = 0;
    if (!readNumber(p, QStringLiteral("KORVA_EMPRESA"), &company)) {
        *error = QStringLiteral("KORVA_EMPRESA");
        return false;
    }
    f->company = company;
    f->startDate = QDate::fromString(p.value(QStringLiteral("KORVA_DATA_INICIAL")), isoDate);
    f->endDate = QDate::fromString(p.value(QStringLiteral("KORVA_DATA_FINAL")), isoDate);
    // An end date before the start date is refused; a single-day range passes.
    if (!f->startDate.isValid() || !f->endDate.isValid() || f->endDate < f->startDate) {
        *error = QStringLiteral("KORVA_DATA_INICIAL/KORVA_DATA_FINAL");
        return false;
    }
    for (const CodeProperty &c : codeProperties) {
        if (!readNumber(p, QString::fromLatin1(c.name), &(f->*c.member).code)) {
            *error = QString::fromLatin1(c.name);
            return false;
        }
    }
    for (const ChoiceProperty &c : choiceProperties) {
        qint64 value = 0;
        // A value at or above count is refused: KORVA_FILTRO_DATA = 4 fails, since only 0 to 3 are
        // accepted.
        if (!readNumber(p, QString::fromLatin1(c.name), &value) || value >= c.count) {
            *error = QString::fromLatin1(c.name);
            return false;
        }
        f->*c.member = static_cast<int>(value);
    }
    return true;
}

// Bonuses are not checked for sign here, unlike the filter codes; each KORVA_GRATIFICACAO_ key
// adds or replaces one driver's entry.
bool readBonuses(const QMap<QString, QString> &p, QMap<qint64, qint64> *bonuses, QString *error)
{
    for (auto it = p.cbegin(); it != p.cend(); ++it) {
        if (!it.key().startsWith(bonusPrefix))
            continue;
        bool okDriver = false;
        bool okValue = false;
        const qint64 driver = it.key().mid(bonusPrefix.size()).toLongLong(&okDriver);
        const qint64 cents = it.value().toLongLong(&okValue);
        if (!okDriver || !okValue) {
            *error = it.key();
            return false;
        }
        bonuses->insert(driver, cents);
    }
    return true;
}

bool matches(const QMap<QString, QString> &properties, const CommissionMonthReader &rows)
{
    // A workbook with no digest property compares an empty string with the hex digest and does not
    // match.
    return properties.value(digestName) == rows.digest(recordedOf(properties));
}

} // namespace korva::monthstamp
