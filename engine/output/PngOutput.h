#pragma once

#include "engine/output/OutputResult.h"

namespace korva {

class Report;
class ReportDocument;

// One PNG file per page, <directory>/<baseName>-001.png and so on, for tools
// and tests.
class PngOutput
{
public:
    static OutputResult write(Report &report, const QString &directory, const QString &baseName,
                              double dotsPerInch = 96);
    static OutputResult write(const ReportDocument &document, const QString &directory,
                              const QString &baseName, double dotsPerInch = 96);
};

} // namespace korva
