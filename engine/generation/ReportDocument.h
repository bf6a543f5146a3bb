#pragma once

#include "engine/generation/PageSink.h"

#include <memory>
#include <vector>

namespace korva {

class GenerationFeedback;
class Report;
class ReportGenerator;

// The pages of a report kept as display lists, for the preview: it can show
// and print any page, at any zoom, while later pages are still being built.
// Memory grows with the pages' display lists, never with the data.
class ReportDocument : public PageSink
{
public:
    ReportDocument();
    ~ReportDocument() override;

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page &page(int index) const { return m_pages.at(std::size_t(index)); }
    const std::vector<Page> &pages() const { return m_pages; }
    bool isComplete() const { return m_complete; }
    QString jobName() const { return m_document ? m_document->jobName : QString(); }
    DocumentInfo info() const { return m_document ? m_document->info : DocumentInfo(); }

    // Builds the whole document at once.
    void build(Report &report, GenerationFeedback *feedback = nullptr);

    // Builds a piece at a time, for a window that shows pages as they come:
    // startBuilding() then buildMore() until it returns false. Errors from
    // the data or the report's handlers come out of these calls.
    void startBuilding(Report &report);
    bool buildMore(int milliseconds);

    // PageSink
    void begin(const std::shared_ptr<DocumentContext> &document) override;
    void addPage(Page &&page) override;
    void finish(int pageCount) override;

    // Stops building and keeps the pages built so far; the document stays
    // incomplete.
    void stopBuilding();
    // Forgets the pages and stops any building.
    void clear();

private:
    std::vector<Page> m_pages;
    std::shared_ptr<DocumentContext> m_document;
    std::unique_ptr<ReportGenerator> m_generator;
    bool m_complete = false;
};

} // namespace korva
