#pragma once

#include "engine/format/DisplayFormat.h"
#include "engine/generation/ReportContext.h"
#include "engine/layout/ReportLayout.h"
#include "engine/page/Page.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>

#include <functional>

namespace korva {

class DataCursor;

using ReportHandler = std::function<void(ReportContext &)>;

// A report as its owning form holds it: the layout (loaded from its file
// under layouts/), the cursors behind its pipelines and the handlers bound
// to the event names the layout gives. The form changes the layout through
// band(), component() and group() before a run and from its handlers during
// one; the changes stay, as they would on a designed report, until changed
// again.
class Report
{
    Q_DECLARE_TR_FUNCTIONS(korva::Report)

public:
    explicit Report(ReportLayout layout = {});
    static Report fromFile(const QString &path); // throws LayoutError

    ReportLayout &layout() { return m_layout; }
    const ReportLayout &layout() const { return m_layout; }

    // By name; a name the layout does not have raises korva::Error.
    Band &band(const QString &name);
    Component &component(const QString &name);
    GroupLayout &group(const QString &name);

    // The cursor behind a declared pipeline; not owned, must outlive runs.
    void setCursor(const QString &pipeline, DataCursor *cursor);
    DataCursor *cursor(const QString &pipeline) const { return m_cursors.value(pipeline); }

    // Binds a handler to an event name used in the layout (report and band
    // beforePrint/afterPrint, pipeline afterScroll). Every name the layout
    // uses must be bound before a run.
    void on(const QString &event, ReportHandler handler);
    const ReportHandler *handler(const QString &event) const;

    // The print date and time the report shows; when not set, the clock at
    // the start of each run.
    void setPrintDateTime(const QDateTime &when) { m_printDateTime = when; }
    QDateTime printDateTime() const { return m_printDateTime; }

    void setFormatSymbols(const FormatSymbols &symbols) { m_symbols = symbols; }
    const FormatSymbols &formatSymbols() const { return m_symbols; }

    // What the documents of this report say about themselves; a text set
    // here wins over the layout's title, subject and author.
    DocumentInfo &documentInfo() { return m_info; }
    const DocumentInfo &documentInfo() const { return m_info; }

    // True when some text shows the page count, so a drawing device needs a
    // counting pass first.
    bool printsPageCount() const;

private:
    ReportLayout m_layout;
    QHash<QString, DataCursor *> m_cursors;
    QHash<QString, ReportHandler> m_handlers;
    QDateTime m_printDateTime;
    DocumentInfo m_info;
    FormatSymbols m_symbols = FormatSymbols::module();
};

} // namespace korva
