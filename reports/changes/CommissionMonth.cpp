/*
 * Reads the analytic report row by row into fixed-point integers and keeps a fingerprint of what
 * it read. attach must run first: it maps each required title to its column index, and add reads
 * the current row through that map, appends it to the month and feeds a fixed text form of it into
 * a running SHA-256. setBonus fills in drivers' bonuses afterwards, and digest combines the row
 * hash with name/value pairs recorded beside the rows. Because every value is turned into an
 * integer before hashing, rows from the query and rows read back from a workbook hash alike when
 * their numbers agree.
 */
#include "reports/changes/CommissionMonth.h"

#include "spreadsheet/SheetRows.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <cmath>

namespace korva {

namespace {

const QString idCte = QStringLiteral("ID_CTE");
const QString idTrip = QStringLiteral("ID_CTE_VIAGEM");
const QString driverCode = QStringLiteral("CODIGO_MOTORISTA");
const QString driverName = QStringLiteral("NOME_MOTORISTA");
const QString totalCommission = QStringLiteral("TOTAL_COMISSAO_MOTORISTA");
const QString totalBase = QStringLiteral("TOTAL_BS_COMIS_MOTORISTA");
const QString totalDeduction = QStringLiteral("TOTAL_DEDUCAO_MOTORISTA");

// Ten to the given power by repeated multiplication; the decimals used here are at most 4, far
// from overflowing.
qint64 power10(int decimals)
{
    qint64 p = 1;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    return p;
}

// A number cell, a number from the database or a number written as text
// (keys a database hands over as text), as a fixed-point integer. Null and
// empty count as 0, as the report counts them.
bool fixedValue(const QVariant &v, int decimals, qint64 *out)
{
    *out = 0;
    if (!v.isValid() || v.isNull())
        return true;
    double d = 0;
    bool ok = false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        if (s.isEmpty())
            return true;
        // If the C-locale parse fails, commas are turned into dots and the parse is tried again.
        d = QLocale::c().toDouble(s, &ok);
        if (!ok)
            d = QLocale::c().toDouble(s.replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    } else {
        d = v.toDouble(&ok);
    }
    // The bound keeps the scaled value where a double still holds whole numbers exactly (below
    // 2^53), so the rounded integer is exact; 0.1234 at 4 decimals becomes 1234.
    const double scaled = d * static_cast<double>(power10(decimals));
    if (!ok || !std::isfinite(scaled) || std::fabs(scaled) > 9.0e15)
        return false;
    *out = std::llround(scaled);
    return true;
}

} // namespace

// Undoes the scaling: 1235 with 2 decimals gives 12.35.
double commission::toDouble(qint64 fixed, int decimals)
{
    return static_cast<double>(fixed) / static_cast<double>(power10(decimals));
}

// The figure titles follow the seven fixed columns in figureColumns order, the same order add
// reads them into row.figures by index.
QStringList CommissionMonthReader::requiredColumns()
{
    QStringList c{idCte,           idTrip,    driverCode,    driverName,
                  totalCommission, totalBase, totalDeduction};
    for (const commission::FigureColumn &f : commission::figureColumns)
        c << QString::fromLatin1(f.title);
    return c;
}

bool CommissionMonthReader::attach(const SheetRows &rows, QString *error)
{
    m_columns.clear();
    // By name regardless of case, as the report engine reads fields: an
    // engine may hand the report's column names over in lower case.
    QHash<QString, int> byTitle;
    // Titles are stored upper-cased, and the required titles are all upper case; two columns whose
    // titles differ only in case leave the later one in the map.
    for (int c = 0; c < rows.columnCount(); ++c)
        byTitle.insert(rows.columnTitle(c).toUpper(), c);
    for (const QString &title : requiredColumns()) {
        if (!byTitle.contains(title)) {
            *error = tr("falta a coluna %1.").arg(title);
            return false;
        }
        m_columns.insert(title, byTitle.value(title));
    }
    return true;
}

bool CommissionMonthReader::add(const SheetRows &rows, QString *error)
{
    const auto read = [&](const QString &title, int decimals, qint64 *out) {
        if (fixedValue(rows.value(m_columns.value(title)), decimals, out))
            return true;
        *error =
            tr("valor inválido na coluna %1 (linha %2).").arg(title).arg(m_month.rows.size() + 2);
        return false;
    };
    CommissionRow row;
    DriverTotals totals;
    // The first bad value stops the row, so nothing of it is stored or hashed.
    if (!read(idCte, 0, &row.cte) || !read(idTrip, 0, &row.trip) ||
        !read(driverCode, 0, &row.driver) || !read(totalCommission, 2, &totals.commission) ||
        !read(totalBase, 2, &totals.base) || !read(totalDeduction, 2, &totals.deduction))
        return false;
    for (size_t i = 0; i < commission::figureColumns.size(); ++i) {
        const commission::FigureColumn &f = commission::figureColumns[i];
        if (!read(QString::fromLatin1(f.title), f.decimals, &row.figures[i]))
            return false;
    }
    totals.driver = row.driver;
    totals.name = rows.value(m_columns.value(driverName)).toString();

    // Each row is hashed as its ids, driver name, figures and three totals joined by ';' and ended
    // by a newline; since the hash runs over rows in sequence, the same rows in another order give
    // another digest.
    QString line = QStringLiteral("%1;%2;%3;%4")
                       .arg(QString::number(row.cte), QString::number(row.trip),
                            QString::number(row.driver), totals.name);
    for (qint64 f : row.figures)
        line += QLatin1Char(';') + QString::number(f);
    line +=
        QStringLiteral(";%1;%2;%3\n").arg(totals.commission).arg(totals.base).arg(totals.deduction);
    m_hash.addData(line.toUtf8());

    // Only a driver's first row sets his totals; his later rows are hashed but their totals are
    // not kept.
    if (!m_month.drivers.contains(row.driver))
        m_month.drivers.insert(row.driver, totals);
    // Each (driver, trip) pair is listed once, in the order first seen; the set makes the repeat
    // check a lookup rather than a scan of the list.
    const std::pair<qint64, qint64> driverTrip{row.driver, row.trip};
    if (!m_seenTrips.contains(driverTrip)) {
        m_seenTrips.insert(driverTrip);
        m_month.driverTrips << driverTrip;
    }
    m_month.rows << row;
    return true;
}

// A driver brought in by no row is ignored, so bonuses only take effect once the rows have been
// added.
void CommissionMonthReader::setBonus(qint64 driver, qint64 cents)
{
    auto it = m_month.drivers.find(driver);
    if (it != m_month.drivers.end())
        it->bonus = cents;
}

// The finished row hash comes first, then each pair as "\nname=value" in the order given, so the
// same pairs in another order give another digest.
QString CommissionMonthReader::digest(const QList<std::pair<QString, QString>> &recorded) const
{
    QCryptographicHash all(QCryptographicHash::Sha256);
    all.addData(m_hash.result());
    for (const auto &[name, value] : recorded)
        all.addData(QStringLiteral("\n%1=%2").arg(name, value).toUtf8());
    return QString::fromLatin1(all.result().toHex());
}

} // namespace korva
