/*
 * Flows band instances down pages between the top margin and the body bottom kept free above the
 * footer, breaks to a new page when a band does not fit, and hands each finished page to the sink.
 * Bands placed by the pageStarted callback are decoration, so a page holding only them counts as
 * empty. A keep records where a group began so that its items can be lifted to the next page.
 * Items are copied into the page only when keepItems is set; otherwise only heights advance.
 */
#include "engine/generation/PageComposer.h"

#include "engine/generation/PageSink.h"

namespace korva {

namespace {
constexpr float kTolerance = 0.01f; // page units; rounding of layout lengths
}

PageComposer::PageComposer(Geometry geometry, PageSink &sink,
                           std::shared_ptr<DocumentContext> document, bool keepItems)
    : m_geometry(geometry), m_sink(sink), m_document(std::move(document)), m_keepItems(keepItems)
{
}

void PageComposer::startFirstPage()
{
    startPage(-1);
}

void PageComposer::finishLastPage()
{
    if (m_inPage)
        endPage();
}

void PageComposer::breakPage()
{
    endPage();
    startPage(-1);
}

void PageComposer::startPage(int keepLevel)
{
    m_page = Page();
    m_page.number = ++m_pageNumber;
    m_page.size = m_geometry.paper;
    m_page.document = m_document;
    m_inPage = true;
    m_y = m_geometry.top;
    // With paper height 297, bottom margin 10 and footer height 15, content must end above 272.
    m_bodyBottom = float(m_geometry.paper.height()) - m_geometry.bottom - m_geometry.footerHeight;
    m_contentTop = m_y;
    m_contentPlaced = false;
    if (m_decorator.pageStarted)
        m_decorator.pageStarted(keepLevel);
    // Set again after the callback: the headers it placed moved m_y, so the content top now sits
    // below them and they do not count for hasContent().
    m_contentTop = m_y;
    m_contentPlaced = false;
}

void PageComposer::endPage()
{
    if (m_decorator.pageEnding)
        m_decorator.pageEnding();
    m_inPage = false;
    m_sink.addPage(std::move(m_page));
}

void PageComposer::placeDecoration(BandInstance &&band)
{
    put(std::move(band));
}

void PageComposer::placeFooter(BandInstance &&band)
{
    if (!m_keepItems)
        return;
    for (PageItem &item : band.items) {
        // Offset from the body bottom rather than the flow, so the footer sits at the same place
        // on each page.
        offsetItem(item, 0, m_bodyBottom);
        m_page.items.push_back(std::move(item));
    }
}

void PageComposer::put(BandInstance &&band)
{
    if (m_keepItems) {
        for (PageItem &item : band.items) {
            offsetItem(item, 0, m_y);
            m_page.items.push_back(std::move(item));
        }
    }
    m_y += band.height;
}

void PageComposer::place(BandInstance &&band)
{
    for (;;) {
        if (band.height <= available() + kTolerance) {
            // A zero-height band without items leaves the page counted as empty.
            if (band.height > 0 || !band.items.empty())
                m_contentPlaced = true;
            put(std::move(band));
            return;
        }
        if (moveKeptGroup())
            continue;
        // Only a band alone on its page is split or printed overflowing; otherwise the page breaks
        // and the band is tried again at the top of the new page.
        if (hasContent()) {
            breakPage();
            continue;
        }
        // Alone on a page and still too tall.
        if (band.splittable && available() > kTolerance) {
            BandInstance rest = band.splitAt(available());
            m_contentPlaced = true;
            put(std::move(band));
            breakPage();
            band = std::move(rest);
            continue;
        }
        m_contentPlaced = true;
        put(std::move(band)); // cannot be split: printed as it is
        return;
    }
}

bool PageComposer::beginKeep(int level)
{
    if (m_keep.level >= 0)
        return false; // an outer keep already holds this one
    m_keep.level = level;
    m_keep.page = m_pageNumber;
    m_keep.firstItem = m_page.items.size();
    m_keep.y = m_y;
    m_keep.movable = true;
    return true;
}

void PageComposer::endKeep(int level)
{
    if (m_keep.level == level) {
        m_keep.level = -1;
        m_keep.movable = false;
    }
}

bool PageComposer::moveKeptGroup()
{
    // Only a group that started on this page below other content moves;
    // one that fills a page from the top will not fit anywhere better.
    if (!m_keep.movable || m_keep.page != m_pageNumber || m_keep.y <= m_contentTop + kTolerance)
        return false;
    std::vector<PageItem> moved;
    if (m_keepItems) {
        const auto first = m_page.items.begin() + std::ptrdiff_t(m_keep.firstItem);
        moved.assign(std::make_move_iterator(first), std::make_move_iterator(m_page.items.end()));
        m_page.items.erase(first, m_page.items.end());
    }
    // For example, keep.y 200 and y 260 give 60; if the new page's headers end at 40, the items
    // shift by -160 and the flow resumes at 100.
    const float movedHeight = m_y - m_keep.y;
    const float oldTop = m_keep.y;
    m_y = oldTop;
    endPage();
    startPage(m_keep.level);
    m_keep.page = m_pageNumber;
    m_keep.firstItem = m_page.items.size();
    m_keep.movable = false;
    const float shift = m_y - oldTop;
    for (PageItem &item : moved) {
        offsetItem(item, 0, shift);
        m_page.items.push_back(std::move(item));
    }
    m_keep.y = m_y;
    m_y += movedHeight;
    m_contentPlaced = true;
    return true;
}

} // namespace korva
