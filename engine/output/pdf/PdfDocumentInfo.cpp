/*
 * Gives a finished PDF its document information by appending an incremental update instead of
 * rewriting the file. The trailer values are found by regular expression in the file's last bytes,
 * and a new information object, a cross-reference section for it and a new trailer pointing to the
 * old one follow. The tail comes either from reading the file back or from a PdfTailRecorder that
 * saw the bytes pass on their way out.
 */
#include "engine/output/pdf/PdfDocumentInfo.h"

#include "engine/output/pdf/PdfFileWriter.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace korva {

namespace {

// Enough for Qt's trailer and startxref, however long its numbers.
constexpr qsizetype kTailKept = 4096;

QByteArray lastMatch(QByteArrayView text, const char *pattern)
{
    // Latin-1 maps each byte to one character, so the expression sees the raw bytes. The last
    // match wins because an updated file carries several trailers and the newest comes last.
    const QString latin = QString::fromLatin1(text.data(), text.size());
    QRegularExpressionMatch last;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QString::fromLatin1(pattern)).globalMatch(latin))
        last = m;
    return last.hasMatch() ? last.captured(1).toLatin1() : QByteArray();
}

} // namespace

QByteArray pdfInfoDictionary(const DocumentInfo &info, const QByteArray &producer)
{
    QByteArray out("<<");
    const std::pair<const char *, const QString *> entries[] = {{"/Title ", &info.title},
                                                                {"/Subject ", &info.subject},
                                                                {"/Author ", &info.author},
                                                                {"/Creator ", &info.creator}};
    for (const auto &[key, value] : entries) {
        if (value->isEmpty())
            continue;
        out.append(key);
        appendPdfString(out, *value);
        out.append(' ');
    }
    // CreationDate is a PDF date in UTC, marked by the Z suffix.
    out.append(
        "/Producer (" + producer + ") /CreationDate (D:" +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
        "Z)>>");
    return out;
}

QByteArray pdfInfoUpdate(QByteArrayView tail, qint64 size, const QByteArray &dictionary)
{
    const QByteArray previous = lastMatch(tail, R"(startxref\s+(\d+)\s+%%EOF)");
    const QByteArray objects = lastMatch(tail, R"(/Size\s+(\d+))");
    const QByteArray root = lastMatch(tail, R"(/Root\s+(\d+\s+\d+\s+R))");
    if (previous.isEmpty() || objects.isEmpty() || root.isEmpty())
        return {};
    // The new object takes the number the old /Size leaves free: with /Size 12 it is object 12,
    // and the new /Size is 13.
    const int infoId = objects.toInt();
    QByteArray out("\n");
    // Offsets count from the file's start, so the file's size is added to the bytes already in the
    // update (the leading newline).
    const qint64 objectAt = size + out.size();
    out.append(QByteArray::number(infoId) + " 0 obj\n" + dictionary + "\nendobj\n");
    const qint64 xrefAt = size + out.size();
    out.append("xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(infoId) + " 1\n" +
               QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n");
    out.append("trailer\n<</Size " + QByteArray::number(infoId + 1) + " /Root " + root + " /Info " +
               QByteArray::number(infoId) + " 0 R /Prev " + previous + ">>\nstartxref\n" +
               QByteArray::number(xrefAt) + "\n%%EOF\n");
    return out;
}

bool describePdfFile(const QString &path, const DocumentInfo &info, const QByteArray &producer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - kTailKept)))
        return false;
    const QByteArray update =
        pdfInfoUpdate(file.read(kTailKept), size, pdfInfoDictionary(info, producer));
    // A missing trailer value or an incomplete write gives false; the update goes after the old
    // last byte.
    return !update.isEmpty() && file.seek(size) && file.write(update) == update.size() &&
           file.flush();
}

PdfTailRecorder::PdfTailRecorder(QIODevice &target) : m_target(target)
{
    open(QIODevice::WriteOnly);
}

qint64 PdfTailRecorder::writeData(const char *data, qint64 length)
{
    const qint64 n = m_target.write(data, length);
    if (n <= 0)
        return n;
    m_written += n;
    m_tail.append(data, n);
    // The tail is cut back to its last kTailKept bytes only once it passes twice that, so small
    // writes do not each cost a copy, yet at least the last kTailKept bytes always stay.
    if (m_tail.size() > 2 * kTailKept)
        m_tail.remove(0, m_tail.size() - kTailKept);
    return n;
}

} // namespace korva
