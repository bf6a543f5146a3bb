/*
 * Streams a PDF out as pages arrive: each accepted page has its content stream and page object
 * written at once. Texts that can only be drawn later are kept and written as form objects at
 * close. close() then writes those forms, the fonts, the page tree whose number was reserved at
 * construction, the information dictionary, the catalog and the cross-reference table, in that
 * order.
 */
#include "engine/output/pdf/PdfDocumentWriter.h"

#include "engine/layout/LayoutUnits.h"
#include "engine/output/PagedDeviceSink.h"
#include "engine/output/pdf/PdfDocumentInfo.h"

namespace korva {

PdfDocumentWriter::PdfDocumentWriter(QIODevice &device, std::function<bool(int)> include)
    : m_file(device), m_resources(m_file), m_content(m_resources), m_include(std::move(include)),
      m_pagesId(m_file.reserveObject())
{
    // Objects the content builder creates are numbered by the same file, so their numbers never
    // clash with the pages'.
    m_content.setObjectNumbering([this] { return m_file.reserveObject(); });
}

void PdfDocumentWriter::addPage(Page &&page)
{
    draw(page);
}

void PdfDocumentWriter::draw(const Page &page)
{
    // The first page's document supplies the information dictionary when begin() was not called,
    // even when that page itself is skipped.
    if (!m_document)
        m_document = page.document;
    if (failed() || m_closed || (m_include && !m_include(page.number)))
        return;
    // The paper the QPdfWriter output gives the page, so both outputs agree.
    const QRect paper = pageLayoutFor(page).fullRectPoints();
    // The content is built before the page object, whose /Contents and /Resources refer to it and
    // to the resources it used.
    const QByteArray &content = m_content.build(page, paper.height() * kPageUnitsPerPoint);
    const int contentId = m_file.reserveObject();
    m_file.writeStream(contentId, "", content);
    const int pageId = m_file.reserveObject();
    QByteArray object("<</Type /Page /Parent " + QByteArray::number(m_pagesId) +
                      " 0 R /MediaBox [0 0 ");
    appendPdfNumber(object, paper.width());
    object.append(' ');
    appendPdfNumber(object, paper.height());
    object.append("] /Resources " + m_content.resources() + " /Contents " +
                  QByteArray::number(contentId) + " 0 R>>");
    m_file.writeObject(pageId, object);
    m_pageIds.push_back(pageId);
    for (auto &deferred : m_content.takeDeferred())
        m_deferred.push_back(std::move(deferred));
}

bool PdfDocumentWriter::close()
{
    // A second close only reports the outcome of the first.
    if (m_closed)
        return !failed();
    m_closed = true;
    // The deferred forms are built first, so the fonts are written only after the last content
    // that could use their glyphs.
    if (failed() || !writeDeferredTexts())
        return false;
    if (!m_resources.writeFonts(m_error))
        return false;

    QByteArray kids;
    kids.reserve(qsizetype(m_pageIds.size()) * 8);
    for (const int id : m_pageIds)
        kids.append(QByteArray::number(id) + " 0 R ");
    m_file.writeObject(m_pagesId, "<</Type /Pages /Count " +
                                      QByteArray::number(qsizetype(m_pageIds.size())) + " /Kids [" +
                                      kids + "]>>");

    const int infoId = m_file.reserveObject();
    m_file.writeObject(infoId, pdfInfoDictionary(m_document ? m_document->info : DocumentInfo(),
                                                 "KORVA report engine"));
    const int catalogId = m_file.reserveObject();
    m_file.writeObject(catalogId,
                       "<</Type /Catalog /Pages " + QByteArray::number(m_pagesId) + " 0 R>>");
    return m_file.finish(catalogId, infoId);
}

bool PdfDocumentWriter::writeDeferredTexts()
{
    // The count is known now; each text is drawn as it would have been on
    // its page, in the page's own units.
    for (const PdfPageContent::DeferredText &deferred : m_deferred) {
        Page page;
        page.number = deferred.pageNumber;
        page.document = deferred.document;
        page.items.emplace_back(deferred.item);
        const QByteArray &content = m_content.buildForm(page, deferred.paperHeight);
        // The form may draw anywhere on its page (landscape paper is at
        // most about 1.5 times as wide as high).
        QByteArray dictionary("/Type /XObject /Subtype /Form /BBox [0 0 ");
        // A deferred text with paper height 842 gets the box [0 0 1684 842].
        appendPdfNumber(dictionary, deferred.paperHeight * 2);
        dictionary.append(' ');
        appendPdfNumber(dictionary, deferred.paperHeight);
        dictionary.append("] /Resources " + m_content.resources());
        m_file.writeStream(deferred.formId, dictionary, content);
    }
    m_deferred.clear();
    return !failed();
}

} // namespace korva
