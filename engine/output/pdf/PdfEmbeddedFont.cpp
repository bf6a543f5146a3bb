/*
 * Turns a face that Qt exposes only table by table into an embeddable PDF font. The tables are
 * rebuilt into a HarfBuzz face, and pages call use() and advance() as they draw. At the end,
 * write() subsets the face to the glyphs marked used, keeping glyph ids, and writes the Type 0
 * font, its descendant CID font, the descriptor, the font file and a ToUnicode map. A face with
 * neither glyf outlines nor name-keyed CFF ones gets no HarfBuzz face and is unusable. The object
 * id must be set before write(), which writes the Type 0 object under it.
 */
#include "engine/output/pdf/PdfEmbeddedFont.h"

#include "engine/output/pdf/PdfFileWriter.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

namespace korva {

namespace {

// The tables of a TrueType face a PDF viewer needs to draw its glyphs; the
// subsetter cuts glyf, loca and hmtx down and drops the hinting.
const std::vector<const char *> kTrueTypeTables = {"head", "hhea", "hmtx", "maxp", "loca",
                                                   "glyf", "cmap", "name", "OS/2", "post",
                                                   "cvt ", "fpgm", "prep"};
// The same of an OpenType face with CFF outlines (the subsetter cuts CFF).
const std::vector<const char *> kCffTables = {"head", "hhea", "hmtx", "maxp", "CFF ",
                                              "cmap", "name", "OS/2", "post"};

void releaseBytes(void *data)
{
    // HarfBuzz calls this when the last reference to the blob goes, freeing the array that blobOf
    // put on the heap.
    delete static_cast<QByteArray *>(data);
}

hb_blob_t *blobOf(QByteArray bytes)
{
    // The bytes move to the heap so the blob's memory outlives this call; from here HarfBuzz frees
    // them through releaseBytes.
    auto *owned = new QByteArray(std::move(bytes));
    return hb_blob_create(owned->constData(), static_cast<unsigned>(owned->size()),
                          HB_MEMORY_MODE_READONLY, owned, releaseBytes);
}

// Qt hands out a face's tables, not its file: the face is put together again
// from them so that HarfBuzz sees a whole font.
hb_face_t *faceFromTables(const QRawFont &raw, const std::vector<const char *> &tables)
{
    hb_face_t *builder = hb_face_builder_create();
    for (const char *tag : tables) {
        QByteArray table = raw.fontTable(tag);
        // Tables the face lacks are left out, so a face without the optional hinting tables still
        // builds.
        if (table.isEmpty())
            continue;
        hb_blob_t *blob = blobOf(std::move(table));
        hb_face_builder_add_table(builder, hb_tag_from_string(tag, 4), blob);
        // The builder holds its own reference to the table, so this one can go.
        hb_blob_destroy(blob);
    }
    // Referencing the builder's blob serialises the gathered tables into one font file; the new
    // face keeps its own reference to that blob.
    hb_blob_t *font = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    hb_face_t *face = hb_face_create(font, 0);
    hb_blob_destroy(font);
    return face;
}

// A 'CFF ' table whose glyphs are named, not CID-keyed: its glyph ids are the
// CIDs a CIDFontType0 shows (a CID-keyed one maps CIDs through its charset,
// and the pages show glyph ids). The first font's Top DICT has a ROS
// operator (12 30) when it is CID-keyed.
bool isNameKeyedCff(const QByteArray &cff)
{
    // Reads past the end give 0, so a short table ends in a count of 0 or a failed bound check
    // instead of a read out of range.
    const auto byte = [&](qsizetype at) { return at < cff.size() ? quint8(cff[at]) : 0; };
    // Offsets count from 1, so base sits one byte before the data. At offset 4 with count 2 and
    // offSize 1, the offsets fill bytes 7 to 9, base is 9, and an offset of 1 is byte 10, the
    // first data byte.
    const auto indexEnd = [&](qsizetype at, qsizetype &firstData, qsizetype &secondData) {
        // count (2 bytes), offSize, offsets from 1, data. Returns where the
        // INDEX ends (-1 when empty or malformed) and where its first item lies.
        const unsigned count = (byte(at) << 8) | byte(at + 1);
        const unsigned offSize = byte(at + 2);
        if (count == 0 || offSize < 1 || offSize > 4)
            return qsizetype(-1);
        const auto offset = [&](unsigned i) {
            qsizetype value = 0;
            for (unsigned k = 0; k < offSize; ++k)
                value = (value << 8) | byte(at + 3 + qsizetype(i) * offSize + k);
            return value;
        };
        const qsizetype base = at + 2 + qsizetype(count + 1) * offSize;
        firstData = base + offset(0);
        secondData = base + offset(1);
        return base + offset(count);
    };
    qsizetype start = 0, end = 0;
    // The CFF header's third byte is its size, so the Name INDEX starts there. The Top DICT INDEX
    // follows it, and start and end come back as the bounds of the first Top DICT.
    const qsizetype names = indexEnd(byte(2), start, end);
    if (names < 0 || indexEnd(names, start, end) < 0 || end > cff.size())
        return false;
    // Walks the DICT's operands and operators by their encoded lengths until it meets the ROS
    // operator or the end.
    for (qsizetype at = start; at < end;) {
        const unsigned b = byte(at);
        if (b == 12) {
            if (byte(at + 1) == 30)
                return false;
            at += 2;
        } else if (b == 28) {
            at += 3;
        } else if (b == 29) {
            at += 5;
        } else if (b == 30) { // a real: nibbles up to an 0xf
            ++at;
            while (at < end && (byte(at) & 0x0f) != 0x0f && (byte(at) >> 4) != 0x0f)
                ++at;
            ++at;
        } else if (b >= 247 && b <= 254) {
            at += 2;
        } else { // another operator, or a one-byte number
            at += 1;
        }
    }
    return true;
}

qint16 int16At(const QByteArray &table, qsizetype offset)
{
    if (table.size() < offset + 2)
        return 0;
    return qFromBigEndian<qint16>(table.constData() + offset);
}

void appendInt(QByteArray &out, qint64 value)
{
    out.append(QByteArray::number(value));
}

void appendHex4(QByteArray &out, unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    out.append(digits[(value >> 12) & 15]);
    out.append(digits[(value >> 8) & 15]);
    out.append(digits[(value >> 4) & 15]);
    out.append(digits[value & 15]);
}

void appendUtf16Hex(QByteArray &out, char32_t c)
{
    if (c > 0xFFFF) {
        c -= 0x10000;
        // Characters above the BMP become a surrogate pair: U+1F600 gives D83D DE00.
        appendHex4(out, 0xD800 + (c >> 10));
        appendHex4(out, 0xDC00 + (c & 0x3FF));
    } else {
        appendHex4(out, c);
    }
}

} // namespace

PdfEmbeddedFont::PdfEmbeddedFont(const QRawFont &raw, int number)
    : m_resourceName("F" + QByteArray::number(number))
{
    // Without glyf, the face must carry name-keyed CFF outlines; otherwise nothing is built and
    // isUsable() stays false.
    if (raw.fontTable("glyf").isEmpty()) {
        if (!isNameKeyedCff(raw.fontTable("CFF ")))
            return;
        m_cff = true;
    }
    m_head = raw.fontTable("head");
    m_face = faceFromTables(raw, m_cff ? kCffTables : kTrueTypeTables);
    m_glyphCount = hb_face_get_glyph_count(m_face);
    // Clamped to at least 1 because advances and descriptor metrics divide by it.
    m_unitsPerEm = std::max(1u, hb_face_get_upem(m_face));
    if (m_glyphCount == 0) {
        hb_face_destroy(m_face);
        m_face = nullptr;
        return;
    }
    m_font = hb_font_create(m_face);
    m_advance.assign(m_glyphCount, -1.f);
    m_unicode.assign(m_glyphCount, 0);
    m_used.assign(m_glyphCount, false);
    // Any style other than normal, oblique included, counts as italic for the descriptor flags.
    m_italic = raw.style() != QFont::StyleNormal;
}

PdfEmbeddedFont::~PdfEmbeddedFont()
{
    if (m_font)
        hb_font_destroy(m_font);
    if (m_face)
        hb_face_destroy(m_face);
}

void PdfEmbeddedFont::use(quint32 glyph, char32_t character)
{
    // Glyph ids beyond the face are ignored. The first known character recorded for a glyph is
    // kept, and later ones do not replace it.
    if (glyph >= m_glyphCount)
        return;
    m_used[glyph] = true;
    if (character && !m_unicode[glyph])
        m_unicode[glyph] = character;
}

double PdfEmbeddedFont::advance(quint32 glyph)
{
    if (glyph >= m_glyphCount)
        return 0;
    float &a = m_advance[glyph];
    // Computed once per glyph and cached, in thousandths of the em: with 2048 units per em, an
    // advance of 1229 gives about 600.
    if (a < 0)
        a = float(hb_font_get_glyph_h_advance(m_font, glyph)) * 1000.f / float(m_unitsPerEm);
    return a;
}

QByteArray PdfEmbeddedFont::postScriptName() const
{
    char name[128];
    unsigned length = sizeof name;
    // length goes in as the buffer size and comes back as the number of bytes written, 0 when the
    // face has no PostScript name.
    hb_ot_name_get_utf8(m_face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name);
    QByteArray out;
    // Only letters, digits and hyphens are kept; when none are left the name falls back to Font.
    for (unsigned i = 0; i < length; ++i) {
        const char c = name[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            out.append(c);
    }
    return out.isEmpty() ? QByteArrayLiteral("Font") : out;
}

QByteArray PdfEmbeddedFont::widths()
{
    // Runs of consecutive glyphs share one array: gid [w w w].
    QByteArray out("[");
    unsigned g = 0;
    while (g < m_glyphCount) {
        if (!m_used[g]) {
            ++g;
            continue;
        }
        // Used glyphs 3, 4, 5 and 9 give [3[w w w]9[w]]; the space after each run's last width
        // becomes its closing bracket.
        appendInt(out, g);
        out.append('[');
        while (g < m_glyphCount && m_used[g]) {
            appendPdfNumber(out, advance(g));
            out.append(' ');
            ++g;
        }
        out.back() = ']';
    }
    out.append(']');
    return out;
}

QByteArray PdfEmbeddedFont::toUnicodeMap() const
{
    QByteArray out("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    std::vector<unsigned> mapped;
    // Glyph 0 and glyphs with no known character get no entry.
    for (unsigned g = 1; g < m_glyphCount; ++g) {
        if (m_used[g] && m_unicode[g])
            mapped.push_back(g);
    }
    // At most 100 entries go in each beginbfchar block: 250 mapped glyphs give blocks of 100, 100
    // and 50.
    for (std::size_t i = 0; i < mapped.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, mapped.size() - i);
        appendInt(out, qint64(n));
        out.append(" beginbfchar\n");
        for (std::size_t k = i; k < i + n; ++k) {
            out.append('<');
            appendHex4(out, mapped[k]);
            out.append("> <");
            appendUtf16Hex(out, m_unicode[mapped[k]]);
            out.append(">\n");
        }
        out.append("endbfchar\n");
    }
    out.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    return out;
}

QByteArray PdfEmbeddedFont::descriptor(const QByteArray &name, int fontFileId) const
{
    // Metrics are scaled to the PDF's 1000 units per em; with 2048 units per em the scale is about
    // 0.49.
    const double scale = 1000.0 / m_unitsPerEm;
    hb_font_extents_t extents{};
    hb_font_get_h_extents(m_font, &extents);
    hb_position_t capHeight = 0;
    // Faces without a cap height metric use the ascender instead.
    if (!hb_ot_metrics_get_position(m_font, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight))
        capHeight = extents.ascender;
    QByteArray out("<</Type /FontDescriptor /FontName /" + name + " /Flags ");
    appendInt(out, 32 + (m_italic ? 64 : 0)); // non-symbolic, italic
    out.append(" /FontBBox [");
    for (const qsizetype offset : {36, 38, 40, 42}) { // xMin yMin xMax yMax of 'head'
        // int16At gives 0 for a short or missing head table, so the box then reads all zeros.
        appendInt(out, qRound(int16At(m_head, offset) * scale));
        out.append(' ');
    }
    out.back() = ']';
    out.append(" /ItalicAngle ");
    appendPdfNumber(out, hb_style_get_value(m_font, HB_STYLE_TAG_SLANT_ANGLE));
    out.append(" /Ascent ");
    appendInt(out, qRound(extents.ascender * scale));
    out.append(" /Descent ");
    appendInt(out, qRound(extents.descender * scale));
    out.append(" /CapHeight ");
    appendInt(out, qRound(capHeight * scale));
    out.append(m_cff ? " /StemV 80 /FontFile3 " : " /StemV 80 /FontFile2 ");
    appendInt(out, fontFileId);
    out.append(" 0 R>>");
    return out;
}

bool PdfEmbeddedFont::write(PdfFileWriter &out, QString &error)
{
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    if (!input) {
        error = QStringLiteral("out of memory");
        return false;
    }
    hb_set_t *glyphs = hb_subset_input_glyph_set(input);
    // Glyph 0 is kept even when no page used it.
    hb_set_add(glyphs, 0);
    for (unsigned g = 0; g < m_glyphCount; ++g) {
        if (m_used[g])
            hb_set_add(glyphs, g);
    }
    // Glyph ids stay those of the face, which the pages already show.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_face_t *subset = hb_subset_or_fail(m_face, input);
    hb_subset_input_destroy(input);
    if (!subset) {
        error = QStringLiteral("the font %1 could not be subset")
                    .arg(QString::fromLatin1(postScriptName()));
        return false;
    }
    hb_blob_t *blob = hb_face_reference_blob(subset);
    hb_face_destroy(subset);
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);

    // The subset's tag is the same for the same glyphs of the same face.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(data, length));
    const QByteArray digest = hash.result();
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag.append(char('A' + static_cast<unsigned char>(digest[i]) % 26));
    const QByteArray name = tag + '+' + postScriptName();

    // All four objects are reserved before any is written, since the Type 0 font refers to the
    // descendant and ToUnicode ones.
    const int descendant = out.reserveObject();
    const int descriptorId = out.reserveObject();
    const int fontFile = out.reserveObject();
    const int toUnicode = out.reserveObject();
    out.writeObject(m_objectId, "<</Type /Font /Subtype /Type0 /BaseFont /" + name +
                                    " /Encoding /Identity-H /DescendantFonts [" +
                                    QByteArray::number(descendant) + " 0 R] /ToUnicode " +
                                    QByteArray::number(toUnicode) + " 0 R>>");
    out.writeObject(descendant,
                    "<</Type /Font /Subtype " +
                        (m_cff ? QByteArrayLiteral("/CIDFontType0") : "/CIDFontType2") +
                        " /BaseFont /" + name +
                        " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement "
                        "0>> /FontDescriptor " +
                        QByteArray::number(descriptorId) + " 0 R" +
                        (m_cff ? QByteArray() : QByteArrayLiteral(" /CIDToGIDMap /Identity")) +
                        " /DW 0 /W " + widths() + ">>");
    out.writeObject(descriptorId, descriptor(name, fontFile));
    // A named-glyph CFF in a CIDFontType0 shows CID n as glyph n.
    out.writeStream(fontFile,
                    m_cff ? QByteArrayLiteral(" /Subtype /OpenType")
                          : " /Length1 " + QByteArray::number(length),
                    QByteArrayView(data, length));
    // The blob holds the subset's bytes, so it is released only after they have been written.
    hb_blob_destroy(blob);
    out.writeStream(toUnicode, "", toUnicodeMap());
    return !out.failed();
}

} // namespace korva
