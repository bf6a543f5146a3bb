#pragma once

#include "engine/data/Pipeline.h"
#include "engine/format/DisplayFormat.h"
#include "engine/layout/ReportLayout.h"

#include <QCoreApplication>
#include <QHash>

#include <cstdint>
#include <memory>
#include <vector>

namespace korva {

class FontTable;
class Report;
class SumRegistry;

// A field read from a pipeline's current row; the column position is looked
// up once per opening of the pipeline.
struct FieldRef
{
    Pipeline *pipeline = nullptr;
    QString field;
    QString owner; // component name, for the message when the field is missing
    int index = -1;
    int openCount = -1;

    QVariant value();
};

struct CompiledSubReport;

struct CompiledComponent
{
    Component *component = nullptr;
    std::uint16_t style = 0;
    FieldRef source;
    DisplayFormat format;
    int sum = -1;
    std::unique_ptr<CompiledSubReport> subReport;
};

struct CompiledBand
{
    Band *band = nullptr;
    std::vector<CompiledComponent> components;
    bool hasSubReports = false;
};

struct CompiledSubReport
{
    Pipeline *pipeline = nullptr;
    std::unique_ptr<CompiledBand> title;
    std::unique_ptr<CompiledBand> detail;
    std::unique_ptr<CompiledBand> summary;
};

struct CompiledGroup
{
    GroupLayout *group = nullptr;
    std::unique_ptr<CompiledBand> header;
    std::unique_ptr<CompiledBand> footer;
};

// A report made ready for one run: its pipelines, text styles, formats,
// sums and event handlers resolved, each band next to what it needs. Checks
// everything a run relies on and raises korva::Error otherwise: a pipeline
// without a cursor, an event name without a handler, a sum whose group is
// unknown, a sub-report where one cannot print.
class CompiledReport
{
    Q_DECLARE_TR_FUNCTIONS(korva::CompiledReport)

public:
    CompiledReport(Report &report, FontTable &fonts, SumRegistry &sums);

    Pipeline *master() const { return m_master; }
    Pipeline *pipeline(const QString &name) const;
    const std::vector<std::unique_ptr<Pipeline>> &pipelines() const { return m_pipelines; }

    CompiledBand *title() const { return m_title.get(); }
    CompiledBand *pageHeader() const { return m_pageHeader.get(); }
    CompiledBand *detail() const { return m_detail.get(); }
    CompiledBand *summary() const { return m_summary.get(); }
    CompiledBand *pageFooter() const { return m_pageFooter.get(); }
    std::vector<CompiledGroup> &groups() { return m_groups; }

    // A component of a report band or a group band by name (not inside a
    // sub-report); nullptr when there is none.
    CompiledComponent *findComponent(const QString &name);

    // Column of each group's break field in the master pipeline (after open).
    std::vector<int> groupKeyColumns() const;

private:
    std::unique_ptr<CompiledBand> compileBand(Band *band, Pipeline *context, bool allowSubReports);
    Pipeline *requirePipeline(const QString &name);
    void requireHandler(const QString &event);

    Report &m_report;
    FontTable &m_fonts;
    SumRegistry &m_sums;
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
    Pipeline *m_master = nullptr;
    std::unique_ptr<CompiledBand> m_title, m_pageHeader, m_detail, m_summary, m_pageFooter;
    std::vector<CompiledGroup> m_groups;
};

} // namespace korva
