#pragma once

#include "engine/page/Page.h"
#include "engine/page/TextPlacement.h"

#include <QByteArray>
#include <QRawFont>

#include <functional>
#include <utility>
#include <vector>

namespace korva {

class PdfEmbeddedFont;
class PdfResources;

// Turns one page's display list into PDF drawing operators, item by item,
// as paintPage() draws it with a painter: each text item is one text-show
// of glyph ids at the place TextPlacement gives, rules and boxes are paths,
// pictures are image objects. Operators are in page units (the page's
// transform scales them to points) with y going up from the bottom.
class PdfPageContent
{
public:
    explicit PdfPageContent(PdfResources &resources);

    // The page's operators for paper `paperHeight` page units high (the
    // page's top at the paper's top); resources() then lists what they use.
    const QByteArray &build(const Page &page, double paperHeight);
    // The operators of a form drawn by such a page (already in page units).
    const QByteArray &buildForm(const Page &page, double paperHeight);

    // A text that shows the page count while the count is not known yet:
    // the page draws a form in its place, written once the count is known.
    struct DeferredText
    {
        int formId = 0;
        TextItem item;
        int pageNumber = 0;
        std::shared_ptr<DocumentContext> document;
        double paperHeight = 0;
    };
    // Texts deferred since the last call, in order (taken by the caller).
    std::vector<DeferredText> takeDeferred() { return std::exchange(m_deferred, {}); }
    // Numbers new form objects (the file's object numbering).
    void setObjectNumbering(std::function<int()> reserve) { m_reserve = std::move(reserve); }
    // The page's /Resources dictionary.
    QByteArray resources() const;

private:
    void start(const Page &page, double paperHeight);
    void items(const Page &page);
    void text(const TextItem &item, const Page &page);
    void deferText(const TextItem &item, const Page &page);
    void fallbackText(const TextItem &item, const Page &page);
    void line(const LineItem &item);
    void box(const BoxItem &item);
    void image(const ImageItem &item);

    void showGlyphs(PdfEmbeddedFont &font, float size, const quint32 *glyphs,
                    const QPointF *positions, qsizetype count, float x, float baseline);
    void outlineGlyphs(const QRawFont &raw, const quint32 *glyphs, const QPointF *positions,
                       qsizetype count, float x, float baseline);
    void beginText();
    void endText();
    void save();
    void restore();
    void setFill(QRgb color);
    void setStroke(QRgb color, float width, int cap, int join);
    void number(double value);
    // "r g b op": the fill (rg) or stroke (RG) colour.
    void colour(QRgb color, const char *op);
    void point(double x, double y); // page coordinates, y flipped
    void curve(double x1, double y1, double x2, double y2, double x3, double y3);
    void rectangle(double x, double y, double w, double h);
    void ellipse(double x, double y, double w, double h);
    void roundedRectangle(double x, double y, double w, double h, double radius);
    void useFont(PdfEmbeddedFont *font);

    PdfResources &m_resources;
    QByteArray m_out;
    double m_height = 0;
    PlacedText m_placed;
    std::vector<PdfEmbeddedFont *> m_fonts;
    std::vector<std::pair<QByteArray, int>> m_xObjects; // images and forms: name, object
    std::vector<DeferredText> m_deferred;
    std::function<int()> m_reserve;
    bool m_inForm = false;

    // Graphics state as last set, to skip repeating it.
    bool m_inText = false;
    double m_lineX = 0, m_lineY = 0; // where the text line starts (after BT: 0 0)
    PdfEmbeddedFont *m_font = nullptr;
    float m_fontSize = 0;
    float m_stretch = 1; // horizontal scaling (Tz) as a fraction; -1: unknown
    QRgb m_fill = 0;
    QRgb m_stroke = 0;
    float m_lineWidth = -1;
    int m_cap = -1;
    int m_join = -1;
};

} // namespace korva
