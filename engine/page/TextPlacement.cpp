#include "engine/page/TextPlacement.h"

#include "engine/layout/ReportLayout.h"
#include "engine/page/PagePainter.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Widths are compared with this slack (page units: a twentieth of a point),
// so a text measured to its box's exact width is not shrunk by rounding.
constexpr float kSlack = 0.5f;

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
        if (left >= item.x - kSlack && right <= item.x + item.width + kSlack) {
            out.first = std::min(out.first, i);
            out.end = i + 1;
        }
    }
    if (out.end < out.first)
        out.first = out.end = 0;
}

// Shrinks the text to its box: the size that makes it as wide as the box,
// rounded down to a tenth of a point, never below the smallest fit size.
void shrinkToFit(FontTable &fonts, const TextItem &item, PlacedText &out)
{
    const float size = fonts.style(item.style).pointSize;
    if (size <= kSmallestFitPointSize)
        return;
    float fitted = std::floor(size * item.width / out.line.width * 10) / 10;
    for (int attempt = 0; attempt < 3; ++attempt) {
        fitted = std::max(fitted, kSmallestFitPointSize);
        out.style = fonts.resized(item.style, fitted);
        fonts.layoutLine(out.style, out.text, out.line);
        // Advances are rounded to 1/64 unit: one step smaller settles it.
        if (out.line.width <= item.width + kSlack || fitted <= kSmallestFitPointSize)
            return;
        fitted -= 0.1f;
    }
}

} // namespace

bool placeText(const TextItem &item, const Page &page, PlacedText &out)
{
    if (!page.document || item.text.isEmpty())
        return false;
    FontTable &fonts = *page.document->fonts;
    out.text = displayedText(item, page);
    out.style = item.style;
    out.stretch = 1;
    fonts.layoutLine(item.style, out.text, out.line);
    out.clip = (item.flags & TextItem::Clip) != 0;
    if (out.line.width > item.width + kSlack && item.width > 0) {
        shrinkToFit(fonts, item, out);
        if (!out.clip && out.line.width > item.width + kSlack)
            out.stretch = item.width / out.line.width;
    }
    out.x = item.x;
    switch (static_cast<HAlign>(item.align)) {
    case HAlign::Right:
        out.x = item.x + item.width - out.width();
        break;
    case HAlign::Center:
        out.x = item.x + (item.width - out.width()) / 2;
        break;
    case HAlign::Left:
        break;
    }
    out.baseline = item.y + fonts.ascent(item.style);
    out.first = 0;
    out.end = out.line.glyphs.size();
    if (out.line.complete && out.clip && out.line.width > item.width + kSlack)
        keepGlyphsInside(fonts.rawFont(out.style), item, out);
    return true;
}

} // namespace korva
