#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <vector>

struct hb_face_t;
struct hb_font_t;

namespace korva {

class PdfFileWriter;

// One font face as the PDF shows it: a Type 0 font over a CID-keyed
// TrueType font (CIDFontType2) or, for an OpenType face with CFF outlines,
// a CIDFontType0 over the OpenType file, whose character codes are the
// face's glyph ids (Identity-H).
// Pages only record which glyphs they show and the character each stands
// for; at the end of the document the face is cut down to those glyphs
// (HarfBuzz's subsetter, glyph ids kept) and written with its widths and a
// ToUnicode map, so text can be searched and copied.
class PdfEmbeddedFont
{
public:
    PdfEmbeddedFont(const QRawFont &raw, int number);
    ~PdfEmbeddedFont();
    PdfEmbeddedFont(const PdfEmbeddedFont &) = delete;
    PdfEmbeddedFont &operator=(const PdfEmbeddedFont &) = delete;

    // False for a face the PDF cannot embed this way (neither TrueType
    // outlines nor named-glyph CFF ones).
    bool isUsable() const { return m_face != nullptr; }
    // The number of its Type 0 font object, which pages refer to.
    int objectId() const { return m_objectId; }
    void setObjectId(int id) { m_objectId = id; }
    // The name pages use for it in their resources (/F1 and so on).
    const QByteArray &resourceName() const { return m_resourceName; }

    // Records that a page shows `glyph` for `character` (0: unknown).
    void use(quint32 glyph, char32_t character);
    // The glyph's advance in thousandths of the font size, as the PDF's
    // width table gives it to viewers.
    double advance(quint32 glyph);

    // Writes the font's objects; false with `error` set when the subset
    // could not be made.
    bool write(PdfFileWriter &out, QString &error);

private:
    QByteArray postScriptName() const;
    QByteArray widths();
    QByteArray toUnicodeMap() const;
    QByteArray descriptor(const QByteArray &name, int fontFileId) const;

    int m_objectId = 0;
    QByteArray m_resourceName;
    hb_face_t *m_face = nullptr;
    hb_font_t *m_font = nullptr;
    unsigned m_glyphCount = 0;
    unsigned m_unitsPerEm = 1000;
    std::vector<float> m_advance;    // by glyph, -1 until asked
    std::vector<char32_t> m_unicode; // by glyph, 0 when none known
    std::vector<bool> m_used;        // by glyph
    QByteArray m_head;               // the face's 'head' table (bounding box)
    bool m_italic = false;
    bool m_cff = false; // CFF outlines (else TrueType)
};

} // namespace korva
