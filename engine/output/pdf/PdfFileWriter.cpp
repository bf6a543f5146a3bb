#include "engine/output/pdf/PdfFileWriter.h"

#include <QIODevice>

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace korva {

namespace {

constexpr qsizetype kFlushAt = 1 << 18;
// On report pages level 3 makes files a fifth smaller than level 1 at about
// the same speed; level 6 saves another fifth at three times the time.
constexpr int kDeflateLevel = 3;

// Writes all of `bytes`. A file system that is full takes part of a write
// and says nothing; the next write says why ("No space left on device").
bool writeAll(QIODevice &device, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 n = device.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

PdfFileWriter::PdfFileWriter(QIODevice &device) : m_device(device)
{
    m_buffer.reserve(kFlushAt + 4096);
    // 1.6 for OpenType font files; the binary comment tells transfer
    // programs the file is not text.
    append("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
}

int PdfFileWriter::reserveObject()
{
    m_offsets.push_back(-1);
    return static_cast<int>(m_offsets.size());
}

void PdfFileWriter::beginObject(int id)
{
    m_offsets[static_cast<std::size_t>(id - 1)] = m_written + m_buffer.size();
    char head[32];
    const auto end = std::to_chars(head, head + sizeof head, id).ptr;
    append(QByteArrayView(head, end - head));
    append(" 0 obj\n");
}

void PdfFileWriter::writeObject(int id, const QByteArray &body)
{
    beginObject(id);
    append(body);
    append("\nendobj\n");
    if (m_buffer.size() >= kFlushAt)
        flush();
}

void PdfFileWriter::writeStream(int id, const QByteArray &dictionary, QByteArrayView data,
                                bool compress)
{
    QByteArrayView body = data;
    if (compress) {
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        m_compressed.resize(static_cast<qsizetype>(size));
        if (compress2(reinterpret_cast<Bytef *>(m_compressed.data()), &size,
                      reinterpret_cast<const Bytef *>(data.data()), static_cast<uLong>(data.size()),
                      kDeflateLevel) != Z_OK) {
            m_failed = true;
            m_error = QStringLiteral("deflate");
            return;
        }
        body = QByteArrayView(m_compressed.constData(), static_cast<qsizetype>(size));
    }
    beginObject(id);
    append("<<");
    append(dictionary);
    append(compress ? " /Filter /FlateDecode /Length " : " /Length ");
    char length[32];
    const auto end = std::to_chars(length, length + sizeof length, body.size()).ptr;
    append(QByteArrayView(length, end - length));
    append(">>\nstream\n");
    if (body.size() > kFlushAt) {
        flush();
        if (!m_failed && !writeAll(m_device, body.data(), body.size())) {
            m_failed = true;
            m_error = m_device.errorString();
        }
        m_written += body.size();
    } else {
        append(body);
    }
    append("\nendstream\nendobj\n");
    if (m_buffer.size() >= kFlushAt)
        flush();
}

bool PdfFileWriter::finish(int catalogId, int infoId)
{
    const qint64 xref = m_written + m_buffer.size();
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size()) + 1) +
                       "\n0000000000 65535 f \n";
    append(table);
    for (const qint64 offset : m_offsets) {
        if (offset < 0) { // reserved and never written: a fault of the caller
            m_failed = true;
            m_error = QStringLiteral("incomplete document");
            return false;
        }
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        append(QByteArrayView(entry, 20));
        if (m_buffer.size() >= kFlushAt)
            flush();
    }
    append(QByteArray("trailer\n<</Size " + QByteArray::number(qsizetype(m_offsets.size()) + 1) +
                      " /Root " + QByteArray::number(catalogId) + " 0 R /Info " +
                      QByteArray::number(infoId) + " 0 R>>\nstartxref\n" +
                      QByteArray::number(xref) + "\n%%EOF\n"));
    flush();
    return !m_failed;
}

void PdfFileWriter::append(QByteArrayView bytes)
{
    m_buffer.append(bytes);
}

void PdfFileWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    if (!m_failed && !writeAll(m_device, m_buffer.constData(), m_buffer.size())) {
        m_failed = true;
        m_error = m_device.errorString();
    }
    m_written += m_buffer.size();
    m_buffer.clear();
}

void appendPdfNumber(QByteArray &out, double value)
{
    // In hundredths, as an integer: the digits without a printf behind them.
    long long hundredths = std::llround(value * 100);
    if (hundredths < 0) {
        out.append('-');
        hundredths = -hundredths;
    }
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, hundredths / 100).ptr;
    out.append(text, end - text);
    const int fraction = static_cast<int>(hundredths % 100);
    if (fraction != 0) {
        out.append('.');
        out.append(char('0' + fraction / 10));
        if (fraction % 10 != 0)
            out.append(char('0' + fraction % 10));
    }
}

void appendPdfString(QByteArray &out, const QString &text)
{
    // UTF-16BE with a byte order mark, as hex, so any name survives.
    static const char digits[] = "0123456789ABCDEF";
    out.append("<FEFF");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out.append(digits[(u >> 12) & 15]);
        out.append(digits[(u >> 8) & 15]);
        out.append(digits[(u >> 4) & 15]);
        out.append(digits[u & 15]);
    }
    out.append('>');
}

} // namespace korva
