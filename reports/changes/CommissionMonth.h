#pragma once

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace korva {

class SheetRows;

// What a month of the analytic net billing report pays: each CT-e row's
// figures and each driver's totals, as exact fixed-point integers (money in
// cents), read by column title from the report's query or from a workbook
// the report wrote, so both read alike.
namespace commission {

// The CT-e row columns whose changes are reported, with their decimals.
struct FigureColumn
{
    const char *title;
    int decimals;
};
inline constexpr std::array<FigureColumn, 7> figureColumns{{
    {"VALOR_FRETE", 2},
    {"COMISSAO_MOTORISTA", 4}, // a percentage
    {"BS_CALCULO_COMISSAO_MOTORISTA", 2},
    {"VALOR_COMISSAO_MOTORISTA", 2},
    {"VALOR_DEDUCAO_MOTORISTA", 2},
    {"PESO_BRUTO", 3},
    {"PESO_LIQUIDO", 3},
}};
inline constexpr int commissionFigure = 3; // VALOR_COMISSAO_MOTORISTA

double toDouble(qint64 fixed, int decimals);
// An amount of money (cents) as the number the workbooks and reports show.
inline double money(qint64 cents)
{
    return toDouble(cents, 2);
}

} // namespace commission

struct CommissionRow
{
    qint64 cte = 0;
    qint64 trip = 0;
    qint64 driver = 0;
    std::array<qint64, commission::figureColumns.size()> figures{};
};

// A driver's totals as the report prints them (cents).
struct DriverTotals
{
    qint64 driver = 0;
    QString name; // NOME_MOTORISTA, "CODE - NAME"
    qint64 commission = 0;
    qint64 base = 0;
    qint64 deduction = 0;
    qint64 bonus = 0; // the "Gratificação:" line

    bool sameFigures(const DriverTotals &o) const
    {
        return commission == o.commission && base == o.base && deduction == o.deduction &&
               bonus == o.bonus;
    }
};

struct CommissionMonth
{
    QList<CommissionRow> rows;          // in the report's order
    QMap<qint64, DriverTotals> drivers; // by driver code
    // Each driver's trips in the report's order (for the bonus lines).
    QList<std::pair<qint64, qint64>> driverTrips;
};

// Reads the rows of the analytic report (its query, or a workbook it wrote)
// one at a time and keeps a digest of what it read, so a workbook's rows can
// be checked against the digest recorded when it was written.
class CommissionMonthReader
{
    Q_DECLARE_TR_FUNCTIONS(korva::CommissionMonthReader)

public:
    // Finds the columns by their exact titles; false with the missing title.
    bool attach(const SheetRows &rows, QString *error);
    // Reads the current row; false with a message when a value is not a number.
    bool add(const SheetRows &rows, QString *error);

    void setBonus(qint64 driver, qint64 cents);
    // The digest of the rows read and of `recorded` (name -> value pairs
    // written with them), as hex.
    QString digest(const QList<std::pair<QString, QString>> &recorded) const;

    const CommissionMonth &month() const { return m_month; }
    CommissionMonth takeMonth() { return std::move(m_month); }

    // The columns read, all required.
    static QStringList requiredColumns();

private:
    QMap<QString, int> m_columns;
    CommissionMonth m_month;
    QSet<std::pair<qint64, qint64>> m_seenTrips;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

} // namespace korva
