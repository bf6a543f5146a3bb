/*
 * Turns a ReportLayout into XML through a private Writer that wraps a QXmlStreamWriter over a byte
 * array. report() writes the root attributes, margins and pipeline declarations, then the bands
 * and groups in a fixed order, handing each band to band() and each component to component().
 * Small helpers leave out attributes that are empty, invalid or equal to a given default. write()
 * builds the bytes in memory, and writeFile() passes them to a QSaveFile so the target changes
 * only on a successful commit.
 */
#include "engine/layout/LayoutWriter.h"

#include "engine/layout/LayoutNames.h"

#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace korva {

using namespace Qt::StringLiterals;
namespace names = layoutnames;

namespace {

QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Opaque colours are written as #RRGGBB and any other alpha as #AARRGGBB, so translucency is kept.
QString colorName(const QColor &c)
{
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

class Writer
{
public:
    // Auto formatting puts each nested element on its own indented line.
    explicit Writer(QByteArray *out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    void report(const ReportLayout &layout);

private:
    void text(const QString &name, const QString &value)
    {
        if (!value.isEmpty())
            m_xml.writeAttribute(name, value);
    }
    // The comparison is exact, so a value only near the fallback is still written.
    void length(const QString &name, double value, double fallback = 0)
    {
        if (value != fallback)
            m_xml.writeAttribute(name, number(value));
    }
    void flag(const QString &name, bool value, bool fallback)
    {
        if (value != fallback)
            m_xml.writeAttribute(name, value ? u"true"_s : u"false"_s);
    }
    void color(const QString &name, const QColor &c)
    {
        if (c.isValid())
            m_xml.writeAttribute(name, colorName(c));
    }
    void font(const FontSpec &f);
    void band(const Band &b, const QString &element, bool writeKind);
    void component(const Component &c);

    QXmlStreamWriter m_xml;
};

// Each FontSpec member is optional, and only the ones that are set become attributes. A set false
// bold is still written as "false", which is not the same as leaving it out.
void Writer::font(const FontSpec &f)
{
    if (f.family)
        m_xml.writeAttribute(u"font"_s, *f.family);
    if (f.size)
        m_xml.writeAttribute(u"size"_s, number(*f.size));
    if (f.bold)
        m_xml.writeAttribute(u"bold"_s, *f.bold ? u"true"_s : u"false"_s);
    if (f.italic)
        m_xml.writeAttribute(u"italic"_s, *f.italic ? u"true"_s : u"false"_s);
    if (f.underline)
        m_xml.writeAttribute(u"underline"_s, *f.underline ? u"true"_s : u"false"_s);
    if (f.color)
        m_xml.writeAttribute(u"color"_s, colorName(*f.color));
}

void Writer::report(const ReportLayout &layout)
{
    m_xml.writeStartDocument();
    m_xml.writeStartElement(u"report"_s);
    text(u"name"_s, layout.name);
    // "Report" is treated as the default document name and is left out.
    if (layout.documentName != u"Report"_s)
        m_xml.writeAttribute(u"documentName"_s, layout.documentName);
    text(u"title"_s, layout.title);
    text(u"subject"_s, layout.subject);
    text(u"author"_s, layout.author);
    // Units, paper and orientation are always written, even when they hold their default values.
    m_xml.writeAttribute(u"units"_s, names::nameOf(names::units(), layout.units));
    m_xml.writeAttribute(u"paper"_s, names::nameOf(names::papers(), layout.page.paper));
    m_xml.writeAttribute(u"orientation"_s, layout.page.landscape ? u"landscape"_s : u"portrait"_s);
    // Width and height matter only for custom paper. For named paper sizes they are left out.
    if (layout.page.paper == QPageSize::Custom) {
        m_xml.writeAttribute(u"width"_s, number(layout.page.customSize.width()));
        m_xml.writeAttribute(u"height"_s, number(layout.page.customSize.height()));
    }
    text(u"pipeline"_s, layout.dataPipeline);
    text(u"beforePrint"_s, layout.beforePrint);
    font(layout.font);

    const QMarginsF &m = layout.page.margins;
    // isNull() holds when all four sides are zero. In that case there is no margins element, and
    // otherwise each zero side is still left out.
    if (!m.isNull()) {
        // Attributes written after writeEmptyElement belong to it until the next element starts.
        m_xml.writeEmptyElement(u"margins"_s);
        length(u"top"_s, m.top());
        length(u"bottom"_s, m.bottom());
        length(u"left"_s, m.left());
        length(u"right"_s, m.right());
    }
    for (const PipelineDeclaration &p : layout.pipelines) {
        m_xml.writeEmptyElement(u"pipeline"_s);
        m_xml.writeAttribute(u"name"_s, p.name);
        text(u"afterScroll"_s, p.afterScroll);
    }
    // Bands in printing order, groups where they nest: around the detail.
    auto writeBandOf = [&](BandKind kind) {
        // findBand returning null means the layout has no band of that kind, so nothing is
        // written.
        if (const Band *b = layout.findBand(kind))
            band(*b, u"band"_s, true);
    };
    writeBandOf(BandKind::Title);
    writeBandOf(BandKind::PageHeader);
    // Groups are written in list order between the page header and the detail band.
    for (const GroupLayout &g : layout.groups) {
        m_xml.writeStartElement(u"group"_s);
        m_xml.writeAttribute(u"name"_s, g.name);
        m_xml.writeAttribute(u"breakOn"_s, g.breakField);
        flag(u"newPage"_s, g.newPage, false);
        flag(u"keepTogether"_s, g.keepTogether, false);
        flag(u"reprintHeader"_s, g.reprintHeader, false);
        // A header is kept if it has content or a name. An empty, nameless header is dropped.
        if (!g.header.isEmpty() || !g.header.name.isEmpty())
            band(g.header, u"header"_s, false);
        if (!g.footer.isEmpty() || !g.footer.name.isEmpty())
            band(g.footer, u"footer"_s, false);
        m_xml.writeEndElement();
    }
    writeBandOf(BandKind::Detail);
    writeBandOf(BandKind::Summary);
    writeBandOf(BandKind::PageFooter);
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
}

void Writer::band(const Band &b, const QString &element, bool writeKind)
{
    // The choice between an empty element and an open one must come before any attribute, because
    // the components follow as child elements.
    if (b.components.empty())
        m_xml.writeEmptyElement(element);
    else
        m_xml.writeStartElement(element);
    // Only top-level and subreport bands carry a kind. For group headers and footers the element
    // name gives the role.
    if (writeKind)
        m_xml.writeAttribute(u"kind"_s, names::nameOf(names::bandKinds(), b.kind));
    text(u"name"_s, b.name);
    length(u"height"_s, b.height);
    flag(u"dynamic"_s, b.dynamic, false);
    flag(u"visible"_s, b.visible, true);
    text(u"beforePrint"_s, b.beforePrint);
    text(u"afterPrint"_s, b.afterPrint);
    font(b.font);
    for (const Component &c : b.components)
        component(c);
    // This closes the element only when it was opened with writeStartElement above.
    if (!b.components.empty())
        m_xml.writeEndElement();
}

void Writer::component(const Component &c)
{
    const QString element = names::nameOf(names::componentElements(), c.kind);
    // Only a subreport that has bands gets child elements. Every other component is an empty
    // element.
    const bool hasChildren =
        c.kind == ComponentKind::SubReport && c.subReport && !c.subReport->bands.empty();
    if (hasChildren)
        m_xml.writeStartElement(element);
    else
        m_xml.writeEmptyElement(element);
    // The name is always written, even when it is empty.
    m_xml.writeAttribute(u"name"_s, c.name);
    length(u"left"_s, c.left);
    length(u"top"_s, c.top);
    length(u"width"_s, c.width);
    length(u"height"_s, c.height);
    flag(u"visible"_s, c.visible, true);
    if (c.tag != 0)
        m_xml.writeAttribute(u"tag"_s, QString::number(c.tag));

    switch (c.kind) {
    case ComponentKind::Label:
    case ComponentKind::Field:
    case ComponentKind::Memo:
    case ComponentKind::Sum:
    case ComponentKind::SystemVariable:
        // System variables share the text attributes and also name their variable.
        if (c.kind == ComponentKind::SystemVariable) {
            m_xml.writeAttribute(u"variable"_s,
                                 names::nameOf(names::systemVariables(), c.variable));
        }
        text(u"text"_s, c.text);
        text(u"pipeline"_s, c.pipeline);
        text(u"field"_s, c.field);
        text(u"format"_s, c.format);
        text(u"reset"_s, c.resetGroup);
        font(c.font);
        if (c.align != HAlign::Left)
            m_xml.writeAttribute(u"align"_s, names::nameOf(names::alignments(), c.align));
        color(u"background"_s, c.background);
        length(u"border"_s, c.border);
        break;
    case ComponentKind::Line:
        if (c.linePosition != LinePosition::Top) {
            m_xml.writeAttribute(u"position"_s,
                                 names::nameOf(names::linePositions(), c.linePosition));
        }
        // 0.75 is the default weight, and black is left out as the default colour.
        length(u"weight"_s, c.weight, 0.75);
        if (c.color != QColor(Qt::black))
            color(u"color"_s, c.color);
        break;
    case ComponentKind::Shape:
        if (c.shape != ShapeKind::Rectangle)
            m_xml.writeAttribute(u"shape"_s, names::nameOf(names::shapes(), c.shape));
        length(u"weight"_s, c.weight, 0.75);
        if (c.color != QColor(Qt::black))
            color(u"color"_s, c.color);
        color(u"fill"_s, c.fill);
        flag(u"checked"_s, c.checked, false);
        break;
    case ComponentKind::Image:
        text(u"file"_s, c.imageFile);
        flag(u"stretch"_s, c.stretch, true);
        break;
    case ComponentKind::SubReport:
        // A subreport component with no subReport writes only the common attributes.
        if (c.subReport) {
            m_xml.writeAttribute(u"pipeline"_s, c.subReport->pipeline);
            flag(u"printWhenEmpty"_s, c.subReport->printWhenEmpty, false);
            for (const Band &b : c.subReport->bands)
                band(b, u"band"_s, true);
        }
        break;
    }
    if (hasChildren)
        m_xml.writeEndElement();
}

} // namespace

QByteArray LayoutWriter::write(const ReportLayout &layout)
{
    QByteArray out;
    // The temporary Writer writes straight into `out`, and report() finishes the document before
    // the bytes are returned.
    Writer(&out).report(layout);
    return out;
}

bool LayoutWriter::writeFile(const ReportLayout &layout, const QString &path, QString *error)
{
    QSaveFile file(path);
    // The checks short-circuit, so a failed open or write skips commit(). An uncommitted QSaveFile
    // leaves the existing target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(write(layout)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace korva
