/*
 * Compares a paid CommissionMonth with the current one. Drivers are compared on their totals. CT-e
 * rows are keyed by CT-e, trip, driver and occurrence: a paid key missing now gives a Removed
 * line, a paid key still present gives a Changed line per differing figure, and a current key
 * absent from the paid month gives an Added line. Drivers whose totals held but who have CT-e
 * lines go to linesOnly, and every list is sorted by driver name so shownDrivers can merge the two
 * driver lists. driverFigures and the kind words name what the workbook and the printed report
 * show.
 */
#include "reports/changes/MonthChanges.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

namespace korva {

namespace {

// A CT-e row's identity; the occurrence tells apart rows that share it.
using RowKey = std::tuple<qint64, qint64, qint64, int>;

using KeyedRows = std::map<RowKey, const CommissionRow *>;

// Name first, then code, so drivers sharing a name keep a fixed order; shownDrivers' merge needs
// both lists sorted by this same rule.
bool driverOrder(const MonthChanges::Driver &a, const MonthChanges::Driver &b)
{
    return std::make_tuple(a.name(), a.code()) < std::make_tuple(b.name(), b.code());
}

// The occurrence numbers repeated (cte, trip, driver) rows 0, 1, 2 in the report's order: two such
// rows paid and one now match the first pair, and the second paid row is reported as removed. The
// map points into month.rows, so the month must outlive it.
KeyedRows keyed(const CommissionMonth &month)
{
    KeyedRows rows;
    std::map<std::tuple<qint64, qint64, qint64>, int> seen;
    for (const CommissionRow &row : month.rows) {
        const auto id = std::make_tuple(row.cte, row.trip, row.driver);
        rows.emplace(RowKey{row.cte, row.trip, row.driver, seen[id]++}, &row);
    }
    return rows;
}

} // namespace

QList<MonthChanges::Driver> MonthChanges::shownDrivers() const
{
    QList<Driver> shown;
    shown.reserve(drivers.size() + linesOnly.size());
    // compareMonths sorts both lists with driverOrder, and a driver never appears in both because
    // linesOnly skips codes already listed.
    std::merge(drivers.cbegin(), drivers.cend(), linesOnly.cbegin(), linesOnly.cend(),
               std::back_inserter(shown), driverOrder);
    return shown;
}

// Only the drivers whose totals changed are summed; a linesOnly driver has equal totals and would
// add 0.
qint64 MonthChanges::commissionDifference() const
{
    qint64 total = 0;
    for (const Driver &d : drivers)
        total += d.current.commission - d.paid.commission;
    return total;
}

MonthChanges compareMonths(const CommissionMonth &paid, const CommissionMonth &current)
{
    MonthChanges changes;
    // Paid codes first, then codes found only now. A code missing on one side reads as default
    // totals, all zero with code 0, which is why Driver::code falls back to the current code.
    QList<qint64> codes = paid.drivers.keys();
    for (qint64 code : current.drivers.keys()) {
        if (!paid.drivers.contains(code))
            codes << code;
    }
    for (qint64 code : codes) {
        MonthChanges::Driver d;
        d.paid = paid.drivers.value(code);
        d.current = current.drivers.value(code);
        if (!d.paid.sameFigures(d.current))
            changes.drivers << d;
    }

    const KeyedRows before = keyed(paid);
    const KeyedRows after = keyed(current);
    const int commission = commission::commissionFigure;
    for (const auto &[key, row] : before) {
        const CommissionRow &p = *row;
        const auto match = after.find(key);
        const CommissionRow *c = match == after.end() ? nullptr : match->second;
        // A removed row carries only the commission figure: the paid value, with no current value.
        if (!c) {
            changes.ctes << MonthChanges::Cte{p.cte,       p.trip,
                                              p.driver,    MonthChanges::Removed,
                                              commission,  p.figures[commission],
                                              std::nullopt};
            continue;
        }
        // One Changed line per differing figure, so a row whose freight and gross weight both
        // changed gives two lines.
        for (int i = 0; i < int(commission::figureColumns.size()); ++i) {
            if (p.figures[i] != c->figures[i])
                changes.ctes << MonthChanges::Cte{
                    p.cte, p.trip, p.driver, MonthChanges::Changed, i, p.figures[i], c->figures[i]};
        }
    }
    for (const auto &[key, row] : after) {
        if (!before.contains(key)) {
            const CommissionRow &c = *row;
            changes.ctes << MonthChanges::Cte{c.cte,
                                              c.trip,
                                              c.driver,
                                              MonthChanges::Added,
                                              commission,
                                              std::nullopt,
                                              c.figures[commission]};
        }
    }

    // A driver with CT-e lines whose totals did not change still has them
    // to show beside his lines.
    QSet<qint64> listed;
    for (const MonthChanges::Driver &d : changes.drivers)
        listed.insert(d.code());
    // A driver with CT-e lines but no change in totals is added once, with his totals from both
    // months (zero where he is absent).
    for (const MonthChanges::Cte &c : changes.ctes) {
        if (listed.contains(c.driver))
            continue;
        listed.insert(c.driver);
        changes.linesOnly << MonthChanges::Driver{paid.drivers.value(c.driver),
                                                  current.drivers.value(c.driver)};
    }

    // The report's order: drivers by name (NOME_MOTORISTA), then the CT-e.
    const auto nameOf = [&](qint64 code) {
        // The current name is preferred, as Driver::name does, so lines sort under the same name
        // as their driver.
        return current.drivers.contains(code) ? current.drivers.value(code).name
                                              : paid.drivers.value(code).name;
    };
    for (QList<MonthChanges::Driver> *list : {&changes.drivers, &changes.linesOnly})
        std::sort(list->begin(), list->end(), driverOrder);
    // Lines sort by driver name, code, CT-e, trip, then kind in enum order (Added, Removed,
    // Changed), then figure index.
    std::sort(changes.ctes.begin(), changes.ctes.end(),
              [&](const MonthChanges::Cte &a, const MonthChanges::Cte &b) {
                  return std::make_tuple(nameOf(a.driver), a.driver, a.cte, a.trip, int(a.kind),
                                         a.figure) < std::make_tuple(nameOf(b.driver), b.driver,
                                                                     b.cte, b.trip, int(b.kind),
                                                                     b.figure);
              });
    return changes;
}

const QList<DriverFigure> &driverFigures()
{
    using D = MonthChanges::Driver;
    // Built once, on first call; each lambda captures nothing and so converts to the plain
    // function pointer. The difference column gives 2550 for 10000 cents paid and 12550 now.
    static const QList<DriverFigure> figures{
        {"COMISSAO_PAGA", [](const D &d) { return d.paid.commission; }},
        {"COMISSAO_ATUAL", [](const D &d) { return d.current.commission; }},
        {"DIFERENCA_COMISSAO", [](const D &d) { return d.current.commission - d.paid.commission; }},
        {"BASE_PAGA", [](const D &d) { return d.paid.base; }},
        {"BASE_ATUAL", [](const D &d) { return d.current.base; }},
        {"DEDUCAO_PAGA", [](const D &d) { return d.paid.deduction; }},
        {"DEDUCAO_ATUAL", [](const D &d) { return d.current.deduction; }},
        {"GRATIFICACAO_PAGA", [](const D &d) { return d.paid.bonus; }},
        {"GRATIFICACAO_ATUAL", [](const D &d) { return d.current.bonus; }},
    };
    return figures;
}

QString changeKindWord(MonthChanges::Kind kind)
{
    switch (kind) {
    case MonthChanges::Added:
        return QStringLiteral("incluído");
    case MonthChanges::Removed:
        return QStringLiteral("excluído");
    case MonthChanges::Changed:
        break;
    }
    // Changed reaches this return through the break, and so does any value outside the enum.
    return QStringLiteral("alterado");
}

QString changeKindText(MonthChanges::Kind kind)
{
    switch (kind) {
    case MonthChanges::Added:
        return QCoreApplication::translate("korva::MonthChanges", "incluído");
    case MonthChanges::Removed:
        return QCoreApplication::translate("korva::MonthChanges", "excluído");
    case MonthChanges::Changed:
        break;
    }
    // Translated under the "korva::MonthChanges" context, so the printed words follow the user's
    // language while changeKindWord stays fixed.
    return QCoreApplication::translate("korva::MonthChanges", "alterado");
}

} // namespace korva
