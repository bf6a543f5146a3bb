/*
 * Implements the lookups and helpers over the plain-data report layout: font inheritance by
 * filling unset attributes from a parent, field-by-field equality that follows sub-reports by
 * content, name lookups that walk report, group and sub-report bands through forEachBand, the
 * paper size in layout units, and brace-name substitution for document-information texts. Lookups
 * return pointers into the layout's vectors, so they stay valid only while those vectors are not
 * resized. The const overloads call the non-const ones through const_cast, which only read.
 */
#include "engine/layout/ReportLayout.h"

#include <QRegularExpression>

namespace korva {

FontSpec FontSpec::over(const FontSpec &parent) const
{
    // Attributes set here win and only unset ones take the parent's value: a band font with just
    // bold=true over a report font Arial 9pt gives Arial 9pt bold. The tests check presence, not
    // value, so an explicit false stays false.
    FontSpec out = *this;
    if (!out.family)
        out.family = parent.family;
    if (!out.size)
        out.size = parent.size;
    if (!out.bold)
        out.bold = parent.bold;
    if (!out.italic)
        out.italic = parent.italic;
    if (!out.underline)
        out.underline = parent.underline;
    if (!out.color)
        out.color = parent.color;
    return out;
}

bool Component::operator==(const Component &o) const
{
    // Sub-reports are compared by content, not by shared_ptr identity, so separately allocated
    // copies compare equal; a component with a sub-report never equals one without.
    const bool subEqual =
        (!subReport && !o.subReport) ||
        (subReport && o.subReport && subReport->pipeline == o.subReport->pipeline &&
         subReport->printWhenEmpty == o.subReport->printWhenEmpty &&
         subReport->bands == o.subReport->bands);
    // Every member is listed by hand: a member added to Component must be added here too, or
    // equality ignores it.
    return subEqual && kind == o.kind && name == o.name && left == o.left && top == o.top &&
           width == o.width && height == o.height && visible == o.visible && tag == o.tag &&
           font == o.font && align == o.align && background == o.background && border == o.border &&
           text == o.text && pipeline == o.pipeline && field == o.field && format == o.format &&
           resetGroup == o.resetGroup && variable == o.variable && weight == o.weight &&
           color == o.color && linePosition == o.linePosition && shape == o.shape &&
           fill == o.fill && checked == o.checked && image == o.image && imageFile == o.imageFile &&
           stretch == o.stretch;
}

bool ReportLayout::operator==(const ReportLayout &o) const
{
    return name == o.name && documentName == o.documentName && title == o.title &&
           subject == o.subject && author == o.author && units == o.units && page == o.page &&
           font == o.font && dataPipeline == o.dataPipeline && beforePrint == o.beforePrint &&
           pipelines == o.pipelines && bands == o.bands && groups == o.groups;
}

Band *ReportLayout::findBand(BandKind kind)
{
    // Only the report's own bands are searched, and the first of the kind wins; group headers and
    // footers and sub-report bands are not found here.
    for (Band &b : bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

const Band *ReportLayout::findBand(BandKind kind) const
{
    return const_cast<ReportLayout *>(this)->findBand(kind);
}

Band *ReportLayout::findBand(const QString &bandName)
{
    Band *found = nullptr;
    // Bands come in forEachBand order (report bands, each followed depth-first by its sub-report
    // bands, then each group's header and footer); later matches are skipped once one is found,
    // and an empty name never matches.
    forEachBand([&](Band &b) {
        if (!found && !b.name.isEmpty() && b.name == bandName)
            found = &b;
    });
    return found;
}

Component *ReportLayout::findComponent(const QString &componentName)
{
    Component *found = nullptr;
    forEachBand([&](Band &b) {
        for (Component &c : b.components) {
            // The first component with the name wins; an empty name matches the first unnamed
            // component.
            if (!found && c.name == componentName)
                found = &c;
        }
    });
    return found;
}

GroupLayout *ReportLayout::findGroup(const QString &groupName)
{
    for (GroupLayout &g : groups) {
        if (g.name == groupName)
            return &g;
    }
    return nullptr;
}

const PipelineDeclaration *ReportLayout::findPipeline(const QString &pipelineName) const
{
    for (const PipelineDeclaration &p : pipelines) {
        if (p.name == pipelineName)
            return &p;
    }
    return nullptr;
}

QSizeF ReportLayout::paperSize() const
{
    QSizeF size;
    // A custom size is already in layout units and is taken as is.
    if (page.paper == QPageSize::Custom) {
        size = page.customSize;
    } else {
        // From the paper's own definition, so A4 stays exactly 210 x 297 mm.
        const QPageSize paper(page.paper);
        const QSizeF defined = paper.definitionSize();
        double mmPerUnit = 1.0;
        // Millimetre definitions keep the factor 1.
        switch (paper.definitionUnits()) {
        case QPageSize::Inch:
            mmPerUnit = 25.4;
            break;
        case QPageSize::Point:
            mmPerUnit = 25.4 / 72.0;
            break;
        default:
            break;
        }
        // For example, A4 is defined as 210 x 297 mm and becomes about 8.27 x 11.69 in an Inches
        // layout; Letter is defined as 8.5 x 11 inches and becomes 215.9 x 279.4 in a Millimetres
        // layout.
        const double toLayout = units == LayoutUnits::Inches ? mmPerUnit / 25.4 : mmPerUnit;
        size = defined * toLayout;
    }
    // Swaps only a portrait-shaped size, so a custom size that is already wider than tall stays as
    // given.
    if (page.landscape && size.width() < size.height())
        size.transpose();
    return size;
}

namespace {
const QRegularExpression &bracedName()
{
    // Compiled once on first use. Matches a name that starts with a letter or underscore inside
    // single braces: "{ppDBDescEmpresa}" captures ppDBDescEmpresa, while "{1x}" and "{a b}" match
    // nothing.
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    return re;
}
} // namespace

QStringList componentsNamedIn(const QString &text)
{
    QStringList names;
    // Names come in text order, and a name that appears twice is listed twice.
    for (const QRegularExpressionMatch &m : bracedName().globalMatch(text))
        names << m.captured(1);
    return names;
}

QString withComponentTexts(const QString &text,
                           const std::function<QString(const QString &name)> &textOf)
{
    QString out;
    qsizetype from = 0;
    // Copies the text between matches and puts textOf's result in place of each match, one call
    // per occurrence: "{A}, {B}" with A giving "X" and B giving "Y" becomes "X, Y". Text without
    // braced names comes back unchanged.
    for (const QRegularExpressionMatch &m : bracedName().globalMatch(text)) {
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += textOf(m.captured(1));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace korva
