#pragma once

#include "engine/generation/PageSink.h"
#include "engine/output/pdf/PdfFileWriter.h"
#include "engine/output/pdf/PdfPageContent.h"
#include "engine/output/pdf/PdfResources.h"

#include <QString>

#include <functional>

#include <vector>

class QIODevice;

namespace korva {

// A PDF document written page by page as pages arrive: each page's content
// and page object go to the device at once and the page is forgotten; the
// fonts (cut down to the glyphs used), the page tree and the cross-reference
// table follow at the end. Memory holds one page and the glyph sets, however
// many pages. Pages that show "page X of Y" reach it with the count already
// known (the runner composes such reports before handing their pages on).
class PdfDocumentWriter : public PageSink
{
public:
    // Pages for which `include` says false are skipped (a print range). The
    // document information comes from the pages' document.
    explicit PdfDocumentWriter(QIODevice &device, std::function<bool(int pageNumber)> include = {});

    bool drawsImmediately() const override { return true; }
    bool fillsPageCountLater() const override { return true; }
    void begin(const std::shared_ptr<DocumentContext> &document) override { m_document = document; }
    void addPage(Page &&page) override;
    bool wantsMore() const override { return !m_file.failed(); }

    // Writes a page without taking it (pages kept elsewhere).
    void draw(const Page &page);
    // Ends the document; false when any write failed (errorString() says why).
    bool close();
    bool failed() const { return m_file.failed() || !m_error.isEmpty(); }
    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }
    int pagesDrawn() const { return static_cast<int>(m_pageIds.size()); }

private:
    bool writeDeferredTexts();

    PdfFileWriter m_file;
    PdfResources m_resources;
    PdfPageContent m_content;
    std::shared_ptr<DocumentContext> m_document;
    std::function<bool(int)> m_include;
    std::vector<PdfPageContent::DeferredText> m_deferred;
    int m_pagesId;
    std::vector<int> m_pageIds;
    QString m_error;
    bool m_closed = false;
};

} // namespace korva
