/*
 * Rebuilds a zip archive with minizip, entry by entry. Each source entry is read whole into memory
 * and passed through the change callback only when its name equals the given entry. It is then
 * written to the target as a new deflated entry. Reading and writing share one loop driven by a
 * single ok flag, so the first failure stops further copying and both archives are still closed.
 */
#include "tests/reports/changes/XlsxRewriter.h"

#include <QFile>

#include <unzip.h>
#include <zip.h>

namespace korva::test {

bool rewriteZipEntry(const QString &source, const QString &target, const QString &entry,
                     const std::function<QByteArray(const QByteArray &)> &change)
{
    unzFile in = unzOpen64(QFile::encodeName(source).constData());
    if (!in)
        return false;
    zipFile out = zipOpen64(QFile::encodeName(target).constData(), APPEND_STATUS_CREATE);
    bool ok = out != nullptr;
    // The loop runs while ok holds and the iterator is on an entry. After the last entry,
    // unzGoToNextFile returns a code other than UNZ_OK, which ends the loop.
    for (int rc = unzGoToFirstFile(in); ok && rc == UNZ_OK; rc = unzGoToNextFile(in)) {
        char name[512];
        unz_file_info64 info{};
        ok = unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0) ==
                 UNZ_OK &&
             unzOpenCurrentFile(in) == UNZ_OK;
        QByteArray data;
        char buffer[65536];
        // unzReadCurrentFile returns the bytes read, zero at the end of the entry and a negative
        // code on error. A negative count clears ok and ends the read.
        for (int n = 0; ok && (n = unzReadCurrentFile(in, buffer, sizeof buffer)) != 0;) {
            ok = n > 0;
            if (ok)
                data.append(buffer, n);
        }
        ok = ok && unzCloseCurrentFile(in) == UNZ_OK;
        // Names are compared after UTF-8 decoding. If no entry matches, change is never called,
        // every entry is copied with its content unchanged, and the result can still be true.
        if (QString::fromUtf8(name) == entry)
            data = change(data);
        zip_fileinfo zi{};
        ok = ok &&
             zipOpenNewFileInZip64(out, name, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(out, data.constData(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(out) == ZIP_OK;
    }
    if (out)
        ok = zipClose(out, nullptr) == ZIP_OK && ok;
    unzClose(in);
    return ok;
}

} // namespace korva::test
