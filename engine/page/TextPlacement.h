#pragma once

#include "engine/page/Page.h"

namespace korva {

// The smallest size a text is shrunk to so that it fits its box.
inline constexpr float kSmallestFitPointSize = 4.5f;

// Where the glyphs of a text item go on its page: the one placement every
// device draws, so the painter and the PDF writer put each glyph at the
// same spot. `line` holds one glyph per character of `text`, with its offset
// from (x, baseline); a clipped text shows only glyphs [first, end) (those
// wholly inside its box). When the line is incomplete (the font lacks a
// character) devices draw `text` with the style's font instead, clipped to
// the box when `clip`.
//
// The fit rule: a text wider than its box is drawn smaller, in `style`, down
// to kSmallestFitPointSize, on the baseline it would have had at its own size
// (so it stays level with its neighbours). A number still too wide at that
// size is narrowed (`stretch` < 1: glyphs and offsets scaled horizontally)
// until it fits, since a figure shown in part would be a wrong figure; other
// text is cut at the box. No text is ever drawn outside its box.
struct PlacedText
{
    QString text; // page number and count filled in
    GlyphLine line;
    std::uint16_t style = 0; // the item's style, or that style shrunk to fit
    float stretch = 1;       // horizontal scale of glyphs and offsets
    float x = 0;
    float baseline = 0;
    bool clip = false;
    qsizetype first = 0;
    qsizetype end = 0;
    bool whole() const { return first == 0 && end == line.glyphs.size(); }
    // The drawn width: the line's, narrowed by `stretch`.
    float width() const { return line.width * stretch; }
};

// Fills `out` for the item; false when there is nothing to draw.
bool placeText(const TextItem &item, const Page &page, PlacedText &out);

} // namespace korva
