/*
 * Draws a Page onto any QPainter. paintPage scales page units to the device's logical resolution,
 * then hands each item to the one primitive for its type. Text goes through placeText, so glyphs
 * land where the PDF writer puts them. The painter's state is saved around the whole page and
 * around scaled text, so transforms and clips do not carry from one item or page to the next.
 */
#include "engine/page/PagePainter.h"

#include "engine/layout/LayoutUnits.h"
#include "engine/page/TextPlacement.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <variant>

namespace korva {

// For example, "%1 of %2" on page 3 becomes "3 of 12", or "3 of ?" while the page count is still
// 0.
QString displayedText(const TextItem &item, const Page &page)
{
    if (!(item.flags & TextItem::PageVars))
        return item.text;
    // While a document is still being built its page count is not known yet.
    const int count = page.document ? page.document->pageCount : 0;
    QString out = item.text;
    out.replace(QStringLiteral("%1"), QString::number(page.number));
    out.replace(QStringLiteral("%2"), count > 0 ? QString::number(count) : QStringLiteral("?"));
    return out;
}

void paintPage(const Page &page, QPainter &painter)
{
    painter.save();
    const QPaintDevice *device = painter.device();
    // One page unit becomes logicalDpi / kPageUnitsPerInch device pixels. A preview's earlier zoom
    // multiplies this.
    painter.scale(device->logicalDpiX() / kPageUnitsPerInch,
                  device->logicalDpiY() / kPageUnitsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Overload resolution picks the painter of each alternative; a new item
    // type without one does not compile.
    struct ItemPainter
    {
        QPainter &painter;
        const Page &page;
        void operator()(const TextItem &item) const { paintText(painter, item, page); }
        void operator()(const LineItem &item) const { paintLine(painter, item); }
        void operator()(const BoxItem &item) const { paintBox(painter, item); }
        void operator()(const ImageItem &item) const { paintImage(painter, item); }
    };
    // Built once per page; it holds references to the painter and the page.
    const ItemPainter paintItem{painter, page};
    for (const PageItem &item : page.items)
        std::visit(paintItem, item);
    painter.restore();
}

void paintText(QPainter &painter, const TextItem &item, const Page &page)
{
    // Reused for every text item so its lists keep their capacity; thread_local gives each drawing
    // thread its own.
    thread_local PlacedText placed;
    if (!placeText(item, page, placed))
        return;
    // placeText returns true only when page.document is set, so this dereference depends on that
    // check.
    FontTable &fonts = *page.document->fonts;
    const TextStyle &style = fonts.style(placed.style);
    // A shrunk style is a copy of the item's style at another size, so the colour is the same
    // either way.
    painter.setPen(QColor::fromRgba(style.color));

    // A number narrowed to fit, or a string in fonts Qt picks: drawn from
    // the text's start, scaled horizontally by the stretch.
    const bool transformed = placed.stretch != 1 || !placed.line.complete;
    QPointF origin(placed.x, placed.baseline);
    // The origin moves to the text start and x is scaled by the stretch, so glyphs and their
    // offsets narrow together. The clip rectangle is set only here, because a complete clipped
    // line is cut by first/end instead.
    if (transformed) {
        painter.save();
        if (placed.clip)
            painter.setClipRect(QRectF(item.x, item.y, item.width, item.height), Qt::IntersectClip);
        painter.translate(origin);
        painter.scale(placed.stretch, 1);
        origin = QPointF(0, 0);
    }
    if (!placed.line.complete) {
        // Characters the font lacks: let Qt find a font that has them.
        painter.setFont(fonts.font(placed.style));
        painter.drawText(origin, placed.text);
    } else {
        QGlyphRun run;
        run.setRawFont(fonts.rawFont(placed.style));
        // Drawing the whole line uses the lists as they are, without copying them.
        if (placed.whole()) {
            run.setGlyphIndexes(placed.line.glyphs);
            run.setPositions(placed.line.positions);
        } else {
            // Kept glyphs keep their original offsets, so they stay at the spots they would have
            // had in the full line.
            const qsizetype n = placed.end - placed.first;
            run.setGlyphIndexes(placed.line.glyphs.mid(placed.first, n));
            run.setPositions(placed.line.positions.mid(placed.first, n));
        }
        run.setUnderline(style.underline);
        painter.drawGlyphRun(origin, run);
    }
    if (transformed)
        painter.restore();
}

void paintLine(QPainter &painter, const LineItem &item)
{
    QPen pen(QColor::fromRgba(item.color));
    pen.setWidthF(item.width);
    // Flat caps end the stroke exactly at the end points; only the width spreads sideways.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
}

void paintBox(QPainter &painter, const BoxItem &item)
{
    const QRectF r(item.x, item.y, item.width, item.height);
    // A pen width of 0 draws no outline.
    if (item.penWidth > 0) {
        QPen pen(QColor::fromRgba(item.pen));
        pen.setWidthF(item.penWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    // A fill with alpha 0 gets an empty brush, so the shape is not filled.
    painter.setBrush(qAlpha(item.fill) ? QBrush(QColor::fromRgba(item.fill)) : QBrush());
    // The outline is drawn inside the box, so boxes of one size line up.
    const float inset = item.penWidth / 2;
    // With a pen of 4 on a box 100 wide, the stroke runs through an inner box 96 wide, and its
    // outer edge lies on the item's box.
    const QRectF inner = r.adjusted(inset, inset, -inset, -inset);
    switch (item.shape) {
    case BoxItem::Rectangle:
        painter.drawRect(inner);
        break;
    case BoxItem::RoundedRectangle: {
        // A fifth of the shorter side: an inner box of 50 by 20 gets a radius of 4.
        const qreal radius = std::min(inner.width(), inner.height()) / 5;
        painter.drawRoundedRect(inner, radius, radius);
        break;
    }
    case BoxItem::Ellipse:
        painter.drawEllipse(inner);
        break;
    case BoxItem::CheckBox: {
        // A square box at the left of the area, with a tick when checked.
        const qreal side = std::min(inner.width(), inner.height());
        // The square is as tall as the shorter side and is centred vertically in the area.
        const QRectF box(inner.left(), inner.top() + (inner.height() - side) / 2, side, side);
        painter.drawRect(box);
        if (item.checked) {
            QPainterPath tick;
            tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.55);
            tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.78);
            tick.lineTo(box.left() + side * 0.82, box.top() + side * 0.25);
            QPen pen = painter.pen();
            // The tick is at least 1.5 times the outline's width and at least 0.12 of the side, so
            // it stays visible on a box with a thin pen or none.
            pen.setWidthF(std::max<qreal>(item.penWidth * 1.5, side * 0.12));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
        break;
    }
    }
    // The brush is cleared so a fill does not carry over to whatever the painter draws next.
    painter.setBrush(Qt::NoBrush);
}

void paintImage(QPainter &painter, const ImageItem &item)
{
    if (item.image.isNull())
        return;
    // The image is scaled into the item's box, and smooth scaling is already on from paintPage.
    painter.drawImage(QRectF(item.x, item.y, item.width, item.height), item.image);
}

} // namespace korva
