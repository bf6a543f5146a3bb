#pragma once

#include "engine/generation/PageSink.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QBuffer;
class QIODevice;
class QTemporaryFile;

namespace korva {

// Keeps the pages of a run so that they can be handed on once the run is
// complete: a device that shows the page count, or a printer that must get
// nothing from a run that fails or is cancelled, then draws pages that were
// built once, from data read once. Each page is written in a compact binary
// form to a buffer in memory, which moves to a temporary file when it grows
// past a bound, so memory stays flat however long the report. Pictures are
// kept once each in memory (pages share them: a company logo).
class PageSpool : public PageSink
{
    Q_DECLARE_TR_FUNCTIONS(korva::PageSpool)

public:
    static constexpr qint64 kDefaultMemoryBound = 8 * 1024 * 1024;

    explicit PageSpool(qint64 memoryBound = kDefaultMemoryBound);
    ~PageSpool() override;
    PageSpool(const PageSpool &) = delete;
    PageSpool &operator=(const PageSpool &) = delete;

    // PageSink
    void begin(const std::shared_ptr<DocumentContext> &document) override;
    void addPage(Page &&page) override;
    bool wantsMore() const override { return m_error.isEmpty(); }

    int pageCount() const { return m_pages; }
    // What the spooled pages share (styles, page count once known).
    const std::shared_ptr<DocumentContext> &document() const { return m_document; }
    // True once the pages went to a temporary file.
    bool spilled() const { return m_file != nullptr; }
    // Why the spool stopped taking pages (a temporary file it could not
    // write); empty while all is well.
    const QString &error() const { return m_error; }

    // Hands the pages, in order, to `sink` until `keepGoing` (asked before
    // each page) or the sink says stop. Returns false when stopped early or
    // when the spool could not be read back (error() tells).
    bool replay(PageSink &sink, const std::function<bool()> &keepGoing = {});

private:
    void spillToFile();
    void writePage(const Page &page);
    bool readPage(QDataStream &in, Page &page);
    quint32 imageIndex(const QImage &image);

    qint64 m_memoryBound;
    std::shared_ptr<DocumentContext> m_document;
    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QTemporaryFile> m_file;
    QDataStream m_out;
    std::vector<QImage> m_images;
    QHash<qint64, quint32> m_imageIndex; // QImage::cacheKey() -> position in m_images
    int m_pages = 0;
    QString m_error;
};

} // namespace korva
