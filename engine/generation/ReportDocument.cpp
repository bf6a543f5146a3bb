/*
 * Collects pages in memory for a preview, either all at once through ReportRunner::run or in
 * slices: startBuilding creates a generator, and each buildMore call steps it until a time budget
 * passes and a new page exists. When the steps run out it records the page count and marks the
 * document complete.
 */
#include "engine/generation/ReportDocument.h"

#include "engine/generation/Report.h"
#include "engine/generation/ReportGenerator.h"
#include "engine/generation/ReportRunner.h"

#include <QElapsedTimer>

namespace korva {

ReportDocument::ReportDocument() = default;
ReportDocument::~ReportDocument() = default;

void ReportDocument::clear()
{
    // Dropping the generator first ends any slice-wise build before its pages are cleared.
    m_generator.reset();
    m_pages.clear();
    m_document.reset();
    m_complete = false;
}

void ReportDocument::stopBuilding()
{
    m_generator.reset();
}

void ReportDocument::build(Report &report, GenerationFeedback *feedback)
{
    clear();
    ReportRunner::run(report, *this, feedback);
}

void ReportDocument::startBuilding(Report &report)
{
    clear();
    auto document = ReportRunner::newDocument(report);
    begin(document);
    ReportGenerator::Options options;
    options.printDateTime = ReportRunner::printDateTimeFor(report);
    m_generator = std::make_unique<ReportGenerator>(report, *this, document, options);
    m_generator->start();
}

bool ReportDocument::buildMore(int milliseconds)
{
    if (!m_generator)
        return false;
    QElapsedTimer clock;
    clock.start();
    const int pagesBefore = pageCount();
    // At least until one more page is done or the time is up.
    while (m_generator->step()) {
        // Both must hold: with 50 ms given and a slow page, the loop runs past 50 ms until that
        // page is done.
        if (clock.elapsed() >= milliseconds && pageCount() > pagesBefore)
            return true;
    }
    finish(m_generator->pagesFinished());
    m_generator.reset();
    return false;
}

void ReportDocument::begin(const std::shared_ptr<DocumentContext> &document)
{
    m_document = document;
    m_pages.clear();
    m_complete = false;
}

void ReportDocument::addPage(Page &&page)
{
    m_pages.push_back(std::move(page));
}

void ReportDocument::finish(int pageCount)
{
    if (m_document)
        m_document->pageCount = pageCount;
    m_complete = true;
}

} // namespace korva
