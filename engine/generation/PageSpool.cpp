/*
 * Spools pages as a sink: addPage serializes each page with QDataStream into a byte buffer, and
 * once the buffer passes the memory bound its bytes are copied to a temporary file and writing
 * goes on there. Images are not serialized; each distinct image, by cacheKey, is stored once in
 * m_images and pages write only its index. replay rewinds the device, reads each page back in the
 * same field order and hands it to another sink, then puts the write position back. After a write
 * or read error the spool takes no more pages and replay refuses.
 */
#include "engine/generation/PageSpool.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

namespace korva {

namespace {

enum ItemTag : quint8 { TextTag = 1, LineTag, BoxTag, ImageTag };

void prepare(QDataStream &stream)
{
    // Writer and reader both go through this, so both use the same stream version and four-byte
    // floats.
    stream.setVersion(QDataStream::Qt_6_0);
    // Page coordinates are floats; keep them at four bytes each.
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

} // namespace

PageSpool::PageSpool(qint64 memoryBound) : m_memoryBound(memoryBound)
{
    m_buffer = std::make_unique<QBuffer>(&m_bytes);
    m_buffer->open(QIODevice::ReadWrite);
    m_out.setDevice(m_buffer.get());
    prepare(m_out);
}

PageSpool::~PageSpool() = default;

void PageSpool::begin(const std::shared_ptr<DocumentContext> &document)
{
    m_document = document;
}

quint32 PageSpool::imageIndex(const QImage &image)
{
    // Pages showing the same QImage share its cacheKey, so a picture on 300 pages is stored once
    // and each page writes the same index.
    const auto found = m_imageIndex.constFind(image.cacheKey());
    if (found != m_imageIndex.constEnd())
        return *found;
    const auto index = static_cast<quint32>(m_images.size());
    m_images.push_back(image);
    m_imageIndex.insert(image.cacheKey(), index);
    return index;
}

void PageSpool::addPage(Page &&page)
{
    if (!m_error.isEmpty())
        return;
    if (!m_document)
        m_document = page.document;
    writePage(page);
    // QDataStream keeps an error in status() once set, so one check after the whole page covers
    // all its writes.
    if (m_out.status() != QDataStream::Ok) {
        m_error =
            tr("Não foi possível guardar as páginas do relatório em um arquivo temporário: %1")
                .arg(m_file ? m_file->errorString() : m_buffer->errorString());
        return;
    }
    ++m_pages;
    // Spills at most once: with the 8 MiB default, the page that takes the buffer past 8 MiB moves
    // it to a file, and later pages go straight to the file.
    if (!m_file && m_bytes.size() > m_memoryBound)
        spillToFile();
}

void PageSpool::writePage(const Page &page)
{
    QDataStream &out = m_out;
    // Number, size and item count, then per item a tag and its fields; readPage must read the same
    // types in the same order.
    out << qint32(page.number) << page.size << quint32(page.items.size());
    for (const PageItem &item : page.items) {
        if (const auto *t = std::get_if<TextItem>(&item)) {
            out << quint8(TextTag) << t->x << t->y << t->width << t->height << t->text
                << quint16(t->style) << quint8(t->align) << quint8(t->flags);
        } else if (const auto *l = std::get_if<LineItem>(&item)) {
            out << quint8(LineTag) << l->x1 << l->y1 << l->x2 << l->y2 << l->width
                << quint32(l->color);
        } else if (const auto *b = std::get_if<BoxItem>(&item)) {
            out << quint8(BoxTag) << b->x << b->y << b->width << b->height << b->penWidth
                << quint32(b->pen) << quint32(b->fill) << quint8(b->shape) << b->checked;
        } else if (const auto *i = std::get_if<ImageItem>(&item)) {
            out << quint8(ImageTag) << i->x << i->y << i->width << i->height
                << imageIndex(i->image);
        }
    }
}

void PageSpool::spillToFile()
{
    auto file = std::make_unique<QTemporaryFile>(
        QDir::temp().filePath(QStringLiteral("korva-pages-XXXXXX")));
    // A short write counts as failure; the buffer then stays in use, but m_error stops every later
    // page.
    if (!file->open() || file->write(m_bytes) != m_bytes.size()) {
        m_error =
            tr("Não foi possível guardar as páginas do relatório em um arquivo temporário: %1")
                .arg(file->errorString());
        return;
    }
    m_file = std::move(file);
    // The stream continues on the file at its end, after the copied bytes, so the pages stay in
    // order.
    m_out.setDevice(m_file.get());
    m_buffer.reset();
    m_bytes = QByteArray(); // memory goes back now, not when the spool ends
}

bool PageSpool::readPage(QDataStream &in, Page &page)
{
    qint32 number = 0;
    quint32 count = 0;
    in >> number >> page.size >> count;
    page.number = number;
    page.items.clear();
    page.items.reserve(count);
    for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
        quint8 tag = 0;
        in >> tag;
        switch (tag) {
        case TextTag: {
            TextItem t;
            quint16 style = 0;
            quint8 align = 0;
            quint8 flags = 0;
            in >> t.x >> t.y >> t.width >> t.height >> t.text >> style >> align >> flags;
            t.style = style;
            t.align = align;
            t.flags = flags;
            page.items.emplace_back(std::move(t));
            break;
        }
        case LineTag: {
            LineItem l;
            quint32 color = 0;
            in >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.width >> color;
            l.color = color;
            page.items.emplace_back(l);
            break;
        }
        case BoxTag: {
            BoxItem b;
            quint32 pen = 0;
            quint32 fill = 0;
            quint8 shape = 0;
            in >> b.x >> b.y >> b.width >> b.height >> b.penWidth >> pen >> fill >> shape >>
                b.checked;
            b.pen = pen;
            b.fill = fill;
            b.shape = static_cast<BoxItem::Shape>(shape);
            page.items.emplace_back(b);
            break;
        }
        case ImageTag: {
            ImageItem i;
            quint32 index = 0;
            in >> i.x >> i.y >> i.width >> i.height >> index;
            // An index past the stored images means the stream does not match this spool, so the
            // page is rejected.
            if (index >= m_images.size())
                return false;
            i.image = m_images[index];
            page.items.emplace_back(std::move(i));
            break;
        }
        default:
            return false;
        }
    }
    page.document = m_document;
    return in.status() == QDataStream::Ok;
}

bool PageSpool::replay(PageSink &sink, const std::function<bool()> &keepGoing)
{
    if (!m_error.isEmpty())
        return false;
    QIODevice *device = m_file ? static_cast<QIODevice *>(m_file.get()) : m_buffer.get();
    if (m_file && !m_file->flush()) {
        m_error = tr("Não foi possível ler as páginas guardadas do relatório.");
        return false;
    }
    // The write position is saved and restored on every exit, so the output stream can keep
    // appending after a replay.
    const qint64 end = device->pos();
    device->seek(0);
    QDataStream in(device);
    prepare(in);
    const auto restore = [device, end] { device->seek(end); };
    for (int n = 0; n < m_pages; ++n) {
        if ((keepGoing && !keepGoing()) || !sink.wantsMore()) {
            restore();
            return false;
        }
        Page page;
        if (!readPage(in, page)) {
            m_error = tr("Não foi possível ler as páginas guardadas do relatório.");
            restore();
            return false;
        }
        sink.addPage(std::move(page));
    }
    restore();
    // A sink that failed on the last page still makes the replay report failure.
    return sink.wantsMore();
}

} // namespace korva
