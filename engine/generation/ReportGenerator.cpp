/*
 * Generates a report's pages in one pass. start() runs the report's beforePrint, compiles the
 * report, builds the band renderer and page composer, makes the master pipeline's first row
 * current and prints the title. Each step() then prints one master row with its group headers and
 * footers, and the last call prints the summary and closes the last page. Every body band goes
 * through printBand, which fires its events, renders it, hands it to the composer and prints any
 * sub-reports it holds. The composer calls pageStarted and pageEnding back for page headers,
 * reprinted group headers and page footers. step() needs start() first, since the compiled report,
 * renderer and composer exist only from then on.
 */
#include "engine/generation/ReportGenerator.h"

#include "core/Errors.h"
#include "engine/generation/PageSink.h"
#include "engine/generation/Report.h"
#include "engine/layout/LayoutUnits.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace korva {

ReportGenerator::ReportGenerator(Report &report, PageSink &sink,
                                 std::shared_ptr<DocumentContext> document, Options options)
    : m_report(report), m_sink(sink), m_document(std::move(document)), m_options(std::move(options))
{
}

// The body runs before the members are destroyed, so m_compiled and its pipelines still exist
// here. Each after-scroll callback captures this, and emptying them keeps any of them from calling
// fire() on this generator afterwards.
ReportGenerator::~ReportGenerator()
{
    // The pipelines die with the compiled report; their callbacks point here.
    if (m_compiled) {
        for (const auto &p : m_compiled->pipelines())
            p->setAfterScroll({});
    }
}

void ReportGenerator::start()
{
    const ReportLayout &layout = m_report.layout();
    // The report's beforePrint comes first, so that whatever it changes
    // (texts, pictures, visibility, fonts, heights) holds for the whole run.
    if (!layout.beforePrint.isEmpty()) {
        // A named beforePrint with no handler stops the run here, whereas fire() quietly skips a
        // missing handler; a misspelt report event therefore fails at start rather than printing
        // without it.
        if (!m_report.handler(layout.beforePrint)) {
            throw Error(QCoreApplication::translate("korva::CompiledReport",
                                                    "O evento \"%1\" não tem tratador.")
                            .arg(layout.beforePrint));
        }
        fire(layout.beforePrint);
    }
    // Every length taken from the layout (paper, margins, band heights, component offsets) is
    // multiplied by this factor to get page units.
    m_scale = pageUnitsPerLayoutUnit(layout.units);
    // The report is compiled only after beforePrint has run, so it sees whatever the handler
    // changed; it gets the same sum registry the renderer reads.
    m_compiled = std::make_unique<CompiledReport>(m_report, *m_document->fonts, m_sums);

    BandRenderer::Environment env;
    env.fonts = m_document->fonts.get();
    env.sums = &m_sums;
    env.symbols = m_report.formatSymbols();
    // An invalid QDateTime in the options (the default) falls back to the current time.
    env.printDateTime =
        m_options.printDateTime.isValid() ? m_options.printDateTime : QDateTime::currentDateTime();
    env.unitScale = m_scale;
    m_renderer = std::make_unique<BandRenderer>(env);

    PageComposer::Geometry geometry;
    geometry.paper = layout.paperSize() * m_scale;
    geometry.top = float(layout.page.margins.top() * m_scale);
    geometry.bottom = float(layout.page.margins.bottom() * m_scale);
    // Without a page footer band, footerHeight keeps its default.
    if (const CompiledBand *footer = m_compiled->pageFooter())
        geometry.footerHeight = float(footer->band->height * m_scale);
    m_left = float(layout.page.margins.left() * m_scale);
    // Items are built for the sink only when layoutOnly is off; a counting pass just lays out
    // bands.
    m_composer =
        std::make_unique<PageComposer>(geometry, m_sink, m_document, !m_options.layoutOnly);
    // The composer calls the first function as each page starts, passing the level of the keep
    // carried onto it (negative for none), and the second as a page ends.
    m_composer->setDecorator(
        {[this](int keepLevel) { pageStarted(keepLevel); }, [this] { pageEnding(); }});

    for (const auto &p : m_compiled->pipelines()) {
        const PipelineDeclaration *declaration = layout.findPipeline(p->name());
        if (declaration && !declaration->afterScroll.isEmpty()) {
            const QString event = declaration->afterScroll;
            // The event name is copied into the callback, which fires it each time that pipeline
            // scrolls; a pipeline with no declaration, or with an empty afterScroll, gets no
            // callback.
            p->setAfterScroll([this, event](Pipeline &) { fire(event); });
        }
    }

    // Sums start from zero before the first row is read, so nothing from an earlier run carries
    // over.
    m_sums.clear();
    if (Pipeline *master = m_compiled->master()) {
        master->open();
        // Only a master with at least one row gets its group key columns set and its first row
        // made current. An empty master leaves m_rowPending false, so the first step() goes
        // straight to finish() without printing the detail.
        if (master->hasNext()) {
            m_keys.setColumns(m_compiled->groupKeyColumns());
            // The first page's header shows the first row, as every page's
            // header shows the row being printed when the page starts.
            master->advance();
            m_rowPending = true;
        }
    }
    // One flag per compiled group, indexed by level; all start closed, and pageStarted reads them
    // to decide which headers to reprint.
    m_groupOpen.assign(m_compiled->groups().size(), false);
    // Runs after beforePrint and with the first row current, but before the first page is started,
    // so texts named in the subject or author read as the first page shows them.
    describeDocument();
    // The first page starts before the title is placed; its header and reprinted group headers
    // come through pageStarted.
    m_composer->startFirstPage();
    printBand(m_compiled->title(), m_left);
    m_started = true;
}

void ReportGenerator::describeDocument()
{
    // Texts named in braces read as the first page shows them: fields of
    // the first row, labels as the report's beforePrint left them.
    const auto textOf = [this](const QString &name) {
        // A name that matches no component gives an empty text; the render flags are not used
        // here.
        CompiledComponent *cc = m_compiled->findComponent(name);
        std::uint8_t flags = 0;
        return cc ? m_renderer->text(*cc, &flags).simplified() : QString();
    };
    const ReportLayout &layout = m_report.layout();
    const DocumentInfo &set = m_report.documentInfo();
    // A value set on the report in code wins unless it is empty; otherwise the layout's value is
    // used.
    const auto pick = [](const QString &byCode, const QString &fromLayout) {
        return byCode.isEmpty() ? fromLayout : byCode;
    };
    DocumentInfo &info = m_document->info;
    // The title falls back the same way jobName() in ReportRunner does: code, then layout title,
    // then document name.
    info.title = pick(set.title, layout.title.isEmpty() ? layout.documentName : layout.title);
    info.subject = pick(set.subject, withComponentTexts(layout.subject, textOf));
    info.author = pick(set.author, withComponentTexts(layout.author, textOf));
    // When no creator is set in code, a fixed creator string is used.
    info.creator = pick(set.creator, QStringLiteral("KORVA"));
}

bool ReportGenerator::step()
{
    // Once finish() has run, every further call does nothing and returns false.
    if (m_finished)
        return false;
    Pipeline *master = m_compiled->master();
    // No row is waiting and none is left, or the report has no master pipeline at all: the run
    // ends here.
    if (!m_rowPending && (!master || !master->hasNext())) {
        if (!master && m_firstRow) // a report without data prints its detail once
            printBand(m_compiled->detail(), m_left);
        m_firstRow = false;
        finish();
        return false;
    }
    // On the first call after start() the first row is already current, so the master is not
    // advanced again.
    if (!m_rowPending)
        master->advance();
    m_rowPending = false;
    // opening is the outermost group level to open for this row, 0 on the first row, so every
    // group opens then. The loop opens each level from opening to the innermost: with three groups
    // and opening 1, groups 1 and 2 open while group 0 stays open; opening equal to m_keys.count()
    // opens none.
    const int opening = m_firstRow ? 0 : m_keys.firstBreak(master->previous(), master->current());
    m_firstRow = false;
    const bool lastRow = !master->hasNext();
    // closing compares this row with the next one. On the last row it is 0, so every group closes
    // after this line; the close loop runs innermost first, from count - 1 down to closing.
    const int closing = lastRow ? 0 : m_keys.firstBreak(master->current(), master->next());
    for (int g = opening; g < m_keys.count(); ++g)
        openGroup(g);

    // A footer never opens a page alone: it goes with the line before it.
    // A header kept with this line stays kept through the footers.
    const bool footers = footerFollows(closing, lastRow);
    const int afterGroups = m_keys.count();
    // The row keeps itself with its footers only when no keep is held yet (a group header may
    // already hold one from openGroup) and the composer accepts the keep; the level past the
    // groups' levels marks it as the row's own.
    if (footers && m_rowKeep < 0 && m_composer->beginKeep(afterGroups))
        m_rowKeep = afterGroups;
    // The row is added before its detail prints, so sums shown in the detail already include it.
    m_sums.accumulate(master);
    printBand(m_compiled->detail(), m_left);
    // With no footer to follow, the keep ends right after the line, so a header kept with its
    // first line is released here.
    if (!footers)
        endRowKeep();

    for (int g = m_keys.count() - 1; g >= closing; --g)
        closeGroup(g);
    // On the last row the keep stays held after the footers, so finish() can place the summary
    // with them before ending it.
    if (!lastRow)
        endRowKeep();
    return true;
}

bool ReportGenerator::footerFollows(int closing, bool lastRow) const
{
    // After the last row the summary counts as a footer, so the last line stays with it too.
    if (lastRow && m_compiled->summary())
        return true;
    const auto &groups = m_compiled->groups();
    for (int g = closing; g < m_keys.count(); ++g) {
        if (groups[std::size_t(g)].footer)
            return true;
    }
    return false;
}

void ReportGenerator::endRowKeep()
{
    if (m_rowKeep >= 0)
        m_composer->endKeep(m_rowKeep);
    m_rowKeep = -1;
}

int ReportGenerator::pagesFinished() const
{
    if (!m_composer)
        return 0;
    // The current page is still open while building, so it is not counted: page 3 in progress
    // gives 2. After finish() the last page counts too.
    return m_finished ? m_composer->pageNumber() : m_composer->pageNumber() - 1;
}

QVariant ReportGenerator::value(const QString &pipeline, const QString &field) const
{
    // Before start() there is no compiled report, so every lookup throws; unknown pipelines and
    // unknown fields are reported separately.
    const Pipeline *p = m_compiled ? m_compiled->pipeline(pipeline) : nullptr;
    if (!p) {
        throw Error(QCoreApplication::translate("korva::ReportGenerator",
                                                "O pipeline \"%1\" não está em uso no relatório.")
                        .arg(pipeline));
    }
    const int column = p->fieldIndex(field);
    if (column < 0) {
        throw Error(QCoreApplication::translate("korva::ReportGenerator",
                                                "O campo \"%1\" não existe no pipeline \"%2\".")
                        .arg(field, pipeline));
    }
    return p->value(column);
}

void ReportGenerator::fire(const QString &event)
{
    // Empty event names and names without a handler are ignored.
    if (event.isEmpty())
        return;
    if (const ReportHandler *handler = m_report.handler(event))
        (*handler)(*this);
}

void ReportGenerator::openGroup(int level)
{
    CompiledGroup &group = m_compiled->groups()[std::size_t(level)];
    m_sums.resetGroup(level);
    // The page breaks only when the page already has content, so a group starting at the top of a
    // fresh page does not leave a blank page.
    if (group.group->newPage && m_composer->hasContent())
        m_composer->breakPage();
    // A header never ends a page alone: it goes with the group's first line.
    if (group.group->keepTogether)
        m_composer->beginKeep(level);
    else if (group.header && m_rowKeep < 0 && m_composer->beginKeep(level))
        m_rowKeep = level;
    // The header prints inside any keep begun just above. With keepTogether that is the group's
    // own keep, ended in closeGroup; otherwise it is a row keep recorded in m_rowKeep, which
    // step() ends after the first line or after the footers.
    printBand(group.header.get(), m_left);
    // The group is marked open only after its header is placed, so a page started while placing
    // the header does not reprint that same header.
    m_groupOpen[std::size_t(level)] = true;
}

void ReportGenerator::closeGroup(int level)
{
    CompiledGroup &group = m_compiled->groups()[std::size_t(level)];
    // The footer prints while the group is still marked open, so a page break inside it can still
    // reprint the group's header.
    printBand(group.footer.get(), m_left);
    m_groupOpen[std::size_t(level)] = false;
    // A keepTogether keep ends only after the footer, so the whole group, footer included, is kept
    // together.
    if (group.group->keepTogether)
        m_composer->endKeep(level);
}

void ReportGenerator::finish()
{
    // The summary prints before the row keep ends, so the last line and its footers stay with the
    // summary.
    printBand(m_compiled->summary(), m_left);
    endRowKeep();
    m_composer->finishLastPage();
    m_finished = true;
}

void ReportGenerator::printBand(CompiledBand *band, float xOrigin)
{
    if (!band)
        return;
    const Band &b = *band->band;
    // beforePrint fires before visibility is read, so a handler can hide or show the band for this
    // print; a hidden band fires no afterPrint.
    fire(b.beforePrint);
    if (!b.visible)
        return;
    BandInstance instance = m_renderer->render(*band, xOrigin, m_options.layoutOnly);
    // The height is taken before the instance is moved into the composer.
    const float height = instance.height;
    m_composer->place(std::move(instance));
    if (band->hasSubReports) {
        // After placing, the composer's y is the band's bottom, so the top is bottom minus height:
        // a 30-unit band ending at y 120 runs from 90 to 120. Sub-reports are positioned against
        // these bounds on this page.
        const int page = m_composer->pageNumber();
        const float bottom = m_composer->y();
        const float top = bottom - height;
        for (CompiledComponent &cc : band->components) {
            if (cc.subReport && cc.component->visible)
                printSubReport(cc, top, bottom, page, xOrigin);
        }
    }
    fire(b.afterPrint);
}

void ReportGenerator::printSubReport(CompiledComponent &cc, float bandTop, float bandBottom,
                                     int bandPage, float xOrigin)
{
    const Component &c = *cc.component;
    CompiledSubReport &sub = *cc.subReport;
    Pipeline *p = sub.pipeline;
    // Opening the pipeline makes it report whether it has rows, which decides whether anything
    // prints.
    p->open();
    // An empty sub-report without printWhenEmpty prints nothing at all, not even its title or
    // summary.
    if (!p->hasNext() && !c.subReport->printWhenEmpty)
        return;
    // The sub-report is moved to its component's top only while still on the band's page; if an
    // earlier sub-report ran onto a later page, this one continues where the composer stands.
    if (m_composer->pageNumber() == bandPage)
        m_composer->moveTo(bandTop + float(c.top * m_scale));
    // Sub-report bands are offset by the component's left edge from the holding band's origin.
    const float x = xOrigin + float(c.left * m_scale);
    if (p->hasNext())
        p->advance();
    printBand(sub.title.get(), x);
    // With no rows there is no current row, so only the title and summary print.
    if (p->hasCurrent()) {
        for (;;) {
            m_sums.accumulate(p);
            printBand(sub.detail.get(), x);
            if (!p->hasNext())
                break;
            p->advance();
        }
    }
    printBand(sub.summary.get(), x);
    // The band ends below its own content even when the sub-report is short.
    if (m_composer->pageNumber() == bandPage && m_composer->y() < bandBottom)
        m_composer->moveTo(bandBottom);
}

void ReportGenerator::pageStarted(int keepLevel)
{
    // The page header prints first, then the headers of open groups that ask to be reprinted,
    // outermost first.
    printDecoration(m_compiled->pageHeader());
    auto &groups = m_compiled->groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Groups at or inside the kept level are skipped; a row keep uses the level past the
        // groups', so it skips none, and a negative level reprints every open group.
        if (keepLevel >= 0 && int(g) >= keepLevel)
            break;
        if (m_groupOpen[g] && groups[g].group->reprintHeader) {
            // The flag is true only while a header is being reprinted, so handlers can tell a
            // reprint from the group's own header; the scope guard clears it even if a handler
            // throws.
            m_reprintingHeader = true;
            const auto done = qScopeGuard([this] { m_reprintingHeader = false; });
            printDecoration(groups[g].header.get());
        }
    }
}

void ReportGenerator::printDecoration(CompiledBand *band)
{
    printFixedBand(band, &PageComposer::placeDecoration);
}

void ReportGenerator::pageEnding()
{
    printFixedBand(m_compiled->pageFooter(), &PageComposer::placeFooter);
}

void ReportGenerator::printFixedBand(CompiledBand *band,
                                     void (PageComposer::*place)(BandInstance &&))
{
    // Page headers and footers follow printBand's event order, but they always sit at the left
    // margin, print no sub-reports and are placed with the given composer function rather than
    // place().
    if (!band)
        return;
    const Band &b = *band->band;
    fire(b.beforePrint);
    if (!b.visible)
        return;
    (m_composer.get()->*place)(m_renderer->render(*band, m_left, m_options.layoutOnly));
    fire(b.afterPrint);
}

} // namespace korva
