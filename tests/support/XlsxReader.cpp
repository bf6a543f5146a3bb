/*
 * Reads an .xlsx file back for tests by unpacking its zip container in memory and then parsing the
 * workbook XML parts. The constructor runs the steps in order: readZip fills the entry map,
 * readWorkbook takes sheet names, sheet file paths and shared strings from it, and readStyles maps
 * each cell style index to a number format code. sheet() then parses one sheet's XML on demand
 * using all three lists, so it only gives sensible cells after a successful construction. Any
 * failure leaves a message in m_error and stops the later steps.
 */
#include "tests/support/XlsxReader.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cmath>

namespace korva::test {

namespace {

// Assembles a little-endian 32-bit value from four bytes at the offset, as zip headers store them;
// the caller must leave four bytes after it.
quint32 le32(const QByteArray &d, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray &d, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// Inflates a raw deflate stream into a buffer of the expected uncompressed size in one Z_FINISH
// call; negative window bits tell zlib that there is no zlib header, as in zip entries.
QByteArray inflateRaw(const QByteArray &in, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // An empty array reports any stream that did not end cleanly, including one whose output
    // outgrew the size from the directory.
    return rc == Z_STREAM_END ? out : QByteArray();
}

// "BC12" -> column 1 (0-based) 54, row 12
void splitRef(const QString &ref, int *column, int *row)
{
    // Letters build a base-26 number with A as 1, and the digits after them are the row; for
    // "BC12", B=2 and C=3 give 2*26+3=55, stored 0-based as 54.
    int c = 0;
    int i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        c = c * 26 + (ref[i].unicode() - 'A' + 1);
    *column = c - 1;
    *row = ref.mid(i).toInt();
}

// The built-in number formats the tests meet; ids not listed here map to an empty string, as
// General does.
const QHash<int, QString> &builtinFormats()
{
    static const QHash<int, QString> formats{{14, QStringLiteral("m/d/yyyy")},
                                             {22, QStringLiteral("m/d/yyyy h:mm")}};
    return formats;
}

} // namespace

// For example, 1900-01-01 lies two days after the base date and gives 2.0.
double excelSerial(int year, int month, int day)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

// Cells are keyed by their reference text, so the row has to be parsed back out of each key; the
// map's order is alphabetical and not by row.
int XlsxReader::Sheet::rowCount() const
{
    int rows = 0;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        int c = 0;
        int r = 0;
        splitRef(it.key(), &c, &r);
        rows = std::max(rows, r);
    }
    return rows;
}

XlsxReader::XlsxReader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open ") + path;
        return;
    }
    // Stops when the zip could not be read, so the XML steps never parse missing entries;
    // readStyles has to run before any sheet() call, which reads m_styleFormats.
    readZip(f.readAll());
    if (!ok())
        return;
    readWorkbook();
    readStyles();
}

void XlsxReader::readZip(const QByteArray &d)
{
    // End of central directory: the last "PK\5\6" record.
    qsizetype eocd = -1;
    // The end record is at least 22 bytes long and may be followed by a comment of up to 65535
    // bytes, so only that tail is scanned, backwards, for its signature.
    for (qsizetype i = d.size() - 22; i >= 0 && i >= d.size() - 22 - 65535; --i) {
        if (le32(d, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0) {
        m_error = QStringLiteral("not a zip file");
        return;
    }
    // Offset 10 of the end record holds the total number of entries and offset 16 the position
    // where the central directory starts.
    const int count = le16(d, eocd + 10);
    qsizetype at = le32(d, eocd + 16);
    for (int n = 0; n < count; ++n) {
        // Every central header has 46 fixed bytes and its own signature; a short or mismatched
        // header stops the reading.
        if (at + 46 > d.size() || le32(d, at) != 0x02014b50) {
            m_error = QStringLiteral("broken central directory");
            return;
        }
        const int method = le16(d, at + 10);
        const quint32 compressed = le32(d, at + 20);
        const quint32 size = le32(d, at + 24);
        const int nameLen = le16(d, at + 28);
        const int extraLen = le16(d, at + 30);
        const int commentLen = le16(d, at + 32);
        const quint32 local = le32(d, at + 42);
        const QString name = QString::fromUtf8(d.mid(at + 46, nameLen));
        // File data begins after the local header's 30 fixed bytes plus its own name and extra
        // lengths, which may differ from those in the central header, so they are read there.
        const qsizetype dataAt = local + 30 + le16(d, local + 26) + le16(d, local + 28);
        const QByteArray raw = d.mid(dataAt, compressed);
        // Method 0 is stored data, used as it is; anything else goes to the deflate path, and a
        // result of the wrong length is an error.
        const QByteArray content = method == 0 ? raw : inflateRaw(raw, size);
        if (method != 0 && content.size() != static_cast<qsizetype>(size)) {
            m_error = QStringLiteral("cannot inflate ") + name;
            return;
        }
        m_entries.insert(name, content);
        // The next central header follows this header's variable-length name, extra and comment
        // fields.
        at += 46 + nameLen + extraLen + commentLen;
    }
}

QByteArray XlsxReader::entry(const QString &name) const
{
    return m_entries.value(name);
}

void XlsxReader::readWorkbook()
{
    // Sheet order and names from the workbook, files from its relations.
    QHash<QString, QString> targets;
    // Relationship ids map to sheet file paths relative to the xl folder, hence the prefix added
    // below.
    QXmlStreamReader rels(entry(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship"))
            targets.insert(rels.attributes().value(QLatin1String("Id")).toString(),
                           rels.attributes().value(QLatin1String("Target")).toString());
    }
    QXmlStreamReader wb(entry(QStringLiteral("xl/workbook.xml")));
    while (!wb.atEnd()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == QLatin1String("sheet")) {
            m_sheetNames << wb.attributes().value(QLatin1String("name")).toString();
            m_sheetFiles << QStringLiteral("xl/") +
                                targets.value(
                                    wb.attributes().value(QLatin1String("r:id")).toString());
        }
    }
    // A shared string may be split into several rich-text runs, each with its own t element, so
    // the runs are joined until the si closes; the list index is the number that string cells
    // store.
    QXmlStreamReader ss(entry(QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inSi = false;
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si")) {
            inSi = true;
            current.clear();
        } else if (ss.isStartElement() && ss.name() == QLatin1String("t") && inSi) {
            current += ss.readElementText();
        } else if (ss.isEndElement() && ss.name() == QLatin1String("si")) {
            m_sharedStrings << current;
            inSi = false;
        }
    }
}

void XlsxReader::readStyles()
{
    // Custom formats come before cellXfs in styles.xml, so this map is filled by the time the xf
    // entries are read.
    QHash<int, QString> custom;
    QXmlStreamReader st(entry(QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement() && st.name() == QLatin1String("numFmt")) {
            custom.insert(st.attributes().value(QLatin1String("numFmtId")).toInt(),
                          st.attributes().value(QLatin1String("formatCode")).toString());
        } else if (st.isStartElement() && st.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (st.isEndElement() && st.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && st.isStartElement() && st.name() == QLatin1String("xf")) {
            const int id = st.attributes().value(QLatin1String("numFmtId")).toInt();
            m_styleFormats << (custom.contains(id) ? custom.value(id) : builtinFormats().value(id));
        }
    }
}

// An index outside the list gives an empty path, an empty entry and thus an empty sheet.
XlsxReader::Sheet XlsxReader::sheet(int index) const
{
    Sheet sheet;
    QXmlStreamReader x(entry(m_sheetFiles.value(index)));
    QString ref;
    Cell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) {
            // A cell is stored only when its c element closes, after its value and any inline text
            // have been collected.
            if (x.isEndElement() && x.name() == QLatin1String("c"))
                sheet.cells.insert(ref, cell);
            continue;
        }
        const auto attr = x.attributes();
        if (x.name() == QLatin1String("col")) {
            const int min = attr.value(QLatin1String("min")).toInt();
            const int max = attr.value(QLatin1String("max")).toInt();
            // Stored widths carry the cell padding (5 pixels at a 7-pixel
            // digit); a user sees the width in characters.
            const double stored = attr.value(QLatin1String("width")).toDouble();
            // For example, a stored 10.71 gives (74.97-5)/7, about 9.9957, rounded to 10.00
            // characters; the min and max columns are 1-based and stored 0-based.
            const double characters = std::round((stored * 7 - 5) / 7 * 100) / 100;
            for (int c = min; c <= max; ++c)
                sheet.widths.insert(c - 1, characters);
        } else if (x.name() == QLatin1String("c")) {
            ref = attr.value(QLatin1String("r")).toString();
            cell = Cell();
            // A cell without a t attribute is numeric, and one without s falls back to style 0.
            cell.type = attr.hasAttribute(QLatin1String("t"))
                            ? attr.value(QLatin1String("t")).toString()
                            : QStringLiteral("n");
            cell.numberFormat = m_styleFormats.value(attr.value(QLatin1String("s")).toInt());
        } else if (x.name() == QLatin1String("v")) {
            cell.value = x.readElementText();
            if (cell.type == QLatin1String("s"))
                cell.value = m_sharedStrings.value(cell.value.toInt());
        } else if (x.name() == QLatin1String("t")) {
            // Inline strings keep their text in t runs instead of v, so those runs are appended to
            // the value.
            cell.value += x.readElementText();
        }
    }
    return sheet;
}

} // namespace korva::test
