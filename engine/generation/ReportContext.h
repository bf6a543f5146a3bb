#pragma once

#include <QString>
#include <QVariant>

namespace korva {

class Report;
struct Band;
struct Component;
struct GroupLayout;

// What an event handler sees while a report runs: the report (whose bands
// and components it may change: texts, visibility, heights), the current row
// of each pipeline and the page being built.
class ReportContext
{
public:
    virtual ~ReportContext() = default;

    virtual Report &report() = 0;
    // The value of a field in the row a pipeline is printing now.
    virtual QVariant value(const QString &pipeline, const QString &field) const = 0;
    virtual int pageNumber() const = 0;
    // True during the layout-only pass that counts the pages of a report
    // printing "page X of Y" before the pages are drawn. Handlers run in both
    // passes and must give the same layout in each.
    virtual bool isCountingPass() const = 0;
    // True while a group header is printed again at the top of a page its
    // group continues on (reprintHeader), so its handler can mark the page
    // as a continuation; false when the header opens its group.
    virtual bool isHeaderReprint() const = 0;

    Component &component(const QString &name);
    Band &band(const QString &name);
    GroupLayout &group(const QString &name);
};

} // namespace korva
