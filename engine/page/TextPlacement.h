#pragma once

#include "engine/page/Page.h"

namespace korva {

// Where the glyphs of a text item go on its page: the one placement every
// device draws, so the painter and the PDF writer put each glyph at the
// same spot. `line` holds one glyph per character of `text`, with its offset
// from (x, baseline); a clipped text shows only glyphs [first, end) (those
// wholly inside its box). When the line is incomplete (the font lacks a
// character) devices draw `text` with the style's font instead, clipped to
// the box when `clip`.
struct PlacedText
{
    QString text; // page number and count filled in
    GlyphLine line;
    float x = 0;
    float baseline = 0;
    bool clip = false;
    qsizetype first = 0;
    qsizetype end = 0;
    bool whole() const { return first == 0 && end == line.glyphs.size(); }
};

// Fills `out` for the item; false when there is nothing to draw.
bool placeText(const TextItem &item, const Page &page, PlacedText &out);

} // namespace korva
