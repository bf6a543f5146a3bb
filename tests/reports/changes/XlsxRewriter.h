#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace korva::test {

// Copies an .xlsx (any zip) with one entry's content changed, as a user's
// tool editing the file would: the other entries are copied as they are.
// False when the source cannot be read or the copy written.
bool rewriteZipEntry(const QString &source, const QString &target, const QString &entry,
                     const std::function<QByteArray(const QByteArray &)> &change);

} // namespace korva::test
