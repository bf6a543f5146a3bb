/*
 * Compiles a report layout into bands bound to data pipelines. While doing so, it checks that
 * every named event handler, pipeline, field source, sum reset group and sub-report placement
 * exists or is allowed, and throws a translated Error otherwise. Pipelines are made on first use
 * per name and owned here, so every component naming the same pipeline shares one. Field and sum
 * components keep a FieldRef that resolves its column lazily. Each sum is registered with the
 * SumRegistry through a pointer to that FieldRef.
 */
#include "engine/generation/CompiledReport.h"

#include "core/Errors.h"
#include "engine/generation/Report.h"
#include "engine/generation/SumRegistry.h"
#include "engine/page/FontTable.h"

#include <QCoreApplication>

namespace korva {

namespace {

// What a text has when neither the component, its band nor the report says.
FontSpec defaultFont()
{
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.size = 10;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.color = QColor(Qt::black);
    return f;
}

// These are the kinds given an interned text style.
bool isText(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label:
    case ComponentKind::Field:
    case ComponentKind::Memo:
    case ComponentKind::Sum:
    case ComponentKind::SystemVariable:
        return true;
    default:
        return false;
    }
}

} // namespace

// The column index is looked up again whenever the pipeline's openCount differs from the cached
// one, so a reopened pipeline is re-resolved. A missing field is therefore reported on the first
// read, not at compile time. Without a pipeline the result is a null QVariant.
QVariant FieldRef::value()
{
    if (!pipeline)
        return {};
    if (openCount != pipeline->openCount()) {
        index = pipeline->fieldIndex(field);
        openCount = pipeline->openCount();
        if (index < 0) {
            throw Error(CompiledReport::tr(
                            "O campo \"%1\" não existe no pipeline \"%2\" (componente \"%3\").")
                            .arg(field, pipeline->name(), owner));
        }
    }
    return pipeline->value(index);
}

CompiledReport::CompiledReport(Report &report, FontTable &fonts, SumRegistry &sums)
    : m_report(report), m_fonts(fonts), m_sums(sums)
{
    ReportLayout &layout = report.layout();
    // The master pipeline exists only when the layout names one. afterScroll handlers are checked
    // only for pipelines that have a cursor bound.
    requireHandler(layout.beforePrint);
    if (!layout.dataPipeline.isEmpty())
        m_master = requirePipeline(layout.dataPipeline);
    for (const PipelineDeclaration &p : layout.pipelines) {
        if (!p.afterScroll.isEmpty() && report.cursor(p.name)) {
            requireHandler(p.afterScroll);
        }
    }

    // An absent band compiles to nullptr. Page header and footer pass false, so sub-reports there
    // throw.
    auto bandOf = [&](BandKind kind, bool allowSubReports) -> std::unique_ptr<CompiledBand> {
        Band *b = layout.findBand(kind);
        return b ? compileBand(b, m_master, allowSubReports) : nullptr;
    };
    m_pageHeader = bandOf(BandKind::PageHeader, false);
    m_pageFooter = bandOf(BandKind::PageFooter, false);
    m_title = bandOf(BandKind::Title, true);
    m_detail = bandOf(BandKind::Detail, true);
    m_summary = bandOf(BandKind::Summary, true);
    // Every group's header and footer is compiled, each against the master pipeline.
    for (GroupLayout &g : layout.groups) {
        CompiledGroup cg;
        cg.group = &g;
        cg.header = compileBand(&g.header, m_master, true);
        cg.footer = compileBand(&g.footer, m_master, true);
        m_groups.push_back(std::move(cg));
    }
}

Pipeline *CompiledReport::pipeline(const QString &name) const
{
    for (const auto &p : m_pipelines) {
        if (p->name() == name)
            return p.get();
    }
    return nullptr;
}

// An existing pipeline is reused before any checks run. For a new one, an undeclared name and a
// declared one without data give different errors. The unique_ptr keeps each Pipeline's address
// fixed as the vector grows.
Pipeline *CompiledReport::requirePipeline(const QString &name)
{
    if (Pipeline *p = pipeline(name))
        return p;
    if (!m_report.layout().findPipeline(name))
        throw Error(tr("O pipeline \"%1\" não foi declarado no relatório.").arg(name));
    DataCursor *cursor = m_report.cursor(name);
    if (!cursor)
        throw Error(tr("O pipeline \"%1\" não tem dados ligados.").arg(name));
    m_pipelines.push_back(std::make_unique<Pipeline>(name, cursor));
    return m_pipelines.back().get();
}

void CompiledReport::requireHandler(const QString &event)
{
    if (!event.isEmpty() && !m_report.handler(event))
        throw Error(tr("O evento \"%1\" não tem tratador.").arg(event));
}

std::unique_ptr<CompiledBand> CompiledReport::compileBand(Band *band, Pipeline *context,
                                                          bool allowSubReports)
{
    auto cb = std::make_unique<CompiledBand>();
    cb->band = band;
    requireHandler(band->beforePrint);
    requireHandler(band->afterPrint);
    // The font is layered component, band, report, then defaultFont, so the default supplies
    // whatever none of the others gives. This is what the later dereferences of the style fields
    // rely on.
    const FontSpec bandFont = band->font.over(m_report.layout().font).over(defaultFont());
    // Sums keep pointers into this vector: it must not move once filled.
    cb->components.reserve(band->components.size());
    for (Component &c : band->components) {
        CompiledComponent &cc = cb->components.emplace_back();
        cc.component = &c;
        if (isText(c.kind)) {
            const FontSpec f = c.font.over(bandFont);
            TextStyle style;
            style.family = *f.family;
            style.pointSize = float(*f.size);
            style.bold = *f.bold;
            style.italic = *f.italic;
            style.underline = *f.underline;
            style.color = f.color->rgba();
            cc.style = m_fonts.intern(style);
        }
        cc.format = DisplayFormat(c.format);
        // Fields, sums and memos that name a field read data. They use the component's own
        // pipeline if it names one, else the band's context, and with neither they throw.
        const bool bound = c.kind == ComponentKind::Field || c.kind == ComponentKind::Sum ||
                           (c.kind == ComponentKind::Memo && !c.field.isEmpty());
        if (bound) {
            Pipeline *p = c.pipeline.isEmpty() ? context : requirePipeline(c.pipeline);
            if (!p) {
                throw Error(tr("O componente \"%1\" lê o campo \"%2\", mas o relatório não tem "
                               "pipeline de dados.")
                                .arg(c.name, c.field));
            }
            cc.source.pipeline = p;
            cc.source.field = c.field;
            cc.source.owner = c.name;
        }
        if (c.kind == ComponentKind::Sum) {
            // A group index of -1 means no reset group is named. If several groups share the name,
            // the loop leaves the last match.
            int group = -1;
            if (!c.resetGroup.isEmpty()) {
                const auto &groups = m_report.layout().groups;
                for (std::size_t g = 0; g < groups.size(); ++g) {
                    if (groups[g].name == c.resetGroup)
                        group = int(g);
                }
                if (group < 0) {
                    throw Error(tr("A soma \"%1\" reinicia no grupo \"%2\", que não existe.")
                                    .arg(c.name, c.resetGroup));
                }
            }
            // The registry receives the address of cc.source inside the components vector, which
            // is why that vector is reserved before filling.
            cc.sum = m_sums.add(&cc.source, group);
        }
        // Sub-report bands are compiled against the sub-report's pipeline and cannot hold
        // sub-reports themselves. A Title or Detail band fills its own slot, any other kind
        // becomes the summary, and a later band of the same slot replaces an earlier one.
        if (c.kind == ComponentKind::SubReport && c.subReport) {
            if (!allowSubReports) {
                throw Error(tr("O sub-relatório \"%1\" não pode ficar no cabeçalho ou no rodapé "
                               "da página.")
                                .arg(c.name));
            }
            auto sub = std::make_unique<CompiledSubReport>();
            sub->pipeline = requirePipeline(c.subReport->pipeline);
            for (Band &b : c.subReport->bands) {
                auto compiled = compileBand(&b, sub->pipeline, false);
                if (b.kind == BandKind::Title)
                    sub->title = std::move(compiled);
                else if (b.kind == BandKind::Detail)
                    sub->detail = std::move(compiled);
                else
                    sub->summary = std::move(compiled);
            }
            cc.subReport = std::move(sub);
            cb->hasSubReports = true;
        }
    }
    return cb;
}

// Gives one master column per group, in group order, and throws for a break field the master
// pipeline lacks.
std::vector<int> CompiledReport::groupKeyColumns() const
{
    std::vector<int> columns;
    for (const CompiledGroup &g : m_groups) {
        const int column = m_master->fieldIndex(g.group->breakField);
        if (column < 0) {
            throw Error(tr("O grupo \"%1\" quebra pelo campo \"%2\", que não existe no pipeline "
                           "\"%3\".")
                            .arg(g.group->name, g.group->breakField, m_master->name()));
        }
        columns.push_back(column);
    }
    return columns;
}

// Searches title, page header, detail, summary and page footer, then each group's header and
// footer. The first name match wins, absent bands are skipped, and bands inside sub-reports are
// not searched.
CompiledComponent *CompiledReport::findComponent(const QString &name)
{
    std::vector<CompiledBand *> bands = {m_title.get(), m_pageHeader.get(), m_detail.get(),
                                         m_summary.get(), m_pageFooter.get()};
    for (CompiledGroup &g : m_groups) {
        bands.push_back(g.header.get());
        bands.push_back(g.footer.get());
    }
    for (CompiledBand *band : bands) {
        if (!band)
            continue;
        for (CompiledComponent &cc : band->components) {
            if (cc.component->name == name)
                return &cc;
        }
    }
    return nullptr;
}

} // namespace korva
