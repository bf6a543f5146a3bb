/*
 * Sends report pages to a QPagedPaintDevice. The first included page sets the device's layout and
 * begins the painter; later pages reset the layout only when it differs, then start a new device
 * page. After a failure or close, further pages are ignored, and close ends the painter once and
 * reports any failure.
 */
#include "engine/output/PagedDeviceSink.h"

#include "engine/layout/LayoutUnits.h"
#include "engine/page/PagePainter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

namespace korva {

QPageLayout pageLayoutFor(const Page &page)
{
    const double w = page.size.width() / kPageUnitsPerPoint;
    const double h = page.size.height() / kPageUnitsPerPoint;
    // A square page counts as portrait. QPageSize takes the portrait size, and orientation is
    // given apart, so an 842 x 595 point page becomes A4 with Landscape.
    const bool landscape = w > h;
    const QSizeF portrait = landscape ? QSizeF(h, w) : QSizeF(w, h);
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

PagedDeviceSink::PagedDeviceSink(QPagedPaintDevice &device, std::function<bool(int)> include)
    : m_device(device), m_include(std::move(include))
{
}

PagedDeviceSink::~PagedDeviceSink()
{
    close();
}

void PagedDeviceSink::addPage(Page &&page)
{
    draw(page);
}

void PagedDeviceSink::draw(const Page &page)
{
    // Kept even from pages that are skipped or arrive after a failure, so the document information
    // is known whenever any page came.
    if (!m_document)
        m_document = page.document;
    if (m_failed || m_closed)
        return;
    if (m_include && !m_include(page.number))
        return;
    const QPageLayout layout = pageLayoutFor(page);
    if (m_drawn == 0) {
        m_device.setPageLayout(layout);
        if (!m_painter.begin(&m_device)) {
            m_failed = true;
            return;
        }
    } else {
        if (!m_device.pageLayout().isEquivalentTo(layout))
            m_device.setPageLayout(layout);
        if (!m_device.newPage()) {
            m_failed = true;
            return;
        }
    }
    paintPage(page, m_painter);
    ++m_drawn;
}

void PagedDeviceSink::finish(int)
{
    close();
}

bool PagedDeviceSink::close()
{
    if (!m_closed) {
        m_closed = true;
        if (m_painter.isActive() && !m_painter.end())
            m_failed = true;
    }
    return !m_failed;
}

} // namespace korva
