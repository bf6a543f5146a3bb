#include "engine/generation/ReportRunner.h"

#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/PageSink.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportGenerator.h"

namespace korva {

namespace {

bool runPass(ReportGenerator &generator, const PageSink &sink, GenerationFeedback *feedback,
             bool counting)
{
    generator.start();
    int reported = 0;
    while (generator.step()) {
        if ((feedback && feedback->isCancelled()) || !sink.wantsMore())
            return false;
        if (feedback && generator.pagesFinished() != reported) {
            reported = generator.pagesFinished();
            feedback->pagesFinished(reported, counting);
        }
    }
    if (feedback)
        feedback->pagesFinished(generator.pagesFinished(), counting);
    return sink.wantsMore();
}

} // namespace

QDateTime ReportRunner::printDateTimeFor(const Report &report)
{
    if (report.printDateTime().isValid())
        return report.printDateTime();
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    return now;
}

ReportRunner::Result ReportRunner::run(Report &report, PageSink &sink, GenerationFeedback *feedback)
{
    Result result;
    auto document = std::make_shared<DocumentContext>();
    document->title = report.layout().documentName;

    ReportGenerator::Options options;
    options.printDateTime = printDateTimeFor(report);

    if (sink.drawsImmediately() && report.printsPageCount()) {
        PageCounter counter;
        ReportGenerator::Options counting = options;
        counting.layoutOnly = true;
        ReportGenerator pass(report, counter, document, counting);
        if (!runPass(pass, counter, feedback, true)) {
            result.cancelled = true;
            return result;
        }
        document->pageCount = counter.count();
        options.fireReportEvent = false;
    }

    sink.begin(document);
    ReportGenerator pass(report, sink, document, options);
    if (!runPass(pass, sink, feedback, false)) {
        result.cancelled = true;
        result.pageCount = pass.pagesFinished();
        return result;
    }
    result.pageCount = pass.pagesFinished();
    document->pageCount = result.pageCount;
    sink.finish(result.pageCount);
    return result;
}

} // namespace korva
