#pragma once

#include "spreadsheet/SheetRows.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QXmlStreamReader>

#include <memory>

namespace korva {

class ZipEntryStream;

// Reads an .xlsx workbook back: its custom document properties and the rows
// of its first sheet, as SheetRows (row 1 is the header; a number cell gives
// a double, any other cell its text). The zip is read through minizip, the
// XML with QXmlStreamReader; the sheet streams in chunks, so memory stays flat
// however many rows it holds (shared strings are loaded whole).
//
// A file that is no workbook, or that breaks while its rows are read, gives
// error(); rows read so far stay readable, atEnd() becomes true.
class WorkbookReader : public SheetRows
{
    Q_DECLARE_TR_FUNCTIONS(korva::WorkbookReader)

public:
    explicit WorkbookReader(QString path);
    ~WorkbookReader() override;
    WorkbookReader(const WorkbookReader &) = delete;
    WorkbookReader &operator=(const WorkbookReader &) = delete;

    // Opens the file and reads its properties, sheet names and header row.
    bool open();
    const QString &error() const { return m_error; }

    // docProps/custom.xml: name -> value as text.
    const QMap<QString, QString> &customProperties() const { return m_properties; }
    const QStringList &sheetNames() const { return m_sheetNames; }
    // The header's column, by its exact title; -1 when absent.
    int column(const QString &title) const { return m_columns.value(title, -1); }

    void first() override;
    void next() override;
    bool atEnd() const override { return m_atEnd; }
    int columnCount() const override { return static_cast<int>(m_titles.size()); }
    QString columnTitle(int column) const override { return m_titles.value(column); }
    FieldType columnType(int column) const override;
    QVariant value(int column) const override { return m_row.value(column); }
    QString text(int column) const override;

private:
    bool readWorkbookParts();
    bool startSheet();
    // Reads the next <row> into `cells`; false at the end or on error.
    bool readRow(QVariantList *cells);
    bool fail(const QString &message);

    QString m_path;
    QString m_error;
    void *m_zip = nullptr; // unzFile
    QMap<QString, QString> m_properties;
    QStringList m_sheetNames;
    QString m_firstSheetPath;
    QStringList m_sharedStrings;
    QStringList m_titles;
    QHash<QString, int> m_columns;
    std::unique_ptr<ZipEntryStream> m_stream;
    QXmlStreamReader m_xml;
    QVariantList m_row;
    bool m_atEnd = true;
};

} // namespace korva
