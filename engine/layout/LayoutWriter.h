#pragma once

#include "engine/layout/ReportLayout.h"

#include <QByteArray>

namespace korva {

// Writes a layout in the same XML form LayoutReader reads: the two mirror
// each other, so reading what was written gives the same layout. Values that
// equal their defaults are left out, which keeps the files short and diffable.
class LayoutWriter
{
public:
    static QByteArray write(const ReportLayout &layout);
    // Atomic: written beside the target and moved into place. Returns false
    // and fills `error` when the file cannot be written.
    static bool writeFile(const ReportLayout &layout, const QString &path, QString *error);
};

} // namespace korva
