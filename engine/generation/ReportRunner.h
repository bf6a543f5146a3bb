#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

namespace korva {

class GenerationFeedback;
class PageSink;
class PageSpool;
class Report;
struct DocumentContext;

// Runs a whole report into a sink. The report's data is read, and its
// handlers run, once per run: when the report shows the page count ("page X
// of Y") and the sink draws each page as soon as it gets it (PDF, printer,
// PNG), the pages are first composed into a PageSpool and then handed to the
// sink with the count known. A sink that keeps its pages (the preview's
// ReportDocument) or fills the count in later (the PDF text writer) gets them
// as they are built: the count is filled into the page texts when they are
// drawn.
class ReportRunner
{
public:
    struct Result
    {
        int pageCount = 0;
        bool cancelled = false; // by the feedback or by the sink
        QString error;          // the spool failed (a temporary file it could not write)
    };

    static Result run(Report &report, PageSink &sink, GenerationFeedback *feedback = nullptr);

    // Composes every page of the report into `spool` (one pass over the
    // data). The feedback hears of each page with `composing` true.
    static Result compose(Report &report, PageSpool &spool, GenerationFeedback *feedback = nullptr);
    // Hands a composed run on to a sink, with the page count known; the
    // feedback, when given, hears of each page and can stop the hand-over.
    static Result deliver(PageSpool &spool, PageSink &sink, GenerationFeedback *feedback = nullptr);

    // The print time a run shows: the report's own if set, else now, to the minute.
    static QDateTime printDateTimeFor(const Report &report);
    // The context the pages of one run of the report share.
    static std::shared_ptr<DocumentContext> newDocument(const Report &report);
    // The name of a report's print job and of a print into a file: a title
    // set in code, else the layout's title, else its document name.
    static QString jobName(const Report &report);
};

} // namespace korva
