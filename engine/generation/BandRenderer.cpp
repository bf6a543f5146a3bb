/*
 * Turns a compiled band into page items for one printing, using the fonts, sums, separators, print
 * time and unit scale held in the environment. render walks the band's visible components. Memos
 * go to renderMemo, which wraps and measures them. Every other kind goes to renderComponent, which
 * builds boxes, lines, pictures or text through text() and addText. text() picks each component's
 * current string and its text-item flags, and systemText fills in print dates and the page
 * placeholders.
 */
#include "engine/generation/BandRenderer.h"

#include "core/FieldType.h"
#include "engine/generation/CompiledReport.h"
#include "engine/generation/SumRegistry.h"
#include "engine/layout/LayoutUnits.h"
#include "engine/page/FontTable.h"

#include <QCoreApplication>

#include <algorithm>

namespace korva {

namespace {

// Any kind without its own box shape, Rectangle included, draws as a plain rectangle.
BoxItem::Shape boxShape(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::RoundedRectangle:
        return BoxItem::RoundedRectangle;
    case ShapeKind::Ellipse:
        return BoxItem::Ellipse;
    case ShapeKind::CheckBox:
        return BoxItem::CheckBox;
    case ShapeKind::Rectangle:
        break;
    }
    return BoxItem::Rectangle;
}

} // namespace

// The band's own height is clamped at 0 and scaled to page units: height 20 with unitScale 2 gives
// 40. A dynamic band then grows to the lowest component bottom, but never shrinks below that.
BandInstance BandRenderer::render(CompiledBand &band, float xOrigin, bool layoutOnly)
{
    BandInstance out;
    const Band &b = *band.band;
    out.height = float(std::max(0.0, b.height) * m_env.unitScale);
    out.splittable = b.dynamic;
    // A fixed-height band's size is known without looking at its components.
    if (layoutOnly && !b.dynamic)
        return out;
    float bottom = 0;
    for (CompiledComponent &cc : band.components) {
        // Hidden components and sub-reports add neither items nor height here.
        if (!cc.component->visible || cc.component->kind == ComponentKind::SubReport)
            continue;
        bottom = std::max(bottom, renderComponent(cc, xOrigin, layoutOnly, out));
    }
    if (b.dynamic)
        out.height = std::max(out.height, bottom);
    return out;
}

// Adds an optional background or border box, then the text item. The box comes first so it
// precedes the text in the item list. An empty text adds only the box, which renderMemo relies on
// to draw a memo's frame at its stretched height.
void BandRenderer::addText(BandInstance &out, const CompiledComponent &cc, float x, float y,
                           float w, float h, QString text, std::uint8_t flags)
{
    const Component &c = *cc.component;
    if (c.background.isValid() || c.border > 0) {
        BoxItem box;
        box.x = x;
        box.y = y;
        box.width = w;
        box.height = h;
        // A fill of 0 stands for no background.
        box.fill = c.background.isValid() ? c.background.rgba() : 0;
        box.penWidth = float(c.border * kPageUnitsPerPoint);
        out.items.emplace_back(box);
    }
    if (text.isEmpty())
        return;
    TextItem t;
    t.x = x;
    t.y = y;
    t.width = w;
    t.height = h;
    t.text = std::move(text);
    t.style = cc.style;
    t.align = static_cast<std::uint8_t>(c.align);
    t.flags = flags;
    out.items.emplace_back(std::move(t));
}

// Print date and time use the component's mask, or a default when it has none. The page variables
// return "%1" for the number and "%2" for the count, or a translated sentence using both. Each
// marks the item with PageVars, OR-ed into the flags the caller already set.
QString BandRenderer::systemText(const CompiledComponent &cc, std::uint8_t *flags) const
{
    const Component &c = *cc.component;
    switch (c.variable) {
    case SystemVariableKind::PrintDateTime:
        return DateTimeFormat(c.format.isEmpty() ? QStringLiteral("dd/mm/yyyy h:nn") : c.format)
            .format(m_env.printDateTime, m_env.symbols);
    case SystemVariableKind::PrintDate:
        return DateTimeFormat(c.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.format)
            .format(m_env.printDateTime, m_env.symbols);
    case SystemVariableKind::PageNumber:
        *flags |= TextItem::PageVars;
        return QStringLiteral("%1");
    case SystemVariableKind::PageCount:
        *flags |= TextItem::PageVars;
        return QStringLiteral("%2");
    case SystemVariableKind::PageSetDescription:
        *flags |= TextItem::PageVars;
        return QCoreApplication::translate("korva::BandRenderer", "Página %1 de %2");
    }
    return {};
}

// Component geometry is in layout units: it is scaled, and x is shifted by xOrigin. The result is
// the component's bottom, which render uses for dynamic heights.
float BandRenderer::renderComponent(CompiledComponent &cc, float xOrigin, bool layoutOnly,
                                    BandInstance &out)
{
    const Component &c = *cc.component;
    const double s = m_env.unitScale;
    const float x = xOrigin + float(c.left * s);
    const float y = float(c.top * s);
    const float w = float(c.width * s);
    const float h = float(c.height * s);

    // Memos are handled before the layout-only check because only they can stretch. Every other
    // kind keeps its designed height, so layout-only mode just returns its bottom.
    if (c.kind == ComponentKind::Memo)
        return renderMemo(cc, x, y, w, h, layoutOnly, out);
    if (layoutOnly)
        return y + h;

    switch (c.kind) {
    case ComponentKind::Label:
    case ComponentKind::Field:
    case ComponentKind::Sum:
    case ComponentKind::SystemVariable: {
        std::uint8_t flags = TextItem::None;
        QString text = this->text(cc, &flags);
        addText(out, cc, x, y, w, h, std::move(text), flags);
        break;
    }
    case ComponentKind::Line: {
        const float weight = float(c.weight * kPageUnitsPerPoint);
        LineItem line;
        line.width = weight;
        line.color = c.color.rgba();
        switch (c.linePosition) {
        case LinePosition::Top:
        case LinePosition::Bottom: {
            // The stroke is centred half its weight inside the box, so it stays within the
            // component. For example, weight 2 on the top edge lies at y + 1.
            const float ly =
                c.linePosition == LinePosition::Top ? y + weight / 2 : y + h - weight / 2;
            line.x1 = x;
            line.x2 = x + w;
            line.y1 = line.y2 = ly;
            break;
        }
        case LinePosition::Left:
        case LinePosition::Right: {
            const float lx =
                c.linePosition == LinePosition::Left ? x + weight / 2 : x + w - weight / 2;
            line.x1 = line.x2 = lx;
            line.y1 = y;
            line.y2 = y + h;
            break;
        }
        }
        out.items.emplace_back(line);
        break;
    }
    case ComponentKind::Shape: {
        BoxItem box;
        box.x = x;
        box.y = y;
        box.width = w;
        box.height = h;
        box.penWidth = float(c.weight * kPageUnitsPerPoint);
        box.pen = c.color.rgba();
        box.fill = c.fill.isValid() ? c.fill.rgba() : 0;
        box.shape = boxShape(c.shape);
        box.checked = c.checked;
        out.items.emplace_back(box);
        break;
    }
    case ComponentKind::Image: {
        if (c.image.isNull())
            break;
        ImageItem image;
        image.image = c.image;
        image.x = x;
        image.y = y;
        image.width = w;
        image.height = h;
        if (!c.stretch) {
            // Whole picture, proportions kept, centred in the box.
            const QSizeF fitted = QSizeF(c.image.size()).scaled(QSizeF(w, h), Qt::KeepAspectRatio);
            image.x = x + float((w - fitted.width()) / 2);
            image.y = y + float((h - fitted.height()) / 2);
            image.width = float(fitted.width());
            image.height = float(fitted.height());
        }
        out.items.emplace_back(std::move(image));
        break;
    }
    case ComponentKind::Memo:
    case ComponentKind::SubReport:
        break;
    }
    return y + h;
}

// Labels and memos are clipped. Field values are clipped unless they are numbers. Sums read their
// current total from the registry and format it like a field.
QString BandRenderer::text(CompiledComponent &cc, std::uint8_t *flags) const
{
    const Component &c = *cc.component;
    switch (c.kind) {
    case ComponentKind::Label:
        *flags = TextItem::Clip;
        return c.text;
    case ComponentKind::Field: {
        const QVariant v = cc.source.value();
        *flags = isNumber(v) ? TextItem::None : TextItem::Clip;
        return cc.format.format(v, m_env.symbols);
    }
    case ComponentKind::Memo:
        *flags = TextItem::Clip;
        return c.field.isEmpty() ? c.text : cc.format.format(cc.source.value(), m_env.symbols);
    case ComponentKind::Sum:
        *flags = TextItem::None;
        return cc.format.format(QVariant(m_env.sums->value(cc.sum)), m_env.symbols);
    case ComponentKind::SystemVariable:
        *flags = TextItem::None;
        return systemText(cc, flags);
    case ComponentKind::Line:
    case ComponentKind::Shape:
    case ComponentKind::Image:
    case ComponentKind::SubReport:
        break;
    }
    *flags = TextItem::None;
    return {};
}

// Wraps the memo's text to its width and returns its bottom. A stretching memo's height is the
// larger of its box and all its lines. For example, 5 lines at spacing 12 in a box 36 high give
// 60.
float BandRenderer::renderMemo(CompiledComponent &cc, float x, float y, float w, float h,
                               bool layoutOnly, BandInstance &out)
{
    const Component &c = *cc.component;
    std::uint8_t flags = TextItem::None;
    const QString text = this->text(cc, &flags);
    FontTable &fonts = *m_env.fonts;
    const QStringList lines = text.isEmpty() ? QStringList() : fonts.wrap(cc.style, text, w);
    const float spacing = fonts.lineSpacing(cc.style);
    // A stretching memo grows to hold every line; a fixed one shows what fits.
    int shown = static_cast<int>(lines.size());
    float height = h;
    if (c.stretch)
        height = std::max(h, spacing * float(lines.size()));
    else
        shown = std::min(shown, static_cast<int>(h / spacing + 0.01f));

    if (!layoutOnly) {
        if (c.background.isValid() || c.border > 0)
            addText(out, cc, x, y, w, height, QString(), TextItem::None);
        for (int i = 0; i < shown; ++i) {
            // Blank lines make no item but still take their row, since each line's y comes from
            // its index.
            if (lines[i].isEmpty())
                continue;
            TextItem t;
            t.x = x;
            t.y = y + spacing * float(i);
            t.width = w;
            t.height = spacing;
            t.text = lines[i];
            t.style = cc.style;
            t.align = static_cast<std::uint8_t>(c.align);
            t.flags = TextItem::Clip;
            out.items.emplace_back(std::move(t));
        }
    }
    return y + height;
}

} // namespace korva
