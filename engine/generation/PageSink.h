#pragma once

#include "engine/page/Page.h"

namespace korva {

// Where finished pages go: kept for a preview (ReportDocument), drawn at
// once by a device (PDF, printer, PNG files), or only counted.
class PageSink
{
public:
    virtual ~PageSink() = default;

    // True for a sink that draws each page as it comes: when the report shows
    // the page count, the pages are then counted in a layout-only pass first.
    virtual bool drawsImmediately() const { return false; }
    // True for a sink that draws each page at once yet shows the page count
    // on it later (the PDF text writer refers to the count's texts and
    // writes them at the end): no counting pass is needed for it.
    virtual bool fillsPageCountLater() const { return false; }
    virtual void begin(const std::shared_ptr<DocumentContext> &) {}
    virtual void addPage(Page &&page) = 0;
    virtual void finish(int) {}
    // A sink may stop the run (the user cancelled, the device failed).
    virtual bool wantsMore() const { return true; }
};

// Counts pages and keeps nothing: the sink of the counting pass.
class PageCounter : public PageSink
{
public:
    void addPage(Page &&) override { ++m_count; }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace korva
