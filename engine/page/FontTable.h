#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace korva {

struct TextStyle
{
    QString family;
    float pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QRgb color = 0xff000000;
    bool operator==(const TextStyle &) const = default;
};

// Text laid out on one line: glyphs of the style's font and their offsets
// from the start of the line, in page units.
struct GlyphLine
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    float width = 0;
    bool complete = true; // false: the font lacks a glyph; draw the string instead
};

// The text styles of one document and the one way text is measured and laid
// out, for building pages and for drawing them alike: a style's font at its
// size in page units (a 6 pt font is 60 units), advances from the font's
// design metrics, no hinting and no kerning. Measuring and drawing therefore
// agree on every device and at every zoom.
class FontTable
{
public:
    std::uint16_t intern(const TextStyle &style);
    // The style `id` at another size (a text shrunk to fit its box).
    std::uint16_t resized(std::uint16_t id, float pointSize);
    const TextStyle &style(std::uint16_t id) const { return m_entries.at(id)->style; }
    int count() const { return static_cast<int>(m_entries.size()); }

    float ascent(std::uint16_t id);
    float descent(std::uint16_t id);
    // Distance between the baselines of two wrapped lines.
    float lineSpacing(std::uint16_t id);
    float width(std::uint16_t id, QStringView text);
    void layoutLine(std::uint16_t id, QStringView text, GlyphLine &out);
    const QRawFont &rawFont(std::uint16_t id);
    // The style's font at its size in page units, for the rare string whose
    // glyphs the raw font lacks.
    QFont font(std::uint16_t id);

    // Breaks text into lines no wider than `width`, at spaces where it can and
    // inside a word only when the word alone is too wide. Line breaks in the
    // text are kept, empty lines included.
    QStringList wrap(std::uint16_t id, const QString &text, float width);

private:
    static constexpr int kCached = 0x250; // Latin-1 and Latin Extended-A/B
    struct Entry
    {
        TextStyle style;
        bool ready = false;
        QRawFont raw;
        float ascent = 0, descent = 0, leading = 0;
        std::array<quint32, kCached> glyph{};
        std::array<float, kCached> advance{};
    };
    Entry &entry(std::uint16_t id);

    std::vector<std::unique_ptr<Entry>> m_entries;
    // (style, size in hundredths of a point) -> resized style.
    std::vector<std::pair<std::uint32_t, std::uint16_t>> m_resized;
};

} // namespace korva
