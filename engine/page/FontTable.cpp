/*
 * Keeps a document's text styles, each interned once under a 16-bit id, and measures text in them.
 * The first time any measuring call asks for an id, entry() builds that style's raw font and
 * caches its metrics plus the glyph indices and design advances of the first kCached code points.
 * width() and layoutLine() read that cache and query the raw font only for characters beyond it.
 * resized() remembers which style a size change produced, and wrap() breaks text into lines using
 * width().
 */
#include "engine/page/FontTable.h"

#include "engine/layout/LayoutUnits.h"

#include <QFontDatabase>

#include <cmath>

namespace korva {

std::uint16_t FontTable::intern(const TextStyle &style)
{
    // This is a linear search. An equal style (every field, colour included) returns its existing
    // id, so each distinct style is stored once.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->style == style)
            return static_cast<std::uint16_t>(i);
    }
    // Entries are held by pointer, so references returned by entry() or style() stay valid when a
    // later intern grows the vector.
    auto e = std::make_unique<Entry>();
    e->style = style;
    m_entries.push_back(std::move(e));
    return static_cast<std::uint16_t>(m_entries.size() - 1);
}

std::uint16_t FontTable::resized(std::uint16_t id, float pointSize)
{
    // The key holds the id in the high 16 bits and the size in hundredths in the low 16 bits. For
    // example, id 3 at 7.25 pt gives 725, so the key is 0x000302D5.
    const auto hundredths = static_cast<std::uint32_t>(std::lround(pointSize * 100));
    const std::uint32_t key = (std::uint32_t(id) << 16) | (hundredths & 0xffff);
    for (const auto &[known, resizedId] : m_resized) {
        if (known == key)
            return resizedId;
    }
    TextStyle smaller = style(id);
    // The stored size is the rounded one, so the style matches its key. intern() reuses an
    // identical style if one already exists.
    smaller.pointSize = float(hundredths) / 100;
    const std::uint16_t resizedId = intern(smaller);
    m_resized.emplace_back(key, resizedId);
    return resizedId;
}

QFont FontTable::font(std::uint16_t id)
{
    const TextStyle &s = style(id);
    QFont f(s.family);
    // The pixel size is the point size in page units, never below 1. Hinting and kerning are off
    // so that advances do not depend on the device.
    f.setPixelSize(std::max(1, int(std::lround(s.pointSize * kPageUnitsPerPoint))));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

FontTable::Entry &FontTable::entry(std::uint16_t id)
{
    // at() throws for an id that was never interned.
    Entry &e = *m_entries.at(id);
    if (e.ready)
        return e;
    e.raw = QRawFont::fromFont(font(id));
    // The raw font gets the unrounded size, so its metrics follow the exact style size rather than
    // the integer pixel size the QFont needed.
    e.raw.setPixelSize(e.style.pointSize * kPageUnitsPerPoint);
    e.ascent = float(e.raw.ascent());
    e.descent = float(e.raw.descent());
    e.leading = float(e.raw.leading());
    QChar chars[kCached];
    for (int c = 0; c < kCached; ++c)
        chars[c] = QChar(c);
    int n = kCached;
    // All cached code points are mapped in one call. A character the font lacks maps to glyph 0.
    e.raw.glyphIndexesForChars(chars, kCached, e.glyph.data(), &n);
    QPointF advances[kCached];
    // Design metrics, not hinted ones, so widths are the same on every device.
    e.raw.advancesForGlyphIndexes(e.glyph.data(), advances, kCached, QRawFont::UseDesignMetrics);
    for (int c = 0; c < kCached; ++c)
        e.advance[c] = float(advances[c].x());
    e.ready = true;
    return e;
}

float FontTable::ascent(std::uint16_t id)
{
    return entry(id).ascent;
}

float FontTable::descent(std::uint16_t id)
{
    return entry(id).descent;
}

float FontTable::lineSpacing(std::uint16_t id)
{
    const Entry &e = entry(id);
    return e.ascent + e.descent + e.leading;
}

const QRawFont &FontTable::rawFont(std::uint16_t id)
{
    return entry(id).raw;
}

// The width is a plain sum of advances, with no kerning. Each UTF-16 unit beyond the cache is
// looked up on its own.
float FontTable::width(std::uint16_t id, QStringView text)
{
    Entry &e = entry(id);
    float w = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < kCached) {
            w += e.advance[u];
        } else {
            quint32 g = 0;
            int n = 1;
            e.raw.glyphIndexesForChars(&c, 1, &g, &n);
            QPointF a;
            e.raw.advancesForGlyphIndexes(&g, &a, 1, QRawFont::UseDesignMetrics);
            w += float(a.x());
        }
    }
    return w;
}

// `out` is reused. Its lists are sized for every character first, then cut to the glyphs actually
// kept. Offsets start at 0 on the baseline: advances of 5 and 6 for "ab" give offsets 0 and 5 and
// a width of 11.
void FontTable::layoutLine(std::uint16_t id, QStringView text, GlyphLine &out)
{
    Entry &e = entry(id);
    out.glyphs.resize(text.size());
    out.positions.resize(text.size());
    out.complete = true;
    float x = 0;
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() || c.isLowSurrogate()) {
            out.complete = false; // leave anything outside the basic plane to Qt
            continue;
        }
        quint32 g = 0;
        float advance = 0;
        if (u < kCached) {
            g = e.glyph[u];
            advance = e.advance[u];
        } else {
            int one = 1;
            e.raw.glyphIndexesForChars(&c, 1, &g, &one);
            QPointF a;
            e.raw.advancesForGlyphIndexes(&g, &a, 1, QRawFont::UseDesignMetrics);
            advance = float(a.x());
        }
        // A missing glyph for a space or control character draws nothing anyway, so only other
        // missing glyphs mark the line incomplete.
        if (g == 0 && !c.isSpace() && c.category() != QChar::Other_Control)
            out.complete = false;
        out.glyphs[n] = g;
        out.positions[n] = QPointF(x, 0);
        ++n;
        x += advance;
    }
    out.glyphs.resize(n);
    out.positions.resize(n);
    out.width = x;
}

QStringList FontTable::wrap(std::uint16_t id, const QString &text, float maxWidth)
{
    QStringList lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CRLF and lone CR both become LF, so each kind of line break splits the text once.
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    // Measured once, because every join between two words adds this width.
    const float spaceWidth = width(id, u" ");
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QString line;
        float lineWidth = 0;
        bool started = false;
        // Splitting on single spaces turns a run of spaces into empty words of width 0. Each of
        // them still adds a space's width, so the spaces are kept.
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            float wordWidth = width(id, word);
            const float candidate = started ? lineWidth + spaceWidth + wordWidth : wordWidth;
            // For example, a line of 80 with a space of 3 and a word of 20 gives 103, so with a
            // maximum of 100 the line is emitted and the word starts a new one.
            if (candidate <= maxWidth) {
                if (started)
                    line += QLatin1Char(' ');
                line += word;
                lineWidth = candidate;
                started = true;
                continue;
            }
            if (started) {
                lines << line;
                line.clear();
            }
            // A word wider than the line is cut where it must be.
            while (wordWidth > maxWidth && word.size() > 1) {
                // The piece is found greedily, character by character, and always keeps at least
                // one character, so the loop ends even when a single character is wider than the
                // line.
                qsizetype fit = 1;
                float fitWidth = width(id, QStringView(word).left(1));
                while (fit < word.size()) {
                    const float next = fitWidth + width(id, QStringView(word).mid(fit, 1));
                    if (next > maxWidth)
                        break;
                    fitWidth = next;
                    ++fit;
                }
                lines << word.left(fit);
                word = word.mid(fit);
                wordWidth = width(id, word);
            }
            // The remainder, or the whole word when it fits alone, starts the next line, and
            // further words may join it.
            line = word;
            lineWidth = wordWidth;
            started = true;
        }
        lines << line;
    }
    return lines;
}

} // namespace korva
