#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korva {

// A report layout as plain data: what the layout file says, and what the
// owning form changes by code before or during a run (texts, visibility,
// heights, group options, pictures). Lengths are in the layout's units
// (millimetres or inches); font sizes and line weights are in points.

enum class LayoutUnits { Millimetres, Inches };

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

enum class ComponentKind {
    Label,          // fixed text (settable by code)
    Field,          // a pipeline field with a display format
    Memo,           // multi-line text, wraps at words, keeps empty lines, stretches
    Sum,            // sum of a field over a group or the whole report
    SystemVariable, // print date/time, page number, "page X of Y"
    Line,           // a rule
    Shape,          // rectangle, rounded rectangle, ellipse or check box
    Image,          // a picture, e.g. the company logo
    SubReport       // bands over a second pipeline, printed inside this band
};

enum class HAlign { Left, Center, Right };

enum class SystemVariableKind {
    PrintDateTime,
    PrintDate,
    PageNumber,
    PageCount,
    PageSetDescription
};

enum class LinePosition { Top, Bottom, Left, Right };

enum class ShapeKind { Rectangle, RoundedRectangle, Ellipse, CheckBox };

// Font attributes; unset ones are inherited from the band, then the report.
struct FontSpec
{
    std::optional<QString> family;
    std::optional<double> size; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QColor> color;

    bool isEmpty() const { return !family && !size && !bold && !italic && !underline && !color; }
    // These font settings, with the unset ones taken from `parent`.
    FontSpec over(const FontSpec &parent) const;
    bool operator==(const FontSpec &) const = default;
};

struct Band;

struct SubReportLayout
{
    QString pipeline;
    bool printWhenEmpty = false;
    std::vector<Band> bands; // Title, Detail, Summary
};

struct Component
{
    ComponentKind kind = ComponentKind::Label;
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int tag = 0; // free for the owning form's code
    FontSpec font;
    HAlign align = HAlign::Left;
    QColor background; // invalid: transparent
    double border = 0; // frame weight in points, 0: none

    QString text;     // Label and Memo text
    QString pipeline; // Field, Memo, Sum
    QString field;
    QString format;     // display format of Field, Sum, SystemVariable
    QString resetGroup; // Sum: the group whose break resets it; empty: the whole report
    SystemVariableKind variable = SystemVariableKind::PageNumber;

    double weight = 0.75; // Line and Shape outline, points
    QColor color = Qt::black;
    LinePosition linePosition = LinePosition::Top;
    ShapeKind shape = ShapeKind::Rectangle;
    QColor fill; // Shape fill; invalid: none
    bool checked = false;

    QImage image;      // Image; set by code or loaded from imageFile
    QString imageFile; // relative to the layout file
    bool stretch = true;

    std::shared_ptr<SubReportLayout> subReport;

    bool operator==(const Component &other) const;
};

struct Band
{
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 0;
    bool dynamic = false; // grows to fit its content, also from a height of 0
    bool visible = true;
    FontSpec font;
    QString beforePrint; // event names bound to the owner's handlers
    QString afterPrint;
    std::vector<Component> components;

    bool isEmpty() const { return components.empty() && height == 0 && !dynamic; }
    bool operator==(const Band &) const = default;
};

struct GroupLayout
{
    QString name;
    QString breakField; // a field of the report's data pipeline
    bool newPage = false;
    bool keepTogether = false;
    bool reprintHeader = false; // header printed again on each page the group continues on
    Band header;
    Band footer;

    bool operator==(const GroupLayout &) const = default;
};

struct PipelineDeclaration
{
    QString name;
    QString afterScroll; // event raised when the pipeline moves to another row
    bool operator==(const PipelineDeclaration &) const = default;
};

struct PageSetup
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QSizeF customSize; // in layout units, when paper is QPageSize::Custom
    bool landscape = false;
    QMarginsF margins; // in layout units
    bool operator==(const PageSetup &) const = default;
};

struct ReportLayout
{
    QString name;
    QString documentName = QStringLiteral("Report"); // the print job's name
    // What a PDF file says about itself. Subject and author may name
    // components in braces ("{ppDBDescEmpresa}, {ppDBDescPeriodo}"), which
    // give their text as the first page shows it.
    QString title;
    QString subject;
    QString author;
    LayoutUnits units = LayoutUnits::Millimetres;
    PageSetup page;
    FontSpec font;
    QString dataPipeline;
    QString beforePrint;
    std::vector<PipelineDeclaration> pipelines;
    std::vector<Band> bands; // Title, PageHeader, Detail, Summary, PageFooter (at most one each)
    std::vector<GroupLayout> groups; // outermost first
    QString sourceFile;              // where it was read from, for messages and relative files

    Band *findBand(BandKind kind);
    const Band *findBand(BandKind kind) const;
    // By name, anywhere (groups and sub-reports included); nullptr when missing.
    Band *findBand(const QString &name);
    Component *findComponent(const QString &name);
    GroupLayout *findGroup(const QString &name);
    const Band *findBand(const QString &name) const
    {
        return const_cast<ReportLayout *>(this)->findBand(name);
    }
    const Component *findComponent(const QString &name) const
    {
        return const_cast<ReportLayout *>(this)->findComponent(name);
    }
    const GroupLayout *findGroup(const QString &name) const
    {
        return const_cast<ReportLayout *>(this)->findGroup(name);
    }
    const PipelineDeclaration *findPipeline(const QString &name) const;

    // Calls f(band) for every band: report bands, group bands, sub-report bands.
    template <typename F> void forEachBand(F &&f);
    template <typename F> void forEachBand(F &&f) const;

    // Paper size in layout units, orientation applied.
    QSizeF paperSize() const;
    bool operator==(const ReportLayout &other) const;
};

// The component names a document-information text refers to in braces.
QStringList componentsNamedIn(const QString &text);
// The text with each "{name}" replaced by textOf(name).
QString withComponentTexts(const QString &text,
                           const std::function<QString(const QString &name)> &textOf);

namespace detail {
template <typename B, typename F> void visitBand(B &band, F &f)
{
    f(band);
    for (auto &c : band.components) {
        if (c.subReport) {
            for (auto &sub : c.subReport->bands)
                visitBand(sub, f);
        }
    }
}
} // namespace detail

template <typename F> void ReportLayout::forEachBand(F &&f)
{
    for (Band &b : bands)
        detail::visitBand(b, f);
    for (GroupLayout &g : groups) {
        detail::visitBand(g.header, f);
        detail::visitBand(g.footer, f);
    }
}

template <typename F> void ReportLayout::forEachBand(F &&f) const
{
    for (const Band &b : bands)
        detail::visitBand(b, f);
    for (const GroupLayout &g : groups) {
        detail::visitBand(g.header, f);
        detail::visitBand(g.footer, f);
    }
}

} // namespace korva
