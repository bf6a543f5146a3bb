#pragma once

#include "engine/page/Page.h"

#include <QByteArray>
#include <QIODevice>

namespace korva {

// The document information dictionary (<< /Title ... >>) of a PDF file: what
// pdfinfo and a desktop's file search show.
QByteArray pdfInfoDictionary(const DocumentInfo &info, const QByteArray &producer);

// What to append to a complete PDF file so that its document information
// becomes `dictionary`: an incremental update (a new information object,
// its cross-reference section and a trailer pointing back to the file's
// own). `tail` is the file's last bytes (its trailer and startxref), `size`
// the file's length. Empty when the tail is not a PDF trailer.
QByteArray pdfInfoUpdate(QByteArrayView tail, qint64 size, const QByteArray &dictionary);

// Gives the complete PDF file at `path` its document information (through
// pdfInfoUpdate); false when the file cannot be read or written.
bool describePdfFile(const QString &path, const DocumentInfo &info, const QByteArray &producer);

// A device that writes through to another and keeps the last bytes written
// and their count: a PDF written through it (by Qt) can then be given its
// document information without reading the file back.
class PdfTailRecorder : public QIODevice
{
public:
    explicit PdfTailRecorder(QIODevice &target);

    QByteArray tail() const { return m_tail; }
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    QIODevice &m_target;
    QByteArray m_tail;
    qint64 m_written = 0;
};

} // namespace korva
