#pragma once

#include <QDateTime>

namespace korva {

class GenerationFeedback;
class PageSink;
class Report;

// Runs a whole report into a sink. The report's beforePrint event runs once.
// When the report shows the page count ("page X of Y") and the sink draws
// each page as soon as it is built (PDF, printer, PNG), a first, layout-only
// pass counts the pages: it reads the data and runs the band events but
// builds no items, so it costs a fraction of the drawing. A sink that keeps
// its pages (the preview's ReportDocument) needs no such pass: the count is
// filled into the page texts when they are drawn.
class ReportRunner
{
public:
    struct Result
    {
        int pageCount = 0;
        bool cancelled = false; // by the feedback or by the sink
    };

    static Result run(Report &report, PageSink &sink, GenerationFeedback *feedback = nullptr);

    // The print time a run shows: the report's own if set, else now, to the minute.
    static QDateTime printDateTimeFor(const Report &report);
};

} // namespace korva
