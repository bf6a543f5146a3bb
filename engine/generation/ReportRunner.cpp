/*
 * Runs whole reports into sinks. run() takes one of two routes. When the sink draws each page as
 * soon as it gets it, cannot fill the count in later and the report prints the page count,
 * compose() spools every page and deliver() replays them with the count known. Otherwise
 * generate() feeds the sink directly. Every route calls begin on the sink first and calls finish
 * only when its pass is complete, so a cancelled run never finishes the sink.
 */
#include "engine/generation/ReportRunner.h"

#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/PageSink.h"
#include "engine/generation/PageSpool.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportGenerator.h"

namespace korva {

namespace {

bool runPass(ReportGenerator &generator, const PageSink &sink, GenerationFeedback *feedback,
             bool composing)
{
    generator.start();
    int reported = 0;
    // Cancellation and the sink's wish for more pages are checked after each printed row; either
    // stops the pass and leaves the pages built so far.
    while (generator.step()) {
        if ((feedback && feedback->isCancelled()) || !sink.wantsMore())
            return false;
        // Progress is reported only when the finished page count changes, not after every row.
        if (feedback && generator.pagesFinished() != reported) {
            reported = generator.pagesFinished();
            feedback->pagesFinished(reported, composing);
        }
    }
    if (feedback)
        feedback->pagesFinished(generator.pagesFinished(), composing);
    // The final check catches a sink that stopped wanting pages during the last step.
    return sink.wantsMore();
}

// One pass over the report's data into the sink; the page count is known
// to the pages only when the pass is complete.
ReportRunner::Result generate(Report &report, PageSink &sink, GenerationFeedback *feedback,
                              bool composing)
{
    ReportRunner::Result result;
    auto document = ReportRunner::newDocument(report);
    sink.begin(document);
    ReportGenerator::Options options;
    options.printDateTime = ReportRunner::printDateTimeFor(report);
    ReportGenerator pass(report, sink, document, options);
    const bool complete = runPass(pass, sink, feedback, composing);
    result.pageCount = pass.pagesFinished();
    result.cancelled = !complete;
    if (complete) {
        // The document's page count is set only for a complete pass, just before the sink
        // finishes.
        document->pageCount = result.pageCount;
        sink.finish(result.pageCount);
    }
    return result;
}

} // namespace

QDateTime ReportRunner::printDateTimeFor(const Report &report)
{
    if (report.printDateTime().isValid())
        return report.printDateTime();
    QDateTime now = QDateTime::currentDateTime();
    // Seconds and milliseconds are dropped: 14:37:52.5 becomes 14:37:00.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    return now;
}

ReportRunner::Result ReportRunner::compose(Report &report, PageSpool &spool,
                                           GenerationFeedback *feedback)
{
    Result result = generate(report, spool, feedback, true);
    result.error = spool.error();
    return result;
}

ReportRunner::Result ReportRunner::deliver(PageSpool &spool, PageSink &sink,
                                           GenerationFeedback *feedback)
{
    Result result;
    int delivered = 0;
    // Forwards each page to the real sink and counts it, so the result and the feedback know how
    // many pages were handed over; wantsMore is passed through so the sink can stop the replay.
    struct Counting : PageSink
    {
        PageSink &target;
        int &delivered;
        GenerationFeedback *feedback;
        Counting(PageSink &t, int &d, GenerationFeedback *f) : target(t), delivered(d), feedback(f)
        {
        }
        void addPage(Page &&page) override
        {
            target.addPage(std::move(page));
            ++delivered;
            if (feedback)
                feedback->pagesFinished(delivered, false);
        }
        bool wantsMore() const override { return target.wantsMore(); }
    } counting(sink, delivered, feedback);

    const std::shared_ptr<DocumentContext> document = spool.document();
    // The real sink, not the counting wrapper, receives begin and finish, with the spooled run's
    // document.
    sink.begin(document);
    const bool complete =
        spool.replay(counting, [feedback] { return !(feedback && feedback->isCancelled()); });
    result.pageCount = delivered;
    result.error = spool.error();
    result.cancelled = !complete;
    if (complete)
        sink.finish(delivered);
    return result;
}

ReportRunner::Result ReportRunner::run(Report &report, PageSink &sink, GenerationFeedback *feedback)
{
    if (sink.drawsImmediately() && !sink.fillsPageCountLater() && report.printsPageCount()) {
        PageSpool spool;
        Result composed = compose(report, spool, feedback);
        // A cancelled composition goes no further; nothing reaches the sink.
        if (composed.cancelled)
            return composed;
        return deliver(spool, sink, feedback);
    }
    return generate(report, sink, feedback, false);
}

std::shared_ptr<DocumentContext> ReportRunner::newDocument(const Report &report)
{
    auto document = std::make_shared<DocumentContext>();
    document->jobName = jobName(report);
    return document;
}

QString ReportRunner::jobName(const Report &report)
{
    if (!report.documentInfo().title.isEmpty())
        return report.documentInfo().title;
    const ReportLayout &layout = report.layout();
    return layout.title.isEmpty() ? layout.documentName : layout.title;
}

} // namespace korva
