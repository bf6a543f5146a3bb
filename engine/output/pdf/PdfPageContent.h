#pragma once

#include "engine/page/Page.h"
#include "engine/page/TextPlacement.h"

#include <QByteArray>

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
    // The page's /Resources dictionary.
    QByteArray resources() const;

private:
    void text(const TextItem &item, const Page &page);
    void fallbackText(const TextItem &item, const Page &page);
    void line(const LineItem &item);
    void box(const BoxItem &item);
    void image(const ImageItem &item);

    void showGlyphs(PdfEmbeddedFont &font, float size, const quint32 *glyphs,
                    const QPointF *positions, qsizetype count, float x, float baseline);
    void beginText();
    void endText();
    void save();
    void restore();
    void setFill(QRgb color);
    void setStroke(QRgb color, float width, int cap, int join);
    void number(double value);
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
    std::vector<std::pair<QByteArray, int>> m_images;

    // Graphics state as last set, to skip repeating it.
    bool m_inText = false;
    double m_lineX = 0, m_lineY = 0; // where the text line starts (after BT: 0 0)
    PdfEmbeddedFont *m_font = nullptr;
    float m_fontSize = 0;
    QRgb m_fill = 0;
    QRgb m_stroke = 0;
    float m_lineWidth = -1;
    int m_cap = -1;
    int m_join = -1;
};

} // namespace korva
