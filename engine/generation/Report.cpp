/*
 * Looks up bands, components and groups of the layout by name, throwing korva::Error with the
 * report's name when one is absent; stores cursors and event handlers by name; and scans the
 * layout for texts showing the page count. ReportContext's lookups go through the same Report
 * methods, so handlers get the same errors.
 */
#include "engine/generation/Report.h"

#include "core/Errors.h"
#include "engine/layout/LayoutReader.h"

#include <QCoreApplication>

namespace korva {

Component &ReportContext::component(const QString &name)
{
    return report().component(name);
}

Band &ReportContext::band(const QString &name)
{
    return report().band(name);
}

GroupLayout &ReportContext::group(const QString &name)
{
    return report().group(name);
}

Report::Report(ReportLayout layout) : m_layout(std::move(layout)) {}

Report Report::fromFile(const QString &path)
{
    return Report(LayoutReader::readFile(path));
}

Band &Report::band(const QString &name)
{
    if (Band *b = m_layout.findBand(name))
        return *b;
    throw Error(tr("O relatório \"%1\" não tem a banda \"%2\".").arg(m_layout.name, name));
}

Component &Report::component(const QString &name)
{
    if (Component *c = m_layout.findComponent(name))
        return *c;
    throw Error(tr("O relatório \"%1\" não tem o componente \"%2\".").arg(m_layout.name, name));
}

GroupLayout &Report::group(const QString &name)
{
    if (GroupLayout *g = m_layout.findGroup(name))
        return *g;
    throw Error(tr("O relatório \"%1\" não tem o grupo \"%2\".").arg(m_layout.name, name));
}

void Report::setCursor(const QString &pipeline, DataCursor *cursor)
{
    // A later cursor for the same pipeline name replaces the earlier one.
    m_cursors.insert(pipeline, cursor);
}

void Report::on(const QString &event, ReportHandler handler)
{
    // A second handler for the same event replaces the first.
    m_handlers[event] = std::move(handler);
}

const ReportHandler *Report::handler(const QString &event) const
{
    const auto it = m_handlers.constFind(event);
    // The pointer refers into the hash and stays valid only until m_handlers changes.
    return it == m_handlers.constEnd() ? nullptr : &*it;
}

bool Report::printsPageCount() const
{
    bool found = false;
    // The scan does not stop at the first match; any one PageCount or PageSetDescription variable
    // in any band makes the result true.
    m_layout.forEachBand([&found](const Band &band) {
        for (const Component &c : band.components) {
            if (c.kind == ComponentKind::SystemVariable &&
                (c.variable == SystemVariableKind::PageCount ||
                 c.variable == SystemVariableKind::PageSetDescription))
                found = true;
        }
    });
    return found;
}

} // namespace korva
