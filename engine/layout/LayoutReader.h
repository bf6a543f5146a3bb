#pragma once

#include "engine/layout/ReportLayout.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace korva {

// Reads a report layout file (XML, see docs/report-engine.md). Anything it
// cannot use raises a LayoutError naming the file, line and column: syntax
// errors, unknown elements or attributes, bad values, missing names,
// references to groups or pipelines the layout does not declare.
class LayoutReader
{
    Q_DECLARE_TR_FUNCTIONS(korva::LayoutReader)

public:
    static ReportLayout readFile(const QString &path);
    // `fileName` names the source in messages; image files are looked up
    // relative to `baseDirectory`.
    static ReportLayout readData(const QByteArray &xml, const QString &fileName,
                                 const QString &baseDirectory = QString());
};

} // namespace korva
