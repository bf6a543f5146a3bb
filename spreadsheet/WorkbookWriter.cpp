/*
 * Turns SheetRows into .xlsx files through libxlsxwriter in two ways. WorkbookWriter::write picks
 * each cell's kind from the column's declared type. FittedWorkbookWriter::write reads each value's
 * display text as a user would type it, and widens columns to fit. Both drive the rows the same
 * way: first(), then for each record a SheetRun::startRow check, the cells of sheet row written +
 * 1, and next() until atEnd(). SheetRun owns the WorkbookFile, and every exit after the file opens
 * goes through its fail(), which abandons the file, or its finish(), which settles failure,
 * cancellation or commit.
 */
#include "spreadsheet/WorkbookWriter.h"

#include "core/ModuleFormats.h"
#include "core/Query.h"
#include "spreadsheet/SheetRows.h"
#include "spreadsheet/WorkbookFile.h"

#include <QCoreApplication>
#include <QDateTime>

#include <xlsxwriter.h>

#include <cmath>
#include <vector>

namespace korva {

namespace {

// Progress is asked before every 512th row (512, 1024, ...) and never before row 0, so a short
// export calls it only from finish().
constexpr qint64 progressInterval = 512;

// Keys are 64-bit integers; a spreadsheet number holds an integer exactly
// only up to 2^53.
bool fitsSpreadsheetNumber(const QVariant &value)
{
    // Inclusive, so 2^53 itself passes and 2^53 + 1 goes to text. Negative values are compared by
    // magnitude. 0 - v in unsigned arithmetic also covers the lowest qlonglong, whose signed
    // negation would overflow.
    constexpr qulonglong limit = qulonglong(1) << 53;
    switch (value.typeId()) {
    case QMetaType::LongLong: {
        const qlonglong v = value.toLongLong();
        return (v < 0 ? 0 - static_cast<qulonglong>(v) : static_cast<qulonglong>(v)) <= limit;
    }
    case QMetaType::ULongLong:
        return value.toULongLong() <= limit;
    default:
        return true;
    }
}

// Row 0 is the header; the sheet has room for this many data rows.
constexpr qint64 maxDataRows = LXW_ROW_MAX - 1;

// Takes the wall-clock fields as they stand, without consulting the time zone. Milliseconds go
// into fractional seconds, so 10:15:30.250 gives second 30.25.
lxw_datetime toLxw(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return lxw_datetime{d.year(), d.month(),  d.day(),
                        t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// Shared frame of both writers: the temporary file, the row limit, the
// progress calls and the final move into place.
class SheetRun
{
    Q_DECLARE_TR_FUNCTIONS(korva::WorkbookWriter) // its messages are the writer's

public:
    SheetRun(const QString &path, WorkbookProgress progress, OutputSet *outputs = nullptr)
        : m_file(path, outputs), m_progress(std::move(progress))
    {
    }

    WorkbookFile &file() { return m_file; }

    // Before each data row; false when the run must stop.
    bool startRow(qint64 rowsWritten)
    {
        // Checked before the row is written. With rowsWritten at maxDataRows the sheet is full, so
        // the row is refused and the message is kept for finish() to report.
        if (rowsWritten >= maxDataRows) {
            m_failure = tr("A consulta tem mais linhas do que cabem em uma planilha (%1).")
                            .arg(maxDataRows);
            return false;
        }
        // A false answer here only marks the run cancelled; the file is dropped later, in
        // finish().
        if (m_progress && rowsWritten > 0 && rowsWritten % progressInterval == 0 &&
            !m_progress(rowsWritten)) {
            m_cancelled = true;
            return false;
        }
        return true;
    }

    // Order matters. A recorded row-limit failure wins over a library error, which wins over
    // cancellation. The callback is called one last time with the final count, and a false answer
    // still cancels after every row is written. Only then is the file committed; a commit failure
    // is reported without abandon().
    WorkbookResult finish(qint64 rows)
    {
        if (!m_failure.isEmpty())
            return fail(m_failure);
        if (!m_file.errorText().isEmpty())
            return fail(m_file.errorText());
        if (m_cancelled || (m_progress && !m_progress(rows))) {
            m_file.abandon();
            return WorkbookResult::cancelled();
        }
        if (!m_file.commit())
            return WorkbookResult::failed(m_file.errorText());
        return WorkbookResult::written(rows);
    }

    WorkbookResult fail(const QString &message)
    {
        m_file.abandon();
        return WorkbookResult::failed(message);
    }

private:
    WorkbookFile m_file;
    WorkbookProgress m_progress;
    QString m_failure;
    bool m_cancelled = false;
};

bool writeText(WorkbookFile &file, lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col,
               const QString &text)
{
    // An empty text writes no cell at all, so the cell stays blank instead of holding an empty
    // string. The library takes UTF-8.
    if (text.isEmpty())
        return true;
    return file.check(worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr));
}

bool writeDateTime(WorkbookFile &file, lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col,
                   const QDateTime &dt, lxw_format *format)
{
    lxw_datetime value = toLxw(dt);
    return file.check(worksheet_write_datetime(sheet, row, col, &value, format));
}

// Picks the cell kind from the column type; any value that cannot be stored in that kind falls
// through to its display text at the end. Example: in a LargeInt column, 9007199254740993 (2^53 +
// 1) fails fitsSpreadsheetNumber and is written as its digits, while 42 becomes the number 42.
bool writeTypedCell(WorkbookFile &file, lxw_worksheet *sheet, lxw_row_t row, const SheetRows &rows,
                    int column)
{
    const auto col = static_cast<lxw_col_t>(column);
    const FieldType type = rows.columnType(column);
    const QVariant value = rows.value(column);
    const bool null = !value.isValid() || value.isNull();
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        if (!null && !fitsSpreadsheetNumber(value))
            break; // its digits as text
        [[fallthrough]];
    case FieldType::Float: {
        bool ok = true;
        const double number = null ? 0.0 : value.toDouble(&ok);
        if (ok && std::isfinite(number))
            return file.check(worksheet_write_number(sheet, row, col, number, nullptr));
        break; // a value the column's type does not hold: its text
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        lxw_format *format = type == FieldType::Date ? file.dateFormat() : file.dateTimeFormat();
        // A null date becomes the serial number 0 under the date format, not a blank cell.
        if (null)
            return file.check(worksheet_write_number(sheet, row, col, 0.0, format));
        // A Date column holding a QDateTime, or the reverse, is still written as a date; the
        // format follows the column type, not the value.
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            return writeDateTime(file, sheet, row, col, value.toDate().startOfDay(), format);
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
            return writeDateTime(file, sheet, row, col, value.toDateTime(), format);
        break;
    }
    default:
        break;
    }
    return writeText(file, sheet, row, col, rows.text(column));
}

} // namespace

WorkbookResult WorkbookWriter::write(SheetRows &rows, const QString &path, const Options &options)
{
    SheetRun run(path, options.progress, options.outputs);
    WorkbookFile &file = run.file();
    if (!file.open())
        return WorkbookResult::failed(file.errorText());
    // addSheet gives null for a name the library refuses. The check waits until the optional empty
    // sheet is added, and the run is abandoned either way.
    lxw_worksheet *sheet = file.addSheet(options.sheetName);
    if (options.appendEmptySheet)
        file.addSheet();
    if (!sheet)
        return run.fail(tr("Nome de planilha inválido: \"%1\".").arg(options.sheetName));

    // first() positions the rows before the column count and titles are read, so the header and
    // the data come from the same pass.
    rows.first();
    const int columns = rows.columnCount();
    // Too many columns fails before any row is read.
    if (columns > LXW_COL_MAX)
        return run.fail(tr("A consulta tem mais colunas do que cabem em uma planilha."));
    for (int c = 0; c < columns; ++c) {
        if (!writeText(file, sheet, 0, static_cast<lxw_col_t>(c), rows.columnTitle(c)))
            return run.fail(file.errorText());
    }
    qint64 written = 0;
    while (!rows.atEnd()) {
        if (!run.startRow(written))
            break;
        // Data row n goes to sheet row n + 1, because row 0 holds the header.
        const auto row = static_cast<lxw_row_t>(written + 1);
        for (int c = 0; c < columns; ++c) {
            if (!writeTypedCell(file, sheet, row, rows, c))
                return run.fail(file.errorText());
        }
        // Called only after every cell of the row succeeded, and before next() moves on, so the
        // callback sees the row just written.
        if (options.rowWritten)
            options.rowWritten(rows);
        ++written;
        rows.next();
    }
    // rows.atEnd() is false only when startRow stopped the loop, at the row limit or on
    // cancellation. The properties are then never asked for, since finish() fails or cancels
    // anyway.
    if (options.properties && rows.atEnd()) {
        for (const auto &[name, value] : options.properties()) {
            if (!file.setCustomProperty(name, value))
                return run.fail(file.errorText());
        }
    }
    return run.finish(written);
}

WorkbookResult WorkbookWriter::write(SheetRows &rows, const QString &path)
{
    return write(rows, path, Options());
}

WorkbookResult WorkbookWriter::write(Query &query, const QString &path, const Options &options)
{
    // An inactive query fails before any file is opened, so the target is not touched.
    if (!query.isActive())
        return WorkbookResult::failed(tr("A consulta não está aberta."));
    QueryRows rows(query);
    return write(rows, path, options);
}

WorkbookResult WorkbookWriter::write(Query &query, const QString &path)
{
    return write(query, path, Options());
}

// ---------------------------------------------------------------- fitted

namespace {

// The cell a typed-in text becomes: a number, else a date, else the text.
bool writeTypedInCell(WorkbookFile &file, lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col,
                      const QString &text)
{
    // Tried in order: number, then date, then date-time, so text both readings accept becomes a
    // number. Dates are matched on the trimmed text, but the text fallback keeps the original
    // spacing.
    const ModuleFormats &formats = moduleFormats();
    double number = 0;
    if (formats.parseNumber(text, &number) && std::isfinite(number))
        return file.check(worksheet_write_number(sheet, row, col, number, nullptr));
    const QDate date = QDate::fromString(text.trimmed(), formats.shortDateFormat);
    if (date.isValid())
        return writeDateTime(file, sheet, row, col, date.startOfDay(), file.dateFormat());
    const QDateTime dateTime = QDateTime::fromString(
        text.trimmed(), formats.shortDateFormat + QStringLiteral(" hh:mm:ss"));
    if (dateTime.isValid())
        return writeDateTime(file, sheet, row, col, dateTime, file.dateTimeFormat());
    return writeText(file, sheet, row, col, text);
}

// Grows only when the text is longer than the current width, and then to length + margin. From
// 8.43, a 12-character value gives 22; a later 20-character value leaves 22, and a 25-character
// one gives 35.
void growWidth(double &width, qsizetype length, int margin)
{
    if (width < static_cast<double>(length))
        width = static_cast<double>(length + margin);
}

} // namespace

WorkbookResult FittedWorkbookWriter::write(SheetRows &rows, const QString &path, int columns,
                                           const WorkbookProgress &progress)
{
    rows.first();
    const int available = rows.columnCount();
    // Validated before the file is opened, so a negative or excessive count leaves the target
    // untouched.
    const int n = columns == 0 ? available : columns;
    if (n < 0 || n > available)
        return WorkbookResult::failed(
            tr("Foram pedidas %1 colunas, mas a consulta tem %2.").arg(columns).arg(available));
    if (n > LXW_COL_MAX)
        return WorkbookResult::failed(
            tr("A consulta tem mais colunas do que cabem em uma planilha."));

    SheetRun run(path, progress);
    WorkbookFile &file = run.file();
    if (!file.open())
        return WorkbookResult::failed(file.errorText());
    // No name is given, so the library picks the sheet's name.
    lxw_worksheet *sheet = file.addSheet();

    // One width per written column, indexed by column number.
    std::vector<double> widths(static_cast<size_t>(n), defaultColumnWidth);
    qint64 written = 0;
    while (!rows.atEnd()) {
        if (!run.startRow(written))
            break;
        // The header comes with the first record. Rows go out in order (each
        // row is on disk once the next one starts), so it is written whole first.
        for (int c = 0; c < n && written == 0; ++c) {
            const QString title = rows.columnTitle(c);
            growWidth(widths[static_cast<size_t>(c)], title.size(), 3);
            if (!writeText(file, sheet, 0, static_cast<lxw_col_t>(c), title))
                return run.fail(file.errorText());
        }
        for (int c = 0; c < n; ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const QVariant value = rows.value(c);
            // Null values leave the cell blank and do not widen the column.
            if (!value.isValid() || value.isNull())
                continue;
            const QString text = rows.text(c);
            growWidth(widths[col], text.size(), 10);
            if (!writeTypedInCell(file, sheet, static_cast<lxw_row_t>(written + 1), col, text))
                return run.fail(file.errorText());
        }
        ++written;
        rows.next();
    }
    // Only widths that grew are set, since an untouched entry still equals the constant exactly.
    // With no rows nothing is set, matching the absent header.
    for (int c = 0; c < n && written > 0; ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        if (widths[col] != defaultColumnWidth)
            file.check(worksheet_set_column(sheet, col, col, widths[col], nullptr));
    }
    return run.finish(written);
}

} // namespace korva
