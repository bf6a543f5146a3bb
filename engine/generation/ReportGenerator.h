#pragma once

#include "engine/generation/BandRenderer.h"
#include "engine/generation/CompiledReport.h"
#include "engine/generation/GroupKeys.h"
#include "engine/generation/PageComposer.h"
#include "engine/generation/ReportContext.h"
#include "engine/generation/SumRegistry.h"

#include <memory>
#include <optional>

namespace korva {

class PageSink;
class Report;

// One pass over a report's data, building its pages into a sink. Works row
// by row (step()), so a caller can show the first pages while the rest are
// still being built, or stop early.
//
// Per row of the data pipeline: the groups whose key changed since the last
// row open (outermost first: sums reset, new page if asked, header), the
// detail prints, and the groups whose key changes before the next row close
// (innermost first: footer with the group's totals). Sub-reports print inside
// the band that holds them, over their own pipeline, whose owner keeps it on
// the master's row through the master pipeline's after-scroll event.
class ReportGenerator : private ReportContext
{
public:
    struct Options
    {
        bool layoutOnly = false; // count pages only: no items are built (tools)
        QDateTime printDateTime; // what the report shows as its print time
    };

    ReportGenerator(Report &report, PageSink &sink, std::shared_ptr<DocumentContext> document,
                    Options options);
    ~ReportGenerator() override;

    void start();
    // Prints the next data row with its group headers and footers; after the
    // last row, the summary and the last page. Returns false when done.
    bool step();
    bool isFinished() const { return m_finished; }
    int pagesFinished() const;

private:
    // ReportContext
    Report &report() override { return m_report; }
    QVariant value(const QString &pipeline, const QString &field) const override;
    int pageNumber() const override { return m_composer ? m_composer->pageNumber() : 0; }
    bool isCountingPass() const override { return m_options.layoutOnly; }
    bool isHeaderReprint() const override { return m_reprintingHeader; }

    void fire(const QString &event);
    void printBand(CompiledBand *band, float xOrigin);
    void printSubReport(CompiledComponent &cc, float bandTop, float bandBottom, int bandPage,
                        float xOrigin);
    void openGroup(int level);
    void closeGroup(int level);
    // Whether a footer prints after this row: a group closes that has one,
    // or the row is the last and the report has a summary.
    bool footerFollows(int closing, bool lastRow) const;
    void endRowKeep();
    // Fills the document's information from the report (first row current).
    void describeDocument();
    void finish();
    void pageStarted(int keepLevel);
    void pageEnding();
    // A page header or footer: events, visibility, then `place` on the page.
    void printFixedBand(CompiledBand *band, void (PageComposer::*place)(BandInstance &&));
    void printDecoration(CompiledBand *band);

    Report &m_report;
    PageSink &m_sink;
    std::shared_ptr<DocumentContext> m_document;
    Options m_options;
    SumRegistry m_sums;
    std::unique_ptr<CompiledReport> m_compiled;
    std::unique_ptr<BandRenderer> m_renderer;
    std::unique_ptr<PageComposer> m_composer;
    GroupKeys m_keys;
    std::vector<bool> m_groupOpen;
    // The keep this row holds (-1: none): a group header waiting for its
    // first line (the group's level), and a line with the footers (and, after
    // the last line, the summary) that follow it (the level past the groups').
    int m_rowKeep = -1;
    float m_left = 0; // left margin, page units
    double m_scale = 1;
    bool m_firstRow = true;
    bool m_rowPending = false; // the first row is current but not printed yet
    bool m_finished = false;
    bool m_started = false;
    bool m_reprintingHeader = false;
};

} // namespace korva
