#pragma once

#include "engine/output/OutputResult.h"

#include <QCoreApplication>

namespace korva {

class GenerationFeedback;
class OutputSet;
class Report;
class ReportDocument;

// One PNG file per page, <directory>/<baseName>-001.png and so on, for tools
// and tests. The files appear only when the whole run succeeds: a run that
// fails or is cancelled leaves none of its pages. The folder is created when
// missing; pages of an earlier run of the same base name that this run does
// not write again are removed, so the folder holds this run's pages (beside
// files of other names, which stay).
class PngOutput
{
    Q_DECLARE_TR_FUNCTIONS(korva::PngOutput)

public:
    static OutputResult write(Report &report, const QString &directory, const QString &baseName,
                              double dotsPerInch = 96, GenerationFeedback *feedback = nullptr);
    // The pages as files of a set, which the caller commits.
    static OutputResult write(Report &report, OutputSet &outputs, const QString &directory,
                              const QString &baseName, double dotsPerInch = 96,
                              GenerationFeedback *feedback = nullptr);
    static OutputResult write(const ReportDocument &document, const QString &directory,
                              const QString &baseName, double dotsPerInch = 96);
};

} // namespace korva
