#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace korva::test {

// Reads back what an .xlsx file holds, for tests: the zip entries (with
// zlib), the sheet names, each sheet's cells as stored (type, raw value,
// number format) and its column widths.
class XlsxReader
{
public:
    struct Cell
    {
        QString type;         // "n" number, "s" shared string, "inlineStr", "str", "b"
        QString value;        // the stored value; strings resolved to their text
        QString numberFormat; // of the cell's style; empty for General
        bool isNumber() const { return type == QLatin1String("n"); }
        bool isText() const
        {
            return type == QLatin1String("s") || type == QLatin1String("inlineStr") ||
                   type == QLatin1String("str");
        }
        double number() const { return value.toDouble(); }
    };
    struct Sheet
    {
        QMap<QString, Cell> cells; // by reference ("A1")
        QMap<int, double> widths;  // 0-based column -> width in characters (2 decimals)
        int rowCount() const;      // highest row holding a cell (1-based), 0 when empty
        Cell cell(const QString &ref) const { return cells.value(ref); }
        bool has(const QString &ref) const { return cells.contains(ref); }
    };

    explicit XlsxReader(const QString &path);
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    QStringList entryNames() const { return m_entries.keys(); }
    QByteArray entry(const QString &name) const;
    QStringList sheetNames() const { return m_sheetNames; }
    Sheet sheet(int index) const;

private:
    void readZip(const QByteArray &data);
    void readWorkbook();
    void readStyles();

    QString m_error;
    QMap<QString, QByteArray> m_entries;
    QStringList m_sheetNames;
    QStringList m_sheetFiles;
    QStringList m_sharedStrings;
    QList<QString> m_styleFormats; // cellXfs index -> number format code
};

// Excel's serial day number of a date (days since 1899-12-30).
double excelSerial(int year, int month, int day);

} // namespace korva::test
