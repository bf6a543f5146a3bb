/*
 * Turns a page's display list into a PDF content stream. build() or buildForm() first resets the
 * tracked state through start(), then items() sends each page item to the text, line, box or image
 * writer, and every writer appends operators to m_out. The graphics state last written (fill,
 * stroke, line width, cap, join, font, size, horizontal scaling, open text object) is cached in
 * members, so a setting that has not changed is not written again; restore() and buildForm() mark
 * these values unknown. Fonts and XObjects are collected while writing, so resources() must be
 * called after the build it describes. A text item flagged PageVars that is met before the page
 * count is known becomes a form reference, and the item is queued for the caller to take.
 */
#include "engine/output/pdf/PdfPageContent.h"

#include "engine/output/pdf/PdfEmbeddedFont.h"
#include "engine/output/pdf/PdfFileWriter.h"
#include "engine/output/pdf/PdfResources.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Control points of a quarter circle drawn with one cubic curve.
constexpr double kKappa = 0.5522847498;
// A glyph the widths put less than this (page units: a hundredth of a point)
// off the layout's offset is left there; the layout's advances are rounded
// to 1/64 of a unit, the widths are exact.
constexpr double kPositionTolerance = 0.1;

// Writes exactly four uppercase hex digits for each glyph, so only the low 16 bits of the id are
// kept; for example, glyph 300 becomes "012C".
void appendGlyphHex(QByteArray &out, quint32 glyph)
{
    static const char digits[] = "0123456789ABCDEF";
    char hex[4] = {digits[(glyph >> 12) & 15], digits[(glyph >> 8) & 15], digits[(glyph >> 4) & 15],
                   digits[glyph & 15]};
    out.append(hex, 4);
}

} // namespace

PdfPageContent::PdfPageContent(PdfResources &resources) : m_resources(resources) {}

// Resets the cached state to the PDF's starting state: opaque black fill and stroke, width 1, cap
// 0, join 0 and scaling 1. A setting equal to one of these is then skipped, and any other setting
// is written.
void PdfPageContent::start(const Page &, double paperHeight)
{
    m_out.clear();
    m_fonts.clear();
    m_xObjects.clear();
    m_inText = false;
    m_font = nullptr;
    m_fontSize = 0;
    m_stretch = 1;
    m_fill = 0xff000000; // the PDF's initial colours and line
    m_stroke = 0xff000000;
    m_lineWidth = 1;
    m_cap = 0;
    m_join = 0;
    m_height = paperHeight;
}

const QByteArray &PdfPageContent::build(const Page &page, double paperHeight)
{
    start(page, paperHeight);
    // Scales every later coordinate by 0.1, so page units are tenths of a point: a width of 100
    // comes out as 10 points. The origin stays at the bottom left, which is why point() flips y
    // against m_height.
    m_out.append("0.1 0 0 0.1 0 0 cm\n"); // page units to points
    items(page);
    return m_out;
}

const QByteArray &PdfPageContent::buildForm(const Page &page, double paperHeight)
{
    start(page, paperHeight);
    // A form starts from the state of the page where it is drawn: set all.
    m_fill = m_stroke = 0;
    // Zero colours never match, because setFill and setStroke force full alpha, and -1 matches no
    // real scale, width, cap or join. Each setting is therefore written at its first use in the
    // form.
    m_stretch = -1;
    m_lineWidth = -1;
    m_cap = m_join = -1;
    // While this is set, text() does not defer a PageVars item again, so a deferred text is drawn
    // when its form is built instead of producing another form.
    m_inForm = true;
    items(page);
    m_inForm = false;
    return m_out;
}

void PdfPageContent::items(const Page &page)
{
    struct ItemWriter
    {
        PdfPageContent &content;
        const Page &page;
        void operator()(const TextItem &item) const { content.text(item, page); }
        void operator()(const LineItem &item) const { content.line(item); }
        void operator()(const BoxItem &item) const { content.box(item); }
        void operator()(const ImageItem &item) const { content.image(item); }
    };
    // std::visit calls the writer that matches each item's type, in display-list order, which is
    // the painting order.
    const ItemWriter write{*this, page};
    for (const PageItem &item : page.items)
        std::visit(write, item);
    // Closes a text object left open by a trailing text item, so the stream never ends inside
    // BT/ET.
    endText();
}

// Lists what the last build used; neither list holds duplicates. A page with no fonts and one
// image gives "<< /XObject <</Im1 14 0 R>>>>", and an empty page gives "<<>>".
QByteArray PdfPageContent::resources() const
{
    QByteArray out("<<");
    if (!m_fonts.empty()) {
        out.append("/Font <<");
        for (const PdfEmbeddedFont *font : m_fonts)
            out.append('/' + font->resourceName() + ' ' + QByteArray::number(font->objectId()) +
                       " 0 R");
        out.append(">>");
    }
    if (!m_xObjects.empty()) {
        out.append(" /XObject <<");
        for (const auto &[name, id] : m_xObjects)
            out.append('/' + name + ' ' + QByteArray::number(id) + " 0 R");
        out.append(">>");
    }
    out.append(">>");
    return out;
}

void PdfPageContent::text(const TextItem &item, const Page &page)
{
    // Defers only when the item shows page variables, the document's page count is still 0, a
    // numbering function has been set, and no form is being built.
    if ((item.flags & TextItem::PageVars) && page.document && page.document->pageCount == 0 &&
        m_reserve && !m_inForm) {
        deferText(item, page);
        return;
    }
    // placeText fills m_placed with the glyph range, position, width and scaling; when it fails
    // there is nothing to draw.
    if (!placeText(item, page, m_placed))
        return;
    FontTable &fonts = *page.document->fonts;
    const TextStyle &style = fonts.style(m_placed.style);
    if (qAlpha(style.color) == 0)
        return;
    const QRawFont &raw = fonts.rawFont(m_placed.style);
    // An incomplete shaped line or an invalid raw font goes through QTextLayout, which can pick
    // other fonts for the characters.
    if (!m_placed.line.complete || !raw.isValid()) {
        fallbackText(item, page);
        return;
    }
    const qsizetype count = m_placed.end - m_placed.first;
    const quint32 *glyphs = m_placed.line.glyphs.constData() + m_placed.first;
    const QPointF *positions = m_placed.line.positions.constData() + m_placed.first;
    setFill(style.color);
    // Each glyph is recorded with the UTF-16 unit at the same index. The size in page units is ten
    // times the point size, so 12 pt becomes 120. A null font means the face cannot be embedded,
    // and its outlines are drawn instead.
    if (PdfEmbeddedFont *font = m_resources.fontForStyle(fonts, m_placed.style)) {
        const QChar *chars = m_placed.text.constData() + m_placed.first;
        for (qsizetype i = 0; i < count; ++i)
            font->use(glyphs[i], chars[i].unicode());
        showGlyphs(*font, style.pointSize * 10, glyphs, positions, count, m_placed.x,
                   m_placed.baseline);
    } else {
        outlineGlyphs(raw, glyphs, positions, count, m_placed.x, m_placed.baseline);
    }
    if (style.underline) {
        // The underline is a path, so the text object is closed first. It is at least one unit
        // thick and centred on baseline plus underlinePosition: with position 2 and thickness 1.5,
        // its top is at baseline + 1.25.
        endText();
        const double thickness = std::max(raw.lineThickness(), 1.0);
        rectangle(m_placed.x, m_placed.baseline + raw.underlinePosition() - thickness / 2,
                  m_placed.width(), thickness);
        m_out.append("f\n");
    }
}

void PdfPageContent::deferText(const TextItem &item, const Page &page)
{
    // Reserves a form number and draws "/Fm<id> Do" where the text would go. It then lists the
    // form as an XObject and queues the item with its page number, document and paper height, so
    // buildForm can show it once the count is known.
    DeferredText deferred{m_reserve(), item, page.number, page.document, m_height};
    const QByteArray name = "Fm" + QByteArray::number(deferred.formId);
    // Do is written outside BT/ET.
    endText();
    m_out.append('/' + name + " Do\n");
    m_xObjects.emplace_back(name, deferred.formId);
    m_deferred.push_back(std::move(deferred));
}

void PdfPageContent::fallbackText(const TextItem &item, const Page &page)
{
    // As the painter does: Qt picks fonts that have the characters, and the
    // glyphs it places are shown in those fonts.
    FontTable &fonts = *page.document->fonts;
    // One unwrapped line. Qt splits it into glyph runs, one run for each font it actually used.
    QTextLayout layout(m_placed.text, fonts.font(m_placed.style));
    layout.beginLayout();
    const QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    setFill(fonts.style(m_placed.style).color);
    endText();
    // The q/Q pair limits the optional clip to this text. "W n" sets the item's box as the clip
    // without painting it.
    save();
    if (m_placed.clip) {
        rectangle(item.x, item.y, item.width, item.height);
        m_out.append("W n\n");
    }
    const QList<uint> ucs4 = m_placed.text.toUcs4();
    const std::vector<char32_t> characters(ucs4.begin(), ucs4.end());
    for (const QGlyphRun &run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        // Qt gives positions from the line's top. Subtracting the ascent makes them relative to
        // the baseline, as showGlyphs and outlineGlyphs expect.
        QList<QPointF> positions = run.positions(); // from the line's top to the baseline
        for (QPointF &p : positions)
            p.ry() -= textLine.ascent();
        PdfEmbeddedFont *font = m_resources.fontFor(raw);
        if (!font) {
            outlineGlyphs(raw, glyphs.constData(), positions.constData(), glyphs.size(), m_placed.x,
                          m_placed.baseline);
            continue;
        }
        // The characters behind the glyphs, for copying the text back.
        for (const char32_t c : characters) {
            const QString one = QString::fromUcs4(&c, 1);
            quint32 found[2] = {0, 0};
            int n = 2;
            if (raw.glyphIndexesForChars(one.constData(), int(one.size()), found, &n) && found[0] &&
                glyphs.contains(found[0]))
                font->use(found[0], c);
        }
        // Every glyph of the run is then recorded, including glyphs with no character, given as 0.
        for (const quint32 glyph : glyphs)
            font->use(glyph, 0);
        showGlyphs(*font, float(raw.pixelSize()), glyphs.constData(), positions.constData(),
                   glyphs.size(), m_placed.x, m_placed.baseline);
    }
    endText();
    restore();
}

// Td moves are relative to the previous run's start, and BT resets that start to 0 0. Each move is
// rounded to hundredths and added to m_lineX/m_lineY, so the tracked start equals what the viewer
// sums. For example, a start of 123.456 from a line at 100 writes 23.46, and the next move is
// measured from 123.46, so the error stays below 0.005.
void PdfPageContent::showGlyphs(PdfEmbeddedFont &font, float size, const quint32 *glyphs,
                                const QPointF *positions, qsizetype count, float x, float baseline)
{
    if (count == 0)
        return;
    beginText();
    useFont(&font);
    // A number narrowed to fit: the horizontal scaling (a text state that
    // lasts until set again) widens nothing but the glyphs and their moves.
    const float stretch = m_placed.stretch;
    // Tz takes a percentage: a stretch of 0.95 writes "95 Tz".
    if (m_stretch != stretch) {
        number(stretch * 100);
        m_out.append(" Tz\n");
        m_stretch = stretch;
    }
    if (m_font != &font || m_fontSize != size) {
        m_out.append('/' + font.resourceName() + ' ');
        number(size);
        m_out.append(" Tf\n");
        m_font = &font;
        m_fontSize = size;
    }
    // Each run starts where the layout put its first glyph; the rest follow
    // by the widths the PDF gives the viewer, corrected where the layout's
    // offsets differ (a run of fallback glyphs, a line that is not straight).
    // Moves are relative to the previous run's start: short numbers.
    const double y = baseline + positions[0].y();
    const double startX = x + positions[0].x() * stretch;
    // PDF y goes up: on paper 2970 units high, a run 200 units below the top starts at 2770.
    const double startY = m_height - y;
    // The moves add up in the viewer as written: keep them rounded the same
    // way, so no error accumulates along a page.
    const double dx = std::round((startX - m_lineX) * 100) / 100;
    const double dy = std::round((startY - m_lineY) * 100) / 100;
    number(dx);
    m_out.append(' ');
    number(dy);
    m_out.append(" Td\n");
    m_lineX += dx;
    m_lineY += dy;
    QByteArray &out = m_out;
    const qsizetype start = out.size();
    bool adjusted = false;
    out.append("[<");
    // Where the viewer puts the next glyph, from the widths alone.
    double shown = positions[0].x();
    for (qsizetype i = 0; i < count; ++i) {
        const double delta = positions[i].x() - shown;
        const bool sameLine = std::abs(positions[i].y() + baseline - y) < kPositionTolerance;
        // When the layout puts a glyph on the same baseline more than the tolerance away from
        // shown, the string is split and a TJ adjustment is inserted; positive numbers move left.
        // At size 120, a glyph placed 0.6 units further right writes -0.6*1000/120 = -5.
        if (i > 0 && std::abs(delta) > kPositionTolerance && sameLine) {
            out.append("> ");
            number(-delta * 1000 / size);
            out.append(" <");
            adjusted = true;
            shown = positions[i].x();
        }
        appendGlyphHex(out, glyphs[i]);
        shown += font.advance(glyphs[i]) * size / 1000;
    }
    if (adjusted) {
        out.append(">] TJ\n");
    } else {
        // Drops the leading '[', so "[<0041>" followed by "> Tj" becomes "<0041> Tj".
        out.remove(start, 1); // one string: a plain show
        out.append("> Tj\n");
    }
}

// Builds all glyph outlines as one path. Each outline is stretched horizontally about its own
// origin and moved to its layout position. Each subpath is closed with h, and the path is filled
// once at the end.
void PdfPageContent::outlineGlyphs(const QRawFont &raw, const quint32 *glyphs,
                                   const QPointF *positions, qsizetype count, float x,
                                   float baseline)
{
    // The glyphs' outlines filled in the current colour: the page looks as
    // with an embedded font, only the text cannot be searched or copied.
    endText();
    bool drawn = false;
    for (qsizetype i = 0; i < count; ++i) {
        const double stretch = m_placed.stretch;
        const QPointF origin(x + positions[i].x() * stretch, baseline + positions[i].y());
        QPainterPath glyph = raw.pathForGlyph(glyphs[i]);
        if (stretch != 1)
            glyph = QTransform::fromScale(stretch, 1).map(glyph);
        for (int e = 0; e < glyph.elementCount(); ++e) {
            const QPainterPath::Element element = glyph.elementAt(e);
            switch (element.type) {
            case QPainterPath::MoveToElement:
                // A new contour closes the previous one.
                if (e > 0)
                    m_out.append("h ");
                point(origin.x() + element.x, origin.y() + element.y);
                m_out.append(" m ");
                break;
            case QPainterPath::LineToElement:
                point(origin.x() + element.x, origin.y() + element.y);
                m_out.append(" l ");
                break;
            case QPainterPath::CurveToElement: {
                // Qt stores a cubic as CurveToElement followed by two CurveToDataElements: the
                // second control point and the end point. Skipping them with e += 2 leaves the
                // CurveToDataElement case unreached.
                const QPainterPath::Element c2 = glyph.elementAt(e + 1);
                const QPainterPath::Element end = glyph.elementAt(e + 2);
                curve(origin.x() + element.x, origin.y() + element.y, origin.x() + c2.x,
                      origin.y() + c2.y, origin.x() + end.x, origin.y() + end.y);
                e += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
        // Blank glyphs such as spaces have no elements. When every glyph is blank, drawn stays
        // false and no empty fill is written.
        if (glyph.elementCount() > 0) {
            m_out.append("h\n");
            drawn = true;
        }
    }
    // Glyph outlines are filled by the non-zero winding rule (Qt's own).
    if (drawn)
        m_out.append("f\n");
}

void PdfPageContent::line(const LineItem &item)
{
    if (qAlpha(item.color) == 0)
        return;
    endText();
    // Uses cap 0. The join has no visible effect on a single segment, so any known join is kept to
    // avoid writing "j"; an unknown join becomes 0.
    setStroke(item.color, item.width, 0, m_join < 0 ? 0 : m_join);
    point(item.x1, item.y1);
    m_out.append(" m ");
    point(item.x2, item.y2);
    m_out.append(" l S\n");
}

void PdfPageContent::box(const BoxItem &item)
{
    const bool stroke = item.penWidth > 0 && qAlpha(item.pen) != 0;
    const bool fill = qAlpha(item.fill) != 0;
    // Pulling the path in by half the pen keeps the stroke inside the item: a box 100 wide with
    // pen 4 gives a path 96 wide starting 2 units in.
    const double inset = item.penWidth / 2;
    const double x = item.x + inset, y = item.y + inset;
    const double w = item.width - 2 * inset, h = item.height - 2 * inset;
    // A check box is a square with the smaller side, left-aligned and centred vertically.
    const double side = std::min(w, h);
    const double top = y + (h - side) / 2;
    if (!stroke && !fill)
        return;
    endText();
    if (stroke)
        setStroke(item.pen, item.penWidth, 2, 0); // square cap, miter join
    if (fill)
        setFill(item.fill);
    switch (item.shape) {
    case BoxItem::Rectangle:
        rectangle(x, y, w, h);
        break;
    case BoxItem::RoundedRectangle:
        // The corner radius is a fifth of the smaller side.
        roundedRectangle(x, y, w, h, std::min(w, h) / 5);
        break;
    case BoxItem::Ellipse:
        ellipse(x, y, w, h);
        break;
    case BoxItem::CheckBox:
        rectangle(x, top, side, side);
        break;
    }
    m_out.append(fill && stroke ? "B\n" : fill ? "f\n" : "S\n");
    // The check mark is drawn only with a visible pen. It is two strokes with round cap and join,
    // at least 12% of the side or 1.5 pens thick, and its points are fractions of the square.
    if (item.shape == BoxItem::CheckBox && item.checked && stroke) {
        setStroke(item.pen, float(std::max<double>(item.penWidth * 1.5, side * 0.12)), 1, 1);
        point(x + side * 0.2, top + side * 0.55);
        m_out.append(" m ");
        point(x + side * 0.42, top + side * 0.78);
        m_out.append(" l ");
        point(x + side * 0.82, top + side * 0.25);
        m_out.append(" l S\n");
    }
}

void PdfPageContent::image(const ImageItem &item)
{
    if (item.image.isNull())
        return;
    endText();
    const PdfResources::Image &picture = m_resources.image(item.image);
    // PdfResources writes each distinct picture once; the name is listed only once per page.
    if (std::none_of(m_xObjects.begin(), m_xObjects.end(),
                     [&](const auto &known) { return known.first == picture.name; }))
        m_xObjects.emplace_back(picture.name, picture.objectId);
    // cm maps the image's unit square onto width×height with its corner at the item's bottom-left.
    // Only cm changes inside q/Q, so the cached state stays valid without calling restore().
    m_out.append("q ");
    number(item.width);
    m_out.append(" 0 0 ");
    number(item.height);
    m_out.append(' ');
    point(item.x, item.y + item.height);
    m_out.append(" cm /" + picture.name + " Do Q\n");
}

void PdfPageContent::beginText()
{
    if (!m_inText) {
        m_out.append("BT\n");
        m_inText = true;
        // BT resets the text line matrix to identity, so the tracked line start returns to 0 0.
        m_lineX = m_lineY = 0;
    }
}

void PdfPageContent::endText()
{
    if (m_inText) {
        m_out.append("ET\n");
        m_inText = false;
    }
}

void PdfPageContent::save()
{
    m_out.append("q\n");
}

void PdfPageContent::restore()
{
    // Q brings back the state saved by q; forget what was set in between.
    m_out.append("Q\n");
    // Values that no real setting matches, so the next use writes its state again.
    m_font = nullptr;
    m_fontSize = 0;
    m_stretch = -1;
    m_fill = 0;
    m_stroke = 0;
    m_lineWidth = -1;
    m_cap = -1;
    m_join = -1;
}

void PdfPageContent::setFill(QRgb color)
{
    // PDF colour operators take no alpha, so colours are compared and written opaque: 0x80FF0000
    // becomes "1 0 0 rg".
    color |= 0xff000000;
    if (color == m_fill)
        return;
    colour(color, "rg");
    m_fill = color;
}

void PdfPageContent::colour(QRgb color, const char *op)
{
    // Channels 0–255 become 0–1 with two decimals: 128 is written as 0.5.
    number(qRed(color) / 255.0);
    m_out.append(' ');
    number(qGreen(color) / 255.0);
    m_out.append(' ');
    number(qBlue(color) / 255.0);
    m_out.append(' ');
    m_out.append(op);
    m_out.append('\n');
}

// Each of the four parts is written only when it differs from the cached value.
void PdfPageContent::setStroke(QRgb color, float width, int cap, int join)
{
    color |= 0xff000000;
    if (color != m_stroke) {
        colour(color, "RG");
        m_stroke = color;
    }
    if (width != m_lineWidth) {
        number(width);
        m_out.append(" w\n");
        m_lineWidth = width;
    }
    if (cap != m_cap) {
        m_out.append(QByteArray::number(cap) + " J\n");
        m_cap = cap;
    }
    if (join != m_join) {
        m_out.append(QByteArray::number(join) + " j\n");
        m_join = join;
    }
}

void PdfPageContent::useFont(PdfEmbeddedFont *font)
{
    // A linear search that keeps fonts in their order of first use.
    if (std::find(m_fonts.begin(), m_fonts.end(), font) == m_fonts.end())
        m_fonts.push_back(font);
}

void PdfPageContent::number(double value)
{
    appendPdfNumber(m_out, value);
}

// Flips y: on paper 2970 units high, y 100 becomes 2870.
void PdfPageContent::point(double x, double y)
{
    number(x);
    m_out.append(' ');
    number(m_height - y);
}

void PdfPageContent::curve(double x1, double y1, double x2, double y2, double x3, double y3)
{
    point(x1, y1);
    m_out.append(' ');
    point(x2, y2);
    m_out.append(' ');
    point(x3, y3);
    m_out.append(" c ");
}

void PdfPageContent::rectangle(double x, double y, double w, double h)
{
    // re takes the lower-left corner, which is the item's bottom edge y + h in page coordinates.
    // With y 100, h 50 and height 2970, the corner is written at 2820.
    point(x, y + h);
    m_out.append(' ');
    number(w);
    m_out.append(' ');
    number(h);
    m_out.append(" re ");
}

void PdfPageContent::ellipse(double x, double y, double w, double h)
{
    // Four cubics, one per quarter, each with its control points kKappa times the radius from the
    // ends, starting at the rightmost point and closed with h.
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    const double kx = rx * kKappa, ky = ry * kKappa;
    point(cx + rx, cy);
    m_out.append(" m ");
    curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    m_out.append("h ");
}

void PdfPageContent::roundedRectangle(double x, double y, double w, double h, double r)
{
    // k is the distance from the corner to each control point. For r 20, k ≈ 8.95, which gives the
    // same quarter-circle shape as the ellipse.
    const double k = r * (1 - kKappa);
    point(x + r, y);
    m_out.append(" m ");
    point(x + w - r, y);
    m_out.append(" l ");
    curve(x + w - k, y, x + w, y + k, x + w, y + r);
    point(x + w, y + h - r);
    m_out.append(" l ");
    curve(x + w, y + h - k, x + w - k, y + h, x + w - r, y + h);
    point(x + r, y + h);
    m_out.append(" l ");
    curve(x + k, y + h, x, y + h - k, x, y + h - r);
    point(x, y + r);
    m_out.append(" l ");
    curve(x, y + k, x + k, y, x + r, y);
    m_out.append("h ");
}

} // namespace korva
