#pragma once

#include "engine/generation/BandInstance.h"
#include "engine/page/Page.h"

#include <QSizeF>

#include <functional>
#include <memory>

namespace korva {

class PageSink;

// Flows band instances down the pages: keeps the page being built, starts a
// new one when a band does not fit, has the page header and footer printed
// through callbacks, splits a grown band that is taller than a whole page,
// and moves a group that must stay together to the next page when it does
// not fit on the rest of this one.
class PageComposer
{
public:
    struct Geometry
    {
        QSizeF paper;  // page units
        float top = 0; // margins, page units
        float bottom = 0;
        float footerHeight = 0; // kept free above the bottom margin
    };
    struct Decorator
    {
        // Prints the page header and any group headers printed again; `keepLevel` is the
        // group being moved to this page whole (its headers come with it), or -1.
        std::function<void(int keepLevel)> pageStarted;
        std::function<void()> pageEnding; // prints the page footer
    };

    PageComposer(Geometry geometry, PageSink &sink, std::shared_ptr<DocumentContext> document,
                 bool keepItems);

    void setDecorator(Decorator decorator) { m_decorator = std::move(decorator); }

    void startFirstPage();
    void finishLastPage();
    void breakPage();

    int pageNumber() const { return m_pageNumber; }
    float y() const { return m_y; }
    // Moves the flow to y on this page (a sub-report starts at its own top).
    void moveTo(float y) { m_y = y; }
    // Something other than headers printed again is on this page.
    bool hasContent() const { return m_y > m_contentTop + 0.01f || m_contentPlaced; }

    // Page header and reprinted group headers: placed at the flow without
    // checks, and not counted as content.
    void placeDecoration(BandInstance &&band);
    // Page footer: at its fixed place at the bottom.
    void placeFooter(BandInstance &&band);
    // Content: placed where it fits, on this page or a following one.
    void place(BandInstance &&band);

    // What is placed from here on moves to the next page as one piece when it
    // does not fit (a group kept together, or a group header with its first
    // line); false when an outer keep already holds it. endKeep() ends the
    // keep begun at that level.
    bool beginKeep(int level);
    void endKeep(int level);

private:
    void startPage(int keepLevel);
    void endPage();
    float available() const { return m_bodyBottom - m_y; }
    void put(BandInstance &&band);
    bool moveKeptGroup();

    Geometry m_geometry;
    PageSink &m_sink;
    std::shared_ptr<DocumentContext> m_document;
    bool m_keepItems;
    Decorator m_decorator;

    Page m_page;
    int m_pageNumber = 0;
    float m_y = 0;
    float m_contentTop = 0;
    float m_bodyBottom = 0;
    bool m_contentPlaced = false;
    bool m_inPage = false;

    struct Keep
    {
        int level = -1;
        int page = 0;
        std::size_t firstItem = 0;
        float y = 0;
        bool movable = false;
    } m_keep;
};

} // namespace korva
