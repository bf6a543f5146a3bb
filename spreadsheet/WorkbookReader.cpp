/*
 * Reads the first worksheet of an .xlsx file forward, row by row, through minizip. open() reads
 * the workbook, its relationships, the shared strings and the custom properties whole, and
 * resolves the first sheet's part path. first() then opens that part as a chunked stream, takes
 * its first row as column titles and loads the next row. Each row is parsed by a pull XML reader
 * that ZipEntryStream feeds incrementally, capping the inflated size and reporting CRC failures.
 * The first error message is kept, and any error ends reading.
 */
#include "spreadsheet/WorkbookReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>

#include <unzip.h>

namespace korva {

namespace {

// No part of a workbook the module reads is larger than this once inflated;
// a bigger one is refused instead of filling the memory (a zip bomb).
constexpr qint64 maxPartSize = 256LL * 1024 * 1024;
// Bytes inflated per read() call; maxPartSize is checked against the running total, not per chunk.
constexpr int chunkSize = 64 * 1024;

const QString relationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// "BC12" -> column 54 (0-based); -1 when the reference has no letters.
// Letters past the last column a sheet can have ("XFD") give maxColumn + 1,
// so that a crafted reference of many letters never overflows.
constexpr int maxColumn = 16383;

// For "BC12": B gives 2, then 2*26+3 = 55, and 55 - 1 = 54; the digit stops the loop.
int columnOf(QStringView ref)
{
    int c = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z'); ++i) {
        // Accumulation stops once c passes maxColumn + 1, so c stays below (maxColumn + 2) * 26
        // however many letters follow, and "ZZZZZZ" returns 16384.
        if (c <= maxColumn + 1)
            c = c * 26 + (ref[i].unicode() - 'A' + 1);
    }
    // A reference such as "12", with no letters, gives -1, which readRow rejects; letters count
    // from 1, hence c - 1.
    return i == 0 ? -1 : std::min(c - 1, maxColumn + 1);
}

} // namespace

// One zip entry read in order, with the inflated size checked and the CRC
// verified at its end.
class ZipEntryStream
{
public:
    explicit ZipEntryStream(unzFile zip) : m_zip(zip) {}
    ~ZipEntryStream()
    {
        if (m_open)
            unzCloseCurrentFile(m_zip);
    }
    ZipEntryStream(const ZipEntryStream &) = delete;
    ZipEntryStream &operator=(const ZipEntryStream &) = delete;

    bool open(const QString &name)
    {
        // The third argument asks minizip for a case-sensitive name match.
        if (unzLocateFile(m_zip, name.toUtf8().constData(), 1) != UNZ_OK)
            return false;
        m_open = unzOpenCurrentFile(m_zip) == UNZ_OK;
        return m_open;
    }

    // The next chunk; empty at the end of the entry or on error (failed()).
    QByteArray read()
    {
        if (!m_open)
            return {};
        QByteArray chunk(chunkSize, Qt::Uninitialized);
        const int n = unzReadCurrentFile(m_zip, chunk.data(), chunkSize);
        // The chunk is added to the total before the comparison, so a part that grows past
        // maxPartSize fails at that chunk, and the chunk is dropped.
        if (n < 0 || (m_total += n) > maxPartSize) {
            m_failed = true;
            return {};
        }
        if (n == 0) {
            // m_open is cleared so the destructor does not close the entry a second time.
            m_failed = unzCloseCurrentFile(m_zip) != UNZ_OK; // a CRC mismatch shows here
            m_open = false;
            return {};
        }
        chunk.truncate(n);
        return chunk;
    }
    bool failed() const { return m_failed; }

private:
    unzFile m_zip;
    qint64 m_total = 0;
    bool m_open = false;
    bool m_failed = false;
};

namespace {

// A whole entry; false when it is missing or cannot be read.
bool readEntry(unzFile zip, const QString &name, QByteArray *out)
{
    // Each call locates the entry by name on the shared handle, so the parts can be read in any
    // order.
    ZipEntryStream stream(zip);
    if (!stream.open(name))
        return false;
    out->clear();
    for (QByteArray chunk = stream.read(); !chunk.isEmpty(); chunk = stream.read())
        out->append(chunk);
    // A truncated, oversized or CRC-failing entry returns false even though out may already hold
    // part of its data.
    return !stream.failed();
}

} // namespace

WorkbookReader::WorkbookReader(QString path) : m_path(std::move(path)) {}

WorkbookReader::~WorkbookReader()
{
    // The stream goes first because its destructor may still close the current entry on the handle
    // that unzClose releases next.
    m_stream.reset();
    if (m_zip)
        unzClose(static_cast<unzFile>(m_zip));
}

bool WorkbookReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    // Setting m_atEnd makes every failure also stop row reading. Only the first message is kept,
    // so follow-on failures do not hide the cause.
    m_atEnd = true;
    return false;
}

bool WorkbookReader::open()
{
    if (!QFile::exists(m_path))
        return fail(tr("O arquivo \"%1\" não existe.").arg(m_path));
    m_zip = unzOpen64(QFile::encodeName(m_path).constData());
    if (!m_zip)
        return fail(tr("\"%1\" não é uma planilha .xlsx (não é um arquivo zip).").arg(m_path));
    if (!readWorkbookParts())
        return false;
    first();
    // first() reports a missing title row or an unreadable sheet only through m_error, so the
    // result is checked here.
    return m_error.isEmpty();
}

bool WorkbookReader::readWorkbookParts()
{
    auto zip = static_cast<unzFile>(m_zip);
    const QString notWorkbook = tr("\"%1\" não é uma planilha .xlsx legível.").arg(m_path);
    QByteArray workbook;
    QByteArray rels;
    if (!readEntry(zip, QStringLiteral("xl/workbook.xml"), &workbook) ||
        !readEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &rels))
        return fail(notWorkbook);

    QString firstSheetId;
    // Every sheet name is collected in workbook order, but only the first sheet's relationship id
    // is kept; no other sheet is ever read.
    for (QXmlStreamReader x(workbook); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
            m_sheetNames << x.attributes().value(QLatin1String("name")).toString();
            if (firstSheetId.isEmpty())
                firstSheetId =
                    x.attributes().value(relationshipsNs, QLatin1String("id")).toString();
        }
        if (x.hasError())
            return fail(notWorkbook);
    }
    for (QXmlStreamReader x(rels); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement &&
            x.name() == QLatin1String("Relationship") &&
            x.attributes().value(QLatin1String("Id")) == firstSheetId) {
            const QString target = x.attributes().value(QLatin1String("Target")).toString();
            // A relative target is resolved under xl/: "worksheets/sheet1.xml" becomes
            // "xl/worksheets/sheet1.xml". An absolute one, "/xl/worksheets/sheet1.xml", just loses
            // its slash.
            m_firstSheetPath = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                                   : QStringLiteral("xl/") + target;
        }
        if (x.hasError())
            return fail(notWorkbook);
    }
    if (firstSheetId.isEmpty() || m_firstSheetPath.isEmpty())
        return fail(notWorkbook);

    QByteArray strings;
    // This part is optional. Without it m_sharedStrings stays empty, and any "s" cell then fails
    // its index check.
    if (readEntry(zip, QStringLiteral("xl/sharedStrings.xml"), &strings)) {
        QXmlStreamReader x(strings);
        QString current;
        bool inItem = false;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::StartElement && x.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (token == QXmlStreamReader::StartElement && inItem &&
                       x.name() == QLatin1String("t")) {
                // A rich-text item holds one t element per run; their texts are joined, so each
                // index in m_sharedStrings matches one si item.
                current += x.readElementText();
            } else if (token == QXmlStreamReader::EndElement && x.name() == QLatin1String("si")) {
                m_sharedStrings << current;
                inItem = false;
            }
        }
        if (x.hasError())
            return fail(notWorkbook);
    }

    QByteArray custom;
    if (readEntry(zip, QStringLiteral("docProps/custom.xml"), &custom)) {
        QXmlStreamReader x(custom);
        QString name;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token != QXmlStreamReader::StartElement)
                continue;
            // A property's value is the text of its child element, whatever its vt type, and is
            // stored under the last property name seen.
            if (x.name() == QLatin1String("property"))
                name = x.attributes().value(QLatin1String("name")).toString();
            else if (!name.isEmpty())
                m_properties.insert(name, x.readElementText()); // vt:lpwstr, vt:i4, ...
        }
        if (x.hasError())
            return fail(notWorkbook);
    }
    return true;
}

bool WorkbookReader::startSheet()
{
    // A fresh stream on each call lets first() restart the sheet, and clearing the XML reader
    // drops tokens left from a previous pass.
    m_stream = std::make_unique<ZipEntryStream>(static_cast<unzFile>(m_zip));
    if (!m_stream->open(m_firstSheetPath))
        return fail(tr("\"%1\" não é uma planilha .xlsx legível.").arg(m_path));
    m_xml.clear();
    return true;
}

void WorkbookReader::first()
{
    // Starts in the end state, so any early return leaves the reader at its end with no row.
    m_atEnd = true;
    m_row.clear();
    if (!m_zip || !startSheet())
        return;
    QVariantList header;
    if (!readRow(&header)) {
        if (m_error.isEmpty())
            fail(tr("A planilha \"%1\" não tem linha de títulos.").arg(m_path));
        return;
    }
    m_titles.clear();
    m_columns.clear();
    for (const QVariant &title : header) {
        // A duplicated title maps to its last column while m_titles keeps every copy; a gap in the
        // header gives an empty title.
        m_columns.insert(title.toString(), static_cast<int>(m_titles.size()));
        m_titles << title.toString();
    }
    m_atEnd = false;
    // Loads the first data row; a sheet that holds only titles is atEnd() at once.
    next();
}

void WorkbookReader::next()
{
    if (m_atEnd)
        return;
    m_row.clear();
    if (!readRow(&m_row))
        m_atEnd = true;
}

bool WorkbookReader::readRow(QVariantList *cells)
{
    // The next token, feeding the parser chunk by chunk from the zip entry.
    const auto pull = [this]() {
        for (;;) {
            const auto token = m_xml.readNext();
            // A premature end only means the parser has run out of fed data, so the next chunk is
            // added and the token retried. Once the stream is exhausted, the Invalid token goes
            // back to readRow, which fails.
            if (token != QXmlStreamReader::Invalid ||
                m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                return token;
            const QByteArray chunk = m_stream->read();
            if (chunk.isEmpty())
                return token;
            m_xml.addData(chunk);
        }
    };
    const QString unreadable = tr("As linhas da planilha \"%1\" não podem ser lidas.").arg(m_path);

    bool inRow = false;
    int column = -1;
    QString type;
    QString text;
    bool hasValue = false;
    bool inText = false;
    for (;;) {
        const auto token = pull();
        if (token == QXmlStreamReader::Invalid)
            return fail(unreadable);
        if (token == QXmlStreamReader::EndDocument)
            return m_stream->failed() ? fail(unreadable) : false;
        const QStringView name = m_xml.name();
        if (token == QXmlStreamReader::StartElement) {
            if (name == QLatin1String("row")) {
                inRow = true;
                column = -1;
            } else if (inRow && name == QLatin1String("c")) {
                const QXmlStreamAttributes attributes = m_xml.attributes();
                const QStringView ref = attributes.value(QLatin1String("r"));
                // A cell without an r attribute takes the column after the previous one; with one,
                // columns can be skipped, e.g. A1 then C1 leaves column 1 empty.
                column = ref.isEmpty() ? column + 1 : columnOf(ref);
                type = attributes.value(QLatin1String("t")).toString();
                text.clear();
                hasValue = false;
                // This also rejects references without letters (-1) and capped ones past XFD,
                // which keeps the padding loop below bounded.
                if (column < 0 || column > maxColumn)
                    return fail(unreadable);
            } else if (inRow && (name == QLatin1String("v") || name == QLatin1String("t"))) {
                // Text is gathered token by token: a chunk may end inside it.
                inText = true;
                hasValue = true;
            }
        } else if (token == QXmlStreamReader::Characters && inText) {
            // Characters may arrive in several tokens, e.g. when a chunk boundary falls inside a
            // number.
            text += m_xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == QLatin1String("v") || name == QLatin1String("t")) {
                inText = false;
            } else if (name == QLatin1String("c") && inRow) {
                QVariant value;
                // hasValue is set only by a v or t element, so a cell with neither, carrying just
                // a style, becomes a null value.
                if (!hasValue) {
                    value = QVariant();
                } else if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int index = text.toInt(&ok);
                    // The index must be a whole number inside the shared strings read at open();
                    // e.g. "7" with five strings fails the sheet.
                    if (!ok || index < 0 || index >= m_sharedStrings.size())
                        return fail(unreadable);
                    value = m_sharedStrings.at(index);
                } else if (type.isEmpty() || type == QLatin1String("n")) {
                    bool ok = false;
                    // Numbers are parsed in the C locale, as the file stores them with a dot, e.g.
                    // "3.5". Dates also arrive here as plain numbers, since no styles are read.
                    const double number = QLocale::c().toDouble(text, &ok);
                    if (!ok)
                        return fail(unreadable);
                    value = number;
                } else {
                    value = text; // inlineStr, str, b, e
                }
                // Pads with nulls so the list index equals the column, e.g. a lone cell in column
                // C gives [null, null, value].
                while (cells->size() <= column)
                    cells->append(QVariant());
                (*cells)[column] = value;
            } else if (name == QLatin1String("row") && inRow) {
                // Returns at the row's end tag; cell elements outside any row are ignored because
                // inRow gates them.
                return true;
            }
        }
    }
}

FieldType WorkbookReader::columnType(int column) const
{
    // Only cells read as numbers count as Float; shared strings, inline text, booleans, errors and
    // empty cells are all String.
    return m_row.value(column).typeId() == QMetaType::Double ? FieldType::Float : FieldType::String;
}

QString WorkbookReader::text(int column) const
{
    // Formats the current row's value as the other row sources do, so numbers read back use the
    // module's decimal separator.
    return displayText(m_row.value(column));
}

} // namespace korva
