/*
 * Reads a layout XML file into a ReportLayout and fails with a LayoutError that gives the 1-based
 * line and column of the first problem found. Parser walks the document element by element: from
 * the report to its margins, pipelines, bands and groups, from bands to components, and from
 * sub-reports to their bands, accepting only listed attributes on each. Band, component and group
 * names share one set and must be unique. References that may point forward in the file, to
 * pipelines and reset groups, are queued as checks that validate() runs after reading, once bands
 * are sorted into printing order.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/layout/LayoutError.h"
#include "engine/layout/LayoutNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace korva {

using namespace Qt::StringLiterals;
namespace names = layoutnames;

namespace {

// A place in the text, 1-based once set; both parts stay zero until then.
struct Position
{
    int line = 0;
    int column = 0;
};

// Attribute lists shared by several elements. readComponent gives a kind font, alignment,
// background and border only when its allowed list holds "font", which the text kinds get from
// kFontAttributes.
const QStringList kFontAttributes = {u"font"_s,   u"size"_s,      u"bold"_s,
                                     u"italic"_s, u"underline"_s, u"color"_s};
const QStringList kBoxAttributes = {u"name"_s,   u"left"_s,    u"top"_s, u"width"_s,
                                    u"height"_s, u"visible"_s, u"tag"_s};
const QStringList kTextAttributes = {u"align"_s, u"background"_s, u"border"_s};
const QStringList kBandAttributes = {u"name"_s,    u"height"_s,      u"dynamic"_s,
                                     u"visible"_s, u"beforePrint"_s, u"afterPrint"_s};

class Parser
{
    Q_DECLARE_TR_FUNCTIONS(korva::LayoutReader) // its messages are the reader's

public:
    // m_text is declared before m_xml, so the text exists before the reader is built over it, and
    // the reader's character offsets index into m_text.
    Parser(const QByteArray &xml, QString fileName, QString baseDirectory)
        : m_text(QString::fromUtf8(xml)), m_xml(m_text), m_file(std::move(fileName)),
          m_baseDir(std::move(baseDirectory))
    {
        // Each entry is the offset at which a line starts: "ab\ncd" gives {0, 3}.
        m_lineStarts.push_back(0);
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (m_text[i] == u'\n')
                m_lineStarts.push_back(i + 1);
        }
    }

    ReportLayout parse();

private:
    // fail() never returns, which lets helpers such as boolean() end on an error call without a
    // return value.
    [[noreturn]] void fail(const Position &at, const QString &description) const
    {
        throw LayoutError(m_file, at.line, at.column, description);
    }

    // Moves to the next start or end element, remembering where it begins.
    bool nextElement();
    void checkAttributes(const QStringList &allowed) const;
    QString attr(const QString &name) const { return m_xml.attributes().value(name).toString(); }
    bool has(const QString &name) const { return m_xml.attributes().hasAttribute(name); }
    QString required(const QString &name) const;
    double number(const QString &name, double fallback) const;
    double length(const QString &name, double fallback) const;
    bool boolean(const QString &name, bool fallback) const;
    int integer(const QString &name, int fallback) const;
    QColor color(const QString &name) const;
    template <typename E> E choice(const QString &name, names::Table<E> table, E fallback) const;
    FontSpec font() const;
    [[noreturn]] void invalidValue(const QString &name) const;

    void readReport(ReportLayout &layout);
    void readMargins(ReportLayout &layout);
    Band readBand(BandKind kind, bool inSubReport = false);
    void readBandContent(Band &band, bool inSubReport);
    Component readComponent(ComponentKind kind);
    void readSubReport(Component &c);
    void readGroup(ReportLayout &layout);
    void claimName(const QString &name);
    void validate(ReportLayout &layout);
    void skipToEnd();

    // Where a character of the text is, as 1-based line and column.
    Position positionOf(qsizetype offset) const;
    // Where the element just read begins: its '<'.
    Position elementStart() const;

    QString m_text;
    std::vector<qsizetype> m_lineStarts;
    QXmlStreamReader m_xml;
    QString m_file;
    QString m_baseDir;
    Position m_at;         // start of the current element
    Position m_reportAt;   // start of the report element
    Position m_tokenStart; // start of the token about to be read
    LayoutUnits m_units = LayoutUnits::Millimetres;
    // Names of bands, components and groups, all in one set; a name used by any of them cannot be
    // reused by another.
    QSet<QString> m_names;
    std::vector<std::function<void(ReportLayout &)>> m_checks; // run once everything is read
};

Position Parser::positionOf(qsizetype offset) const
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const qsizetype line = next - m_lineStarts.begin();
    return {static_cast<int>(line), static_cast<int>(offset - *(next - 1)) + 1};
}

Position Parser::elementStart() const
{
    // The reader stands just after the start tag; no '<' can occur inside it.
    const qsizetype end = std::min<qsizetype>(m_xml.characterOffset(), m_text.size());
    // Searching backwards from just before the reader's offset finds the tag's '<'; if none is
    // found, the start of the text is used.
    const qsizetype start = m_text.lastIndexOf(u'<', std::max<qsizetype>(end - 1, 0));
    return positionOf(std::max<qsizetype>(start, 0));
}

bool Parser::nextElement()
{
    while (!m_xml.atEnd()) {
        // Taken before reading, so a missing element is reported where the next token begins.
        m_tokenStart = positionOf(m_xml.characterOffset());
        const QXmlStreamReader::TokenType t = m_xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            m_at = elementStart();
            return true;
        }
        // An end element means the current parent is done, so callers loop with while
        // (nextElement()) over its children.
        if (t == QXmlStreamReader::EndElement)
            return false;
        // Text other than white space between elements is an error; comments are skipped.
        if (t == QXmlStreamReader::Characters && !m_xml.isWhitespace())
            fail(positionOf(m_xml.characterOffset() - m_xml.text().size()),
                 tr("texto inesperado fora de atributo"));
    }
    if (m_xml.hasError()) {
        // QXmlStreamReader counts columns from 0, hence the + 1.
        fail({static_cast<int>(m_xml.lineNumber()), static_cast<int>(m_xml.columnNumber()) + 1},
             tr("XML inválido: %1").arg(m_xml.errorString()));
    }
    return false;
}

void Parser::checkAttributes(const QStringList &allowed) const
{
    // Attribute names are compared exactly; any name not in the list fails.
    for (const QXmlStreamAttribute &a : m_xml.attributes()) {
        if (!allowed.contains(a.name().toString())) {
            fail(m_at, tr("atributo desconhecido \"%1\" em <%2>")
                           .arg(a.name().toString(), m_xml.name().toString()));
        }
    }
}

QString Parser::required(const QString &name) const
{
    // Trimmed first, so an attribute that holds only white space counts as missing.
    QString v = attr(name).trimmed();
    if (v.isEmpty())
        fail(m_at, tr("atributo obrigatório \"%1\" ausente em <%2>").arg(name, m_xml.name()));
    return v;
}

void Parser::invalidValue(const QString &name) const
{
    fail(m_at, tr("valor inválido \"%1\" no atributo \"%2\"").arg(attr(name), name));
}

double Parser::number(const QString &name, double fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    const double v = attr(name).trimmed().toDouble(&ok);
    // Present values must parse and be zero or more; an absent attribute gives the fallback
    // without any check.
    if (!ok || v < 0)
        invalidValue(name);
    return v;
}

// A length in the layout's units; "mm", "in" or "pt" after the number say
// otherwise.
double Parser::length(const QString &name, double fallback) const
{
    if (!has(name))
        return fallback;
    QString text = attr(name).trimmed();
    // A unit suffix converts through millimetres into the layout's units. With layout units in
    // inches, "72pt" gives 72 × (25.4 / 72) / 25.4 = 1; with millimetres, "1in" gives 25.4. A
    // number without a suffix is taken in the layout's units as it stands.
    double toMm = 0; // 0: already in layout units
    if (text.endsWith(u"mm"_s)) {
        toMm = 1.0;
    } else if (text.endsWith(u"in"_s)) {
        toMm = 25.4;
    } else if (text.endsWith(u"pt"_s)) {
        toMm = 25.4 / 72.0;
    }
    // Every suffix is two characters; white space before it, as in "2 mm", is trimmed away below.
    if (toMm != 0)
        text.chop(2);
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    if (!ok || v < 0)
        invalidValue(name);
    if (toMm != 0)
        v = m_units == LayoutUnits::Inches ? v * toMm / 25.4 : v * toMm;
    return v;
}

bool Parser::boolean(const QString &name, bool fallback) const
{
    if (!has(name))
        return fallback;
    const QString v = attr(name).trimmed();
    // Only the exact words "true" and "false" are accepted; unlike enumeration values, case
    // matters.
    if (v == u"true"_s)
        return true;
    if (v == u"false"_s)
        return false;
    invalidValue(name);
}

int Parser::integer(const QString &name, int fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    // Negative integers are accepted, unlike number() and length().
    const int v = attr(name).trimmed().toInt(&ok);
    if (!ok)
        invalidValue(name);
    return v;
}

QColor Parser::color(const QString &name) const
{
    // An absent color gives a default QColor, which is invalid, so callers can tell an unset color
    // from a set one.
    if (!has(name))
        return {};
    const QColor c = QColor::fromString(attr(name).trimmed());
    if (!c.isValid())
        invalidValue(name);
    return c;
}

template <typename E> E Parser::choice(const QString &name, names::Table<E> table, E fallback) const
{
    if (!has(name))
        return fallback;
    // The trimmed value is matched against the table ignoring case; a word not in the table fails.
    const std::optional<E> v = names::valueOf(table, attr(name).trimmed());
    if (!v)
        invalidValue(name);
    return *v;
}

FontSpec Parser::font() const
{
    FontSpec f;
    // Only attributes that are present set FontSpec fields; all others keep FontSpec's defaults.
    if (has(u"font"_s))
        f.family = required(u"font"_s);
    if (has(u"size"_s)) {
        // number() already rejects negative sizes; zero is rejected here too.
        const double size = number(u"size"_s, 0);
        if (size <= 0)
            invalidValue(u"size"_s);
        f.size = size;
    }
    if (has(u"bold"_s))
        f.bold = boolean(u"bold"_s, false);
    if (has(u"italic"_s))
        f.italic = boolean(u"italic"_s, false);
    if (has(u"underline"_s))
        f.underline = boolean(u"underline"_s, false);
    if (has(u"color"_s))
        f.color = color(u"color"_s);
    return f;
}

void Parser::claimName(const QString &name)
{
    // Empty names are not claimed, so several unnamed bands can coexist.
    if (name.isEmpty())
        return;
    if (m_names.contains(name))
        fail(m_at, tr("nome \"%1\" repetido").arg(name));
    m_names.insert(name);
}

void Parser::skipToEnd()
{
    // Used for elements that must have no children: any child element fails, and the end element
    // makes nextElement() return false.
    if (nextElement())
        fail(m_at, tr("elemento inesperado <%1>").arg(m_xml.name()));
}

ReportLayout Parser::parse()
{
    ReportLayout layout;
    layout.sourceFile = m_file;
    // A file with no element at all, only white space or comments, fails at the place where
    // reading stopped.
    if (!nextElement())
        fail(m_tokenStart, tr("o arquivo não contém um relatório"));
    if (m_xml.name() != u"report"_s)
        fail(m_at, tr("o elemento raiz deve ser <report>, não <%1>").arg(m_xml.name()));
    m_reportAt = m_at;
    readReport(layout);
    // Nothing may follow the report element but comments and white space.
    while (!m_xml.atEnd()) {
        // Any second element after the report's end fails at its own '<'.
        if (m_xml.readNext() == QXmlStreamReader::StartElement)
            fail(elementStart(), tr("elemento inesperado <%1>").arg(m_xml.name()));
    }
    if (m_xml.hasError()) {
        fail({static_cast<int>(m_xml.lineNumber()), static_cast<int>(m_xml.columnNumber()) + 1},
             tr("XML inválido: %1").arg(m_xml.errorString()));
    }
    // Validation needs the whole file, since references may point forward.
    validate(layout);
    return layout;
}

void Parser::readReport(ReportLayout &layout)
{
    // The report element takes the font attributes too, as the layout's default font.
    checkAttributes(QStringList{u"name"_s, u"documentName"_s, u"title"_s, u"subject"_s, u"author"_s,
                                u"units"_s, u"paper"_s, u"orientation"_s, u"width"_s, u"height"_s,
                                u"pipeline"_s, u"beforePrint"_s} +
                    kFontAttributes);
    layout.name = attr(u"name"_s);
    // documentName is overwritten only when present, so an absent attribute keeps ReportLayout's
    // default.
    if (has(u"documentName"_s))
        layout.documentName = attr(u"documentName"_s);
    layout.title = attr(u"title"_s);
    layout.subject = attr(u"subject"_s);
    layout.author = attr(u"author"_s);
    // The units are read before any length, here or in child elements, so every length is
    // converted with them.
    m_units = layout.units = choice(u"units"_s, names::units(), LayoutUnits::Millimetres);
    layout.page.paper = choice(u"paper"_s, names::papers(), QPageSize::A4);
    if (has(u"orientation"_s)) {
        const QString o = attr(u"orientation"_s).trimmed();
        if (o != u"portrait"_s && o != u"landscape"_s)
            invalidValue(u"orientation"_s);
        layout.page.landscape = o == u"landscape"_s;
    }
    // A custom paper needs both width and height; required() is called only for its check, and
    // length() then reads the values.
    if (layout.page.paper == QPageSize::Custom) {
        required(u"width"_s);
        required(u"height"_s);
        layout.page.customSize = {length(u"width"_s, 0), length(u"height"_s, 0)};
    } else if (has(u"width"_s) || has(u"height"_s)) {
        // With a standard paper, a width or height is an error rather than being ignored.
        fail(m_at, tr("largura e altura só valem com paper=\"custom\""));
    }
    layout.dataPipeline = attr(u"pipeline"_s);
    layout.beforePrint = attr(u"beforePrint"_s);
    layout.font = font();

    bool marginsSeen = false;
    while (nextElement()) {
        const QString element = m_xml.name().toString();
        if (element == u"margins"_s) {
            if (marginsSeen)
                fail(m_at, tr("elemento <margins> repetido"));
            marginsSeen = true;
            readMargins(layout);
        } else if (element == u"pipeline"_s) {
            checkAttributes({u"name"_s, u"afterScroll"_s});
            // afterScroll may be empty; duplicate pipeline names fail.
            PipelineDeclaration p{required(u"name"_s), attr(u"afterScroll"_s)};
            if (layout.findPipeline(p.name))
                fail(m_at, tr("pipeline \"%1\" repetido").arg(p.name));
            layout.pipelines.push_back(p);
            // A pipeline element must have no children.
            skipToEnd();
        } else if (element == u"band"_s) {
            const Position at = m_at;
            required(u"kind"_s);
            // The fallback is never used: required() above has already failed on a missing or
            // blank kind.
            const BandKind kind = choice(u"kind"_s, names::bandKinds(), BandKind::Detail);
            // Group headers and footers belong inside a group element, never at the report level.
            if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
                invalidValue(u"kind"_s);
            // Each kind of top-level band may appear at most once.
            if (layout.findBand(kind)) {
                fail(at, tr("banda \"%1\" repetida").arg(names::nameOf(names::bandKinds(), kind)));
            }
            layout.bands.push_back(readBand(kind));
        } else if (element == u"group"_s) {
            readGroup(layout);
        } else {
            fail(m_at, tr("elemento desconhecido <%1>").arg(element));
        }
    }
}

void Parser::readMargins(ReportLayout &layout)
{
    checkAttributes({u"top"_s, u"bottom"_s, u"left"_s, u"right"_s});
    // Missing sides are 0; QMarginsF takes left, top, right, bottom in that order.
    layout.page.margins = QMarginsF(length(u"left"_s, 0), length(u"top"_s, 0),
                                    length(u"right"_s, 0), length(u"bottom"_s, 0));
    skipToEnd();
}

Band Parser::readBand(BandKind kind, bool inSubReport)
{
    QStringList allowed = kBandAttributes + kFontAttributes;
    // Group bands get their kind from their element, so only other bands accept a kind attribute.
    if (kind != BandKind::GroupHeader && kind != BandKind::GroupFooter)
        allowed << u"kind"_s;
    checkAttributes(allowed);
    Band band;
    band.kind = kind;
    band.name = attr(u"name"_s);
    claimName(band.name);
    // A missing height is 0 in layout units.
    band.height = length(u"height"_s, 0);
    band.dynamic = boolean(u"dynamic"_s, false);
    band.visible = boolean(u"visible"_s, true);
    band.beforePrint = attr(u"beforePrint"_s);
    band.afterPrint = attr(u"afterPrint"_s);
    band.font = font();
    readBandContent(band, inSubReport);
    return band;
}

void Parser::readBandContent(Band &band, bool inSubReport)
{
    while (nextElement()) {
        const auto kind = names::valueOf(names::componentElements(), m_xml.name());
        // valueOf ignores case, so the exact spelling is checked again: a <Label> element fails
        // though valueOf would match it.
        if (!kind || m_xml.name().compare(names::nameOf(names::componentElements(), *kind)) != 0)
            fail(m_at, tr("elemento desconhecido <%1>").arg(m_xml.name()));
        // Sub-reports nest only one level deep.
        if (*kind == ComponentKind::SubReport && inSubReport)
            fail(m_at, tr("um sub-relatório não pode conter outro"));
        band.components.push_back(readComponent(*kind));
    }
}

Component Parser::readComponent(ComponentKind kind)
{
    // Each kind accepts the box attributes plus its own; any attribute outside the list fails in
    // checkAttributes.
    QStringList allowed = kBoxAttributes;
    switch (kind) {
    case ComponentKind::Label:
        allowed << kFontAttributes << kTextAttributes << u"text"_s;
        break;
    case ComponentKind::Field:
        allowed << kFontAttributes << kTextAttributes << u"pipeline"_s << u"field"_s << u"format"_s;
        break;
    case ComponentKind::Memo:
        allowed << kFontAttributes << kTextAttributes << u"text"_s << u"pipeline"_s << u"field"_s;
        break;
    case ComponentKind::Sum:
        allowed << kFontAttributes << kTextAttributes << u"pipeline"_s << u"field"_s << u"format"_s
                << u"reset"_s;
        break;
    case ComponentKind::SystemVariable:
        allowed << kFontAttributes << kTextAttributes << u"variable"_s << u"format"_s;
        break;
    case ComponentKind::Line:
        allowed << u"position"_s << u"weight"_s << u"color"_s;
        break;
    case ComponentKind::Shape:
        allowed << u"shape"_s << u"weight"_s << u"color"_s << u"fill"_s << u"checked"_s;
        break;
    case ComponentKind::Image:
        allowed << u"file"_s << u"stretch"_s;
        break;
    case ComponentKind::SubReport:
        allowed << u"pipeline"_s << u"printWhenEmpty"_s;
        break;
    }
    checkAttributes(allowed);

    Component c;
    c.kind = kind;
    c.name = required(u"name"_s);
    claimName(c.name);
    c.left = length(u"left"_s, 0);
    c.top = length(u"top"_s, 0);
    c.width = length(u"width"_s, 0);
    c.height = length(u"height"_s, 0);
    c.visible = boolean(u"visible"_s, true);
    c.tag = integer(u"tag"_s, 0);
    // Only Label, Field, Memo, Sum and SystemVariable have "font" in their lists, so only they
    // read font, alignment, background and border.
    if (allowed.contains(u"font"_s)) {
        c.font = font();
        c.align = choice(u"align"_s, names::alignments(), HAlign::Left);
        c.background = color(u"background"_s);
        c.border = number(u"border"_s, 0);
    }
    // Attributes that a kind does not allow have already been rejected, so for such kinds these
    // reads give empty strings.
    c.text = attr(u"text"_s);
    c.pipeline = attr(u"pipeline"_s);
    c.field = attr(u"field"_s);
    c.format = attr(u"format"_s);
    c.resetGroup = attr(u"reset"_s);

    switch (kind) {
    case ComponentKind::Field:
    case ComponentKind::Sum:
        // Called only for its check; the field was read above.
        required(u"field"_s);
        break;
    case ComponentKind::Memo:
        if (has(u"text"_s) && has(u"field"_s))
            fail(m_at, tr("um memo tem texto ou campo, não os dois"));
        break;
    case ComponentKind::SystemVariable:
        required(u"variable"_s);
        // The fallback is unused, as required() has already ensured the attribute is present.
        c.variable = choice(u"variable"_s, names::systemVariables(), c.variable);
        break;
    case ComponentKind::Line:
        c.linePosition = choice(u"position"_s, names::linePositions(), LinePosition::Top);
        // Without a weight attribute, the weight keeps Component's default.
        c.weight = number(u"weight"_s, c.weight);
        if (has(u"color"_s))
            c.color = color(u"color"_s);
        break;
    case ComponentKind::Shape:
        c.shape = choice(u"shape"_s, names::shapes(), ShapeKind::Rectangle);
        c.weight = number(u"weight"_s, c.weight);
        if (has(u"color"_s))
            c.color = color(u"color"_s);
        c.fill = color(u"fill"_s);
        c.checked = boolean(u"checked"_s, false);
        break;
    case ComponentKind::Image:
        c.stretch = boolean(u"stretch"_s, true);
        c.imageFile = attr(u"file"_s);
        if (!c.imageFile.isEmpty()) {
            // Relative file names resolve against the base directory (the layout file's directory
            // when read through readFile); QDir::filePath leaves absolute paths as they are.
            const QString path = QDir(m_baseDir).filePath(c.imageFile);
            if (!c.image.load(path))
                fail(m_at, tr("imagem \"%1\" não pôde ser lida").arg(c.imageFile));
        }
        break;
    default:
        break;
    }

    // Field references are checked once the whole layout is known.
    if (!c.pipeline.isEmpty()) {
        // The check is deferred because pipeline declarations may come later in the file; it keeps
        // this component's position, so the error points at the component.
        const Position at = m_at;
        const QString pipeline = c.pipeline;
        m_checks.push_back([this, at, pipeline](ReportLayout &layout) {
            if (!layout.findPipeline(pipeline))
                fail(at, tr("o pipeline \"%1\" não foi declarado").arg(pipeline));
        });
    }
    // Reset groups may also be declared further down, so this check waits until everything has
    // been read.
    if (!c.resetGroup.isEmpty()) {
        const Position at = m_at;
        const QString group = c.resetGroup;
        m_checks.push_back([this, at, group](ReportLayout &layout) {
            if (!layout.findGroup(group))
                fail(at, tr("o grupo \"%1\" não existe").arg(group));
        });
    }

    if (kind == ComponentKind::SubReport) {
        c.subReport = std::make_shared<SubReportLayout>();
        // A sub-report must name its pipeline; printWhenEmpty defaults to false.
        c.subReport->pipeline = required(u"pipeline"_s);
        c.subReport->printWhenEmpty = boolean(u"printWhenEmpty"_s, false);
        readSubReport(c);
    } else {
        // Any component other than a sub-report must have no child elements.
        skipToEnd();
    }
    return c;
}

void Parser::readSubReport(Component &c)
{
    while (nextElement()) {
        // A sub-report holds only band elements; their names are claimed like any other band's.
        if (m_xml.name() != u"band"_s)
            fail(m_at, tr("elemento desconhecido <%1>").arg(m_xml.name()));
        const Position at = m_at;
        required(u"kind"_s);
        const BandKind kind = choice(u"kind"_s, names::bandKinds(), BandKind::Detail);
        // Only title, detail and summary bands may appear, each at most once.
        if (kind != BandKind::Title && kind != BandKind::Detail && kind != BandKind::Summary)
            fail(at, tr("um sub-relatório só tem bandas title, detail e summary"));
        for (const Band &b : c.subReport->bands) {
            if (b.kind == kind)
                fail(at, tr("banda \"%1\" repetida").arg(names::nameOf(names::bandKinds(), kind)));
        }
        // inSubReport is passed so that a nested sub-report inside these bands fails.
        c.subReport->bands.push_back(readBand(kind, true));
    }
}

void Parser::readGroup(ReportLayout &layout)
{
    checkAttributes({u"name"_s, u"breakOn"_s, u"newPage"_s, u"keepTogether"_s, u"reprintHeader"_s});
    GroupLayout g;
    g.name = required(u"name"_s);
    claimName(g.name);
    g.breakField = required(u"breakOn"_s);
    g.newPage = boolean(u"newPage"_s, false);
    g.keepTogether = boolean(u"keepTogether"_s, false);
    g.reprintHeader = boolean(u"reprintHeader"_s, false);
    // A group without a header or footer element keeps an empty band of the right kind.
    g.header.kind = BandKind::GroupHeader;
    g.footer.kind = BandKind::GroupFooter;
    bool headerSeen = false;
    bool footerSeen = false;
    while (nextElement()) {
        const QString element = m_xml.name().toString();
        // Header and footer may come in either order; a second one of either fails.
        if (element == u"header"_s && !headerSeen) {
            headerSeen = true;
            g.header = readBand(BandKind::GroupHeader);
        } else if (element == u"footer"_s && !footerSeen) {
            footerSeen = true;
            g.footer = readBand(BandKind::GroupFooter);
        } else if (element == u"header"_s || element == u"footer"_s) {
            fail(m_at, tr("elemento <%1> repetido").arg(element));
        } else {
            fail(m_at, tr("elemento desconhecido <%1>").arg(element));
        }
    }
    // The group is appended only after its bands are read, and the deferred checks look groups up
    // later, once all are present.
    layout.groups.push_back(std::move(g));
}

void Parser::validate(ReportLayout &layout)
{
    // Bands in printing order, whatever order the file lists them in.
    auto byKind = [](const Band &a, const Band &b) { return a.kind < b.kind; };
    // stable_sort orders bands by their kind's enum value.
    std::stable_sort(layout.bands.begin(), layout.bands.end(), byKind);
    // Sub-report bands are sorted the same way.
    layout.forEachBand([&](Band &band) {
        for (Component &c : band.components) {
            if (c.subReport)
                std::stable_sort(c.subReport->bands.begin(), c.subReport->bands.end(), byKind);
        }
    });
    // The checks run after sorting and see every pipeline and group in the file.
    for (const auto &check : m_checks)
        check(layout);
    // A data pipeline named on the report must be declared with a pipeline element.
    if (!layout.dataPipeline.isEmpty() && !layout.findPipeline(layout.dataPipeline)) {
        fail(m_reportAt,
             tr("o pipeline de dados \"%1\" não foi declarado").arg(layout.dataPipeline));
    }
    // Group breaks read the data pipeline, so groups without one fail.
    if (!layout.groups.empty() && layout.dataPipeline.isEmpty())
        fail(m_reportAt, tr("grupos precisam do pipeline de dados do relatório"));
    // Component names in braces in the subject or author must exist; the error points at the
    // report element.
    for (const QString &text : {layout.subject, layout.author}) {
        for (const QString &name : componentsNamedIn(text)) {
            if (!layout.findComponent(name))
                fail(m_reportAt, tr("o componente \"%1\" não existe").arg(name));
        }
    }
}

} // namespace

ReportLayout LayoutReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(path, 0, 0,
                          tr("não foi possível abrir o arquivo: %1").arg(file.errorString()));
    // Images named in the layout are looked up relative to the file's own absolute directory.
    return readData(file.readAll(), path, QFileInfo(path).absolutePath());
}

ReportLayout LayoutReader::readData(const QByteArray &xml, const QString &fileName,
                                    const QString &baseDirectory)
{
    // fileName is used only for messages and for the layout's sourceFile.
    Parser parser(xml, fileName, baseDirectory);
    return parser.parse();
}

} // namespace korva
