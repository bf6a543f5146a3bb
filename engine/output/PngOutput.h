#pragma once

#include "engine/output/OutputResult.h"

namespace korva {

class GenerationFeedback;
class Report;
class ReportDocument;

// One PNG file per page, <directory>/<baseName>-001.png and so on, for tools
// and tests. The files appear only when the whole run succeeds: a run that
// fails or is cancelled leaves none of its pages.
class PngOutput
{
public:
    static OutputResult write(Report &report, const QString &directory, const QString &baseName,
                              double dotsPerInch = 96, GenerationFeedback *feedback = nullptr);
    static OutputResult write(const ReportDocument &document, const QString &directory,
                              const QString &baseName, double dotsPerInch = 96);
};

} // namespace korva
