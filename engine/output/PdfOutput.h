#pragma once

#include "engine/output/OutputResult.h"

namespace korva {

class GenerationFeedback;
class Report;
class ReportDocument;

// A report as a PDF file: text stays text (selectable and searchable), fonts
// are embedded, and the file appears only when complete (written beside the
// target and moved into place).
class PdfOutput
{
public:
    // Runs the report and draws each page into the file as soon as it is
    // built, so memory stays flat however long the report is.
    static OutputResult write(Report &report, const QString &path,
                              GenerationFeedback *feedback = nullptr);
    // Writes pages already built (the preview's).
    static OutputResult write(const ReportDocument &document, const QString &path);
};

} // namespace korva
