/*
 * Writes a MonthChanges as a two-sheet workbook through libxlsxwriter: each sheet gets a
 * SheetWriter that writes a title row and then fills cells left to right, one row per changed
 * driver and one per CT-e change line. SheetWriter keeps a row and column cursor, and every text
 * or number call moves the column even when no cell is written, so values stay under their titles.
 * Cell errors are handed to the WorkbookFile's check, and write looks at its error text only once,
 * at the end, before committing.
 */
#include "reports/changes/ChangesWorkbook.h"

#include "reports/changes/MonthChanges.h"
#include "spreadsheet/WorkbookFile.h"

#include <xlsxwriter.h>

#include <optional>

namespace korva {

namespace {

class SheetWriter
{
public:
    // When the sheet cannot be added, a parameter-validation error is recorded in the file and the
    // writer writes nothing more; its calls still move the cursor.
    SheetWriter(WorkbookFile &file, const QString &name, const QStringList &titles)
        : m_file(file), m_sheet(file.addSheet(name))
    {
        if (!m_sheet) {
            m_file.check(LXW_ERROR_PARAMETER_VALIDATION);
            return;
        }
        for (const QString &title : titles)
            text(title);
        endRow();
    }

    void text(const QString &value)
    {
        if (m_sheet)
            m_file.check(
                worksheet_write_string(m_sheet, m_row, m_col, value.toUtf8().constData(), nullptr));
        ++m_col;
    }
    // An empty optional leaves the cell blank (VALOR_PAGO of an added CT-e, for instance) but
    // still moves to the next column.
    void number(std::optional<double> value)
    {
        if (m_sheet && value)
            m_file.check(worksheet_write_number(m_sheet, m_row, m_col, *value, nullptr));
        ++m_col;
    }
    void endRow()
    {
        ++m_row;
        m_col = 0;
    }

private:
    WorkbookFile &m_file;
    lxw_worksheet *m_sheet;
    lxw_row_t m_row = 0;
    lxw_col_t m_col = 0;
};

} // namespace

WorkbookResult ChangesWorkbook::write(const MonthChanges &changes, const QString &path,
                                      OutputSet *outputs)
{
    WorkbookFile file(path, outputs);
    if (!file.open())
        return WorkbookResult::failed(file.errorText());

    // The title row takes code, name, then one title per driverFigures entry; the loop below
    // writes values over the same list, so titles and values keep the same order.
    QStringList driverTitles{QStringLiteral("CODIGO_MOTORISTA"), QStringLiteral("NOME_MOTORISTA")};
    for (const DriverFigure &figure : driverFigures())
        driverTitles << QString::fromLatin1(figure.title);
    SheetWriter drivers(file, QStringLiteral("Motoristas"), driverTitles);
    for (const MonthChanges::Driver &d : changes.drivers) {
        drivers.number(double(d.code()));
        drivers.text(d.name());
        for (const DriverFigure &figure : driverFigures())
            drivers.number(commission::money(figure.cents(d)));
        drivers.endRow();
    }

    SheetWriter ctes(file, QStringLiteral("CT-es"),
                     {QStringLiteral("ID_CTE"), QStringLiteral("CODIGO_MOTORISTA"),
                      QStringLiteral("MUDANCA"), QStringLiteral("COLUNA"),
                      QStringLiteral("VALOR_PAGO"), QStringLiteral("VALOR_ATUAL")});
    for (const MonthChanges::Cte &c : changes.ctes) {
        const commission::FigureColumn &column = commission::figureColumns[c.figure];
        // Each figure is converted with its own column's decimals: PESO_BRUTO stored as 12345 with
        // 3 decimals becomes 12.345, while money columns use 2.
        const auto value = [&column](std::optional<qint64> v) -> std::optional<double> {
            if (!v)
                return std::nullopt;
            return commission::toDouble(*v, column.decimals);
        };
        ctes.number(double(c.cte));
        ctes.number(double(c.driver));
        ctes.text(changeKindWord(c.kind));
        ctes.text(QString::fromLatin1(column.title));
        ctes.number(value(c.paid));
        ctes.number(value(c.current));
        ctes.endRow();
    }

    // Any error that check recorded while cells were written shows up here, and the file is then
    // not committed; the count returned covers driver and CT-e rows but not the title rows.
    if (!file.errorText().isEmpty() || !file.commit())
        return WorkbookResult::failed(file.errorText());
    return WorkbookResult::written(changes.drivers.size() + changes.ctes.size());
}

} // namespace korva
