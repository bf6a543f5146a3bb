#include "engine/page/TextPlacement.h"

#include "engine/layout/ReportLayout.h"
#include "engine/page/PagePainter.h"

#include <algorithm>

namespace korva {

namespace {

// A clipped text keeps only the glyphs that lie wholly inside its box; the
// offsets grow along the line, so they are one run.
void keepGlyphsInside(const QRawFont &raw, const TextItem &item, PlacedText &out)
{
    const GlyphLine &line = out.line;
    const QList<QPointF> advances =
        raw.advancesForGlyphIndexes(line.glyphs, QRawFont::UseDesignMetrics);
    out.first = line.glyphs.size();
    out.end = 0;
    for (qsizetype i = 0; i < line.glyphs.size(); ++i) {
        const float left = out.x + float(line.positions[i].x());
        const float right = left + float(advances[i].x());
        if (left >= item.x - 0.5f && right <= item.x + item.width + 0.5f) {
            out.first = std::min(out.first, i);
            out.end = i + 1;
        }
    }
    if (out.end < out.first)
        out.first = out.end = 0;
}

} // namespace

bool placeText(const TextItem &item, const Page &page, PlacedText &out)
{
    if (!page.document || item.text.isEmpty())
        return false;
    FontTable &fonts = *page.document->fonts;
    out.text = displayedText(item, page);
    fonts.layoutLine(item.style, out.text, out.line);
    out.x = item.x;
    switch (static_cast<HAlign>(item.align)) {
    case HAlign::Right:
        out.x = item.x + item.width - out.line.width;
        break;
    case HAlign::Center:
        out.x = item.x + (item.width - out.line.width) / 2;
        break;
    case HAlign::Left:
        break;
    }
    out.baseline = item.y + fonts.ascent(item.style);
    out.clip = (item.flags & TextItem::Clip) != 0;
    out.first = 0;
    out.end = out.line.glyphs.size();
    if (out.line.complete && out.clip && out.line.width > item.width + 0.5f)
        keepGlyphsInside(fonts.rawFont(item.style), item, out);
    return true;
}

} // namespace korva
