#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace korva {

// The object layer of a PDF file: numbered objects written one after the
// other through a buffer, their offsets kept for the cross-reference table
// written at the end. Nothing written is kept, so a file of any length
// costs the same memory.
class PdfFileWriter
{
public:
    explicit PdfFileWriter(QIODevice &device);

    // A number for an object written later (a page's parent, a font).
    int reserveObject();
    // Writes `id 0 obj <body> endobj`.
    void writeObject(int id, const QByteArray &body);
    // Writes a stream object: `dictionary` holds the entries besides /Length
    // (and /Filter, added when `compress`), without the << >>.
    void writeStream(int id, const QByteArray &dictionary, QByteArrayView data,
                     bool compress = true);
    // Writes the cross-reference table and trailer; false when any write failed.
    bool finish(int catalogId, int infoId);

    bool failed() const { return m_failed; }
    QString errorString() const { return m_error; }

private:
    void beginObject(int id);
    void append(QByteArrayView bytes);
    void flush();

    QIODevice &m_device;
    QByteArray m_buffer;
    QByteArray m_compressed;
    std::vector<qint64> m_offsets; // by object number - 1; -1 until written
    qint64 m_written = 0;          // bytes before the buffer
    bool m_failed = false;
    QString m_error;
};

// Appends a number the shortest way that keeps two decimals.
void appendPdfNumber(QByteArray &out, double value);
// Appends a text string (UTF-16, hex): a title, an author.
void appendPdfString(QByteArray &out, const QString &text);

} // namespace korva
