#pragma once

#include "engine/generation/PageSink.h"

#include <QPageLayout>
#include <QPainter>

#include <functional>

class QPagedPaintDevice;

namespace korva {

// The paper of a page: its size snapped to a standard paper where one is
// near (A4 is 842 x 595 points), its orientation, no margins.
QPageLayout pageLayoutFor(const Page &page);

// Draws each page it receives onto a paged device (a PDF writer, a printer)
// through paintPage(), then lets it go. Each device page takes the report
// page's paper size and orientation, without margins (the layout has its
// own). Pages for which `include` says false are skipped (a print range).
class PagedDeviceSink : public PageSink
{
public:
    explicit PagedDeviceSink(QPagedPaintDevice &device,
                             std::function<bool(int pageNumber)> include = {});
    ~PagedDeviceSink() override;

    bool drawsImmediately() const override { return true; }
    void begin(const std::shared_ptr<DocumentContext> &document) override { m_document = document; }
    void addPage(Page &&page) override;
    void finish(int pageCount) override;
    bool wantsMore() const override { return !m_failed; }

    // Draws a page without taking it (pages kept elsewhere).
    void draw(const Page &page);
    // Ends the device's document; false when the device failed at any point.
    bool close();
    bool failed() const { return m_failed; }
    int pagesDrawn() const { return m_drawn; }
    // The document of the pages drawn (its information), once one came.
    const DocumentContext *document() const { return m_document.get(); }

private:
    QPagedPaintDevice &m_device;
    std::function<bool(int)> m_include;
    QPainter m_painter;
    std::shared_ptr<DocumentContext> m_document;
    int m_drawn = 0;
    bool m_failed = false;
    bool m_closed = false;
};

} // namespace korva
