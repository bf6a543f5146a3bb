#include "EngineTestSupport.h"

#include "core/Errors.h"
#include "core/ModuleFormats.h"
#include "engine/data/MemoryCursor.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"

#include <QTest>

using namespace korva;
using namespace enginetest;

// How bands flow down the pages, on small layouts over rows in memory: keep
// together, header printed again, new page per group, dynamic heights set by
// code, visibility by code, units, nested group sums, splitting a band taller
// than a page, pages shown while the rest is still being built, errors.
class TestReportFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { moduleFormats() = ModuleFormats(); }
    void keepTogetherMovesAGroupThatDoesNotFit();
    void keepTogetherOfAGroupTallerThanAPage();
    void groupHeaderGoesWithItsFirstLine();
    void groupFooterGoesWithItsLastLine();
    void headerPrintedAgainOnlyWhenAsked();
    void dynamicBandSetToZeroGrowsToItsContent();
    void visibilityAndTextsByCode();
    void bandHeightSetByCodeIsInLayoutUnits();
    void outerBreakResetsInnerSums();
    void bandTallerThanAPageContinuesOnTheNext();
    void emptyDataPrintsHeaderAndSummary();
    void firstPagesBeforeTheLastIsBuilt();
    void runErrorsNameWhatIsMissing();
};

namespace {

// A4 portrait, 10 mm margins; body 262 mm between a 10 mm page header and a
// 5 mm page footer; group header 6 mm, detail 5 mm, group footer 5 mm.
const char *kGroupedLayout = R"(
<report name="flow" units="mm" paper="A4" pipeline="rows" font="Arial" size="8">
  <margins top="10" bottom="10" left="10" right="10"/>
  <pipeline name="rows"/>
  <band kind="pageHeader" name="pageHeader" height="10">
    <label name="cab" left="0" top="2" width="60" height="4" text="CABECALHO"/>
  </band>
  <group name="g1" breakOn="G" keepTogether="%KEEP%" reprintHeader="%REPRINT%">
    <header name="groupHeader" height="6">
      <label name="lblGrupo" left="0" top="1" width="15" height="4" text="Grupo"/>
      <field name="txtGrupo" left="16" top="1" width="30" height="4" field="G"/>
    </header>
    <footer name="groupFooter" height="5">
      <label name="lblSoma" left="0" top="0.5" width="30" height="4" text="Soma do grupo"/>
      <sum name="somaGrupo" left="100" top="0.5" width="30" height="4" field="V" reset="g1" format="#,0.00" align="right"/>
    </footer>
  </group>
  <band kind="detail" name="detail" height="5">
    <field name="txtN" left="0" top="0.5" width="30" height="4" field="N"/>
    <field name="txtV" left="100" top="0.5" width="30" height="4" field="V" format="#,0.00" align="right"/>
  </band>
  <band kind="summary" name="summary" height="6">
    <label name="lblTotal" left="0" top="1" width="30" height="4" text="Total geral"/>
    <sum name="somaGeral" left="100" top="1" width="30" height="4" field="V" format="#,0.00" align="right"/>
  </band>
  <band kind="pageFooter" name="pageFooter" height="5">
    <system name="pagina" left="150" top="0.5" width="40" height="4" variable="pageSetDescription" align="right"/>
  </band>
</report>)";

ReportLayout groupedLayout(bool keep, bool reprint)
{
    QString xml = QString::fromUtf8(kGroupedLayout);
    xml.replace(QStringLiteral("%KEEP%"), keep ? QStringLiteral("true") : QStringLiteral("false"));
    xml.replace(QStringLiteral("%REPRINT%"),
                reprint ? QStringLiteral("true") : QStringLiteral("false"));
    return layoutFromXml(xml);
}

// Rows of groups with the given sizes: G "A", "B", ...; N "A1", "A2", ...; V 1.
QList<QVariantList> groupRows(const QList<int> &sizes)
{
    QList<QVariantList> rows;
    for (int g = 0; g < sizes.size(); ++g) {
        const QString name(QChar(u'A' + g));
        for (int i = 1; i <= sizes[g]; ++i)
            rows.append(QVariantList{name, QString(name + QString::number(i)), 1.0});
    }
    return rows;
}

struct Run
{
    MemoryCursor cursor;
    Report report;
    ReportDocument document;
    QList<PlacedText> all;

    Run(ReportLayout layout, const QStringList &fields, QList<QVariantList> rows)
        : cursor(fields, std::move(rows)), report(std::move(layout))
    {
        report.setCursor(QStringLiteral("rows"), &cursor);
    }
    void build()
    {
        document.build(report);
        all = texts(document);
    }
    int pageOf(const QString &text) const
    {
        const QList<PlacedText> found = find(all, text);
        return found.isEmpty() ? 0 : found.first().page;
    }
};

const QStringList kFields = {QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("V")};

} // namespace

void TestReportFlow::keepTogetherMovesAGroupThatDoesNotFit()
{
    // A: 6 + 40 x 5 + 5 = 211 mm; B: 111 mm does not fit in the 51 mm left.
    for (bool keep : {false, true}) {
        Run run(groupedLayout(keep, false), kFields, groupRows({40, 20, 10}));
        run.build();
        QCOMPARE(run.pageOf(QStringLiteral("A40")), 1);
        const QList<PlacedText> headers = find(run.all, QStringLiteral("Grupo"));
        QCOMPARE(headers.size(), 3);
        if (keep) {
            // B moves whole to page 2, starting right under the page header,
            // and C follows it there.
            QCOMPARE(headers[1].page, 2);
            QVERIFY(std::abs(headers[1].box.top() - mm(10 + 10 + 1)) < 1);
            QCOMPARE(run.pageOf(QStringLiteral("B1")), 2);
            QCOMPARE(run.pageOf(QStringLiteral("B20")), 2);
            QCOMPARE(headers[2].page, 2);
            QCOMPARE(run.document.pageCount(), 2);
        } else {
            QCOMPARE(headers[1].page, 1);
            QCOMPARE(run.pageOf(QStringLiteral("B1")), 1);
            QCOMPARE(run.pageOf(QStringLiteral("B20")), 2);
        }
        // Moving the group changes no figure.
        const QList<PlacedText> sums = find(run.all, QStringLiteral("Soma do grupo"));
        QCOMPARE(sums.size(), 3);
        QCOMPARE(onSameLine(run.all, sums[1], mm(10 + 130)), QStringLiteral("20,00"));
        QCOMPARE(
            onSameLine(run.all, find(run.all, QStringLiteral("Total geral")).first(), mm(10 + 130)),
            QStringLiteral("70,00"));
    }
}

void TestReportFlow::keepTogetherOfAGroupTallerThanAPage()
{
    // B has 70 rows (361 mm): it cannot fit anywhere, so it starts on a new
    // page and simply continues on the next.
    Run run(groupedLayout(true, false), kFields, groupRows({10, 70, 3}));
    run.build();
    QCOMPARE(run.pageOf(QStringLiteral("A10")), 1);
    QCOMPARE(run.pageOf(QStringLiteral("B1")), 2);
    QCOMPARE(run.pageOf(QStringLiteral("B70")), 3);
    int rows = 0;
    for (const PlacedText &t : run.all) {
        if (t.text.startsWith(u'B') && t.box.left() < mm(11))
            ++rows;
    }
    QCOMPARE(rows, 70);
    QCOMPARE(run.document.pageCount(), 3);
    QCOMPARE(run.pageOf(QStringLiteral("Página 3 de 3")), 3);
}

void TestReportFlow::groupHeaderGoesWithItsFirstLine()
{
    // A: 6 + 49 x 5 + 5 = 256 mm of the 262, leaving 6 mm: room for B's
    // header, not for its first line. The header moves to page 2 with it.
    for (bool reprint : {false, true}) {
        Run run(groupedLayout(false, reprint), kFields, groupRows({49, 3}));
        run.build();
        QCOMPARE(run.pageOf(QStringLiteral("A49")), 1);
        const QList<PlacedText> headers = find(run.all, QStringLiteral("B"));
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers[0].page, 2);
        QVERIFY(std::abs(headers[0].box.top() - mm(10 + 10 + 1)) < 1);
        QCOMPARE(run.pageOf(QStringLiteral("B1")), 2);
        QVERIFY(find(run.all, QStringLiteral("B1")).first().box.top() > headers[0].box.top());
        QCOMPARE(run.document.pageCount(), 2);
        QCOMPARE(
            onSameLine(run.all, find(run.all, QStringLiteral("Total geral")).first(), mm(10 + 130)),
            QStringLiteral("52,00"));
    }
}

void TestReportFlow::groupFooterGoesWithItsLastLine()
{
    // A: 6 + 51 x 5 = 261 mm of the 262: room for A51, not for the 5 mm
    // footer under it. A51 moves to page 2 with the footer, right under the
    // page header (and the group header, when it is printed again); the
    // summary and B follow there.
    for (bool reprint : {false, true}) {
        Run run(groupedLayout(false, reprint), kFields, groupRows({51, 2}));
        run.build();
        QCOMPARE(run.pageOf(QStringLiteral("A50")), 1);
        QCOMPARE(run.pageOf(QStringLiteral("A51")), 2);
        const double top = 10 + 10 + (reprint ? 6 : 0);
        QVERIFY(std::abs(find(run.all, QStringLiteral("A51")).first().box.top() - mm(top + 0.5)) <
                1);
        const QList<PlacedText> footers = find(run.all, QStringLiteral("Soma do grupo"));
        QCOMPARE(footers.size(), 2);
        QCOMPARE(footers[0].page, 2);
        QVERIFY(std::abs(footers[0].box.top() - mm(top + 5 + 0.5)) < 1);
        QCOMPARE(onSameLine(run.all, footers[0], mm(10 + 130)), QStringLiteral("51,00"));
        QCOMPARE(run.document.pageCount(), 2);
    }

    // The summary keeps the last line too: A: 6 + 50 x 5 + 5 = 261 mm, so the
    // 6 mm summary does not fit; A50, its footer and the summary go on.
    Run run(groupedLayout(false, false), kFields, groupRows({50}));
    run.build();
    QCOMPARE(run.pageOf(QStringLiteral("A49")), 1);
    QCOMPARE(run.pageOf(QStringLiteral("A50")), 2);
    QCOMPARE(run.pageOf(QStringLiteral("Soma do grupo")), 2);
    const PlacedText total = find(run.all, QStringLiteral("Total geral")).first();
    QCOMPARE(total.page, 2);
    QVERIFY(std::abs(total.box.top() - mm(10 + 10 + 5 + 5 + 1)) < 1);
    QCOMPARE(onSameLine(run.all, total, mm(10 + 130)), QStringLiteral("50,00"));
}

void TestReportFlow::headerPrintedAgainOnlyWhenAsked()
{
    for (bool reprint : {false, true}) {
        ReportLayout layout = groupedLayout(false, reprint);
        layout.findGroup(QStringLiteral("g1"))->header.beforePrint = QStringLiteral("headerBefore");
        Run run(std::move(layout), kFields, groupRows({70, 5}));
        // The header's handler tells a reprint from the header opening its
        // group, and marks it: "(cont.)" on the reprint only.
        QStringList prints;
        run.report.on(QStringLiteral("headerBefore"), [&prints](ReportContext &ctx) {
            const bool again = ctx.isHeaderReprint();
            if (!ctx.isCountingPass())
                prints << ctx.value(QStringLiteral("rows"), QStringLiteral("G")).toString() +
                              (again ? QStringLiteral(" again") : QString());
            ctx.component(QStringLiteral("lblGrupo")).text =
                again ? QStringLiteral("Grupo (cont.)") : QStringLiteral("Grupo");
        });
        run.build();
        QCOMPARE(prints, reprint ? (QStringList{"A", "A again", "B"}) : (QStringList{"A", "B"}));
        const QList<PlacedText> headers = find(run.all, QStringLiteral("A"));
        QCOMPARE(headers.size(), reprint ? 2 : 1);
        QCOMPARE(find(run.all, QStringLiteral("Grupo (cont.)")).size(), reprint ? 1 : 0);
        if (reprint) {
            QCOMPARE(headers[1].page, 2);
            QCOMPARE(run.pageOf(QStringLiteral("Grupo (cont.)")), 2);
            // Right under the page header, above the rows it continues.
            QVERIFY(headers[1].box.top() < find(run.all, QStringLiteral("A70")).first().box.top());
            QVERIFY(std::abs(headers[1].box.top() - mm(10 + 10 + 1)) < 1);
        }
        // Group B's header is printed once: it starts on page 2 itself.
        QCOMPARE(find(run.all, QStringLiteral("B")).size(), 1);
    }
}

void TestReportFlow::dynamicBandSetToZeroGrowsToItsContent()
{
    Run run(groupedLayout(false, false), kFields, groupRows({3}));
    run.report.band(QStringLiteral("detail")).dynamic = true;
    run.report.band(QStringLiteral("detail")).height = 0;
    run.build();
    // The detail's fields end at 4.5 mm: rows follow each other 4.5 mm apart.
    const double a1 = find(run.all, QStringLiteral("A1")).first().box.top();
    const double a2 = find(run.all, QStringLiteral("A2")).first().box.top();
    QVERIFY2(std::abs((a2 - a1) - mm(4.5)) < 0.5, qPrintable(QString::number((a2 - a1) / mm(1))));

    // A band of fixed height 0 takes no room at all.
    Run fixed(groupedLayout(false, false), kFields, groupRows({3}));
    fixed.report.band(QStringLiteral("groupHeader")).height = 0;
    fixed.build();
    const double header = find(fixed.all, QStringLiteral("Grupo")).first().box.top();
    const double first = find(fixed.all, QStringLiteral("A1")).first().box.top();
    QVERIFY(std::abs((first - header) - mm(0.5 - 1)) < 0.5);
}

void TestReportFlow::visibilityAndTextsByCode()
{
    QList<QVariantList> rows = groupRows({4, 2});
    rows[1][2] = -5.0;
    rows[2][2] = -1.0;
    Run run(groupedLayout(false, false), kFields, rows);
    ReportLayout &layout = run.report.layout();
    layout.findBand(QStringLiteral("detail"))->beforePrint = QStringLiteral("detailBeforePrint");
    layout.findBand(QStringLiteral("groupFooter"))->beforePrint =
        QStringLiteral("footerBeforePrint");
    int detailEvents = 0;
    run.report.on(QStringLiteral("detailBeforePrint"), [&](ReportContext &ctx) {
        ++detailEvents;
        // Negative values hide their row's name; the change lasts until undone.
        const bool negative = ctx.value(QStringLiteral("rows"), QStringLiteral("V")).toDouble() < 0;
        ctx.component(QStringLiteral("txtN")).visible = !negative;
    });
    run.report.on(QStringLiteral("footerBeforePrint"), [&](ReportContext &ctx) {
        // Group B's footer is not printed at all; A's gets its own caption.
        const QString group = ctx.value(QStringLiteral("rows"), QStringLiteral("G")).toString();
        ctx.band(QStringLiteral("groupFooter")).visible = group != QStringLiteral("B");
        ctx.component(QStringLiteral("lblSoma")).text = QStringLiteral("Soma de ") + group;
    });
    run.build();
    QCOMPARE(detailEvents, 6);
    QVERIFY(!find(run.all, QStringLiteral("A1")).isEmpty());
    QVERIFY(find(run.all, QStringLiteral("A2")).isEmpty());
    QVERIFY(find(run.all, QStringLiteral("A3")).isEmpty());
    QVERIFY(!find(run.all, QStringLiteral("A4")).isEmpty());
    QCOMPARE(find(run.all, QStringLiteral("Soma de A")).size(), 1);
    QCOMPARE(find(run.all, QStringLiteral("Soma de B")).size(), 0);
    // A hidden field still counts in the sums.
    QCOMPARE(onSameLine(run.all, find(run.all, QStringLiteral("Soma de A")).first(), mm(140)),
             QStringLiteral("-4,00"));
}

void TestReportFlow::bandHeightSetByCodeIsInLayoutUnits()
{
    ReportLayout layout = layoutFromXml(QStringLiteral(R"(
<report units="in" pipeline="rows" font="Arial" size="8">
  <margins top="0.5" left="0.5"/>
  <pipeline name="rows"/>
  <band kind="detail" name="detail" height="0.25" beforePrint="detailBeforePrint">
    <field name="txtN" left="0" top="0" width="2" height="0.2" field="N"/>
  </band>
</report>)"));
    Run run(std::move(layout), kFields, groupRows({3}));
    run.report.on(QStringLiteral("detailBeforePrint"), [](ReportContext &ctx) {
        ctx.band(QStringLiteral("detail")).height = 0.5; // inches, as the layout says
    });
    run.build();
    const double a1 = find(run.all, QStringLiteral("A1")).first().box.top();
    const double a2 = find(run.all, QStringLiteral("A2")).first().box.top();
    QCOMPARE(a1, 0.5 * 720);
    QCOMPARE(a2 - a1, 0.5 * 720);
}

void TestReportFlow::outerBreakResetsInnerSums()
{
    ReportLayout layout = layoutFromXml(QStringLiteral(R"(
<report pipeline="rows" font="Arial" size="8">
  <pipeline name="rows"/>
  <group name="outer" breakOn="G">
    <footer name="outerFooter" height="5">
      <label name="lo" left="0" top="0" width="30" height="4" text="fim externo"/>
      <sum name="so" left="100" top="0" width="30" height="4" field="V" reset="outer" format="0" align="right"/>
    </footer>
  </group>
  <group name="inner" breakOn="N">
    <footer name="innerFooter" height="5">
      <label name="li" left="0" top="0" width="30" height="4" text="fim interno"/>
      <sum name="si" left="100" top="0" width="30" height="4" field="V" reset="inner" format="0" align="right"/>
    </footer>
  </group>
  <band kind="detail" name="detail" height="5"/>
</report>)"));
    // The inner key stays "x" across the outer break: the inner group breaks
    // with the outer one all the same.
    Run run(std::move(layout), kFields,
            {{QStringLiteral("A"), QStringLiteral("x"), 1.0},
             {QStringLiteral("A"), QStringLiteral("x"), 2.0},
             {QStringLiteral("B"), QStringLiteral("x"), 4.0},
             {QStringLiteral("B"), QStringLiteral("y"), 8.0}});
    run.build();
    QStringList inner;
    for (const PlacedText &t : find(run.all, QStringLiteral("fim interno")))
        inner << onSameLine(run.all, t, mm(130));
    QCOMPARE(inner, (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("8")}));
    QStringList outer;
    for (const PlacedText &t : find(run.all, QStringLiteral("fim externo")))
        outer << onSameLine(run.all, t, mm(130));
    QCOMPARE(outer, (QStringList{QStringLiteral("3"), QStringLiteral("12")}));
    // Footers close innermost first.
    QVERIFY(order(run.all, QStringLiteral("fim interno")) <
            order(run.all, QStringLiteral("fim externo")));
}

void TestReportFlow::bandTallerThanAPageContinuesOnTheNext()
{
    ReportLayout layout = layoutFromXml(QStringLiteral(R"(
<report pipeline="rows" font="Arial" size="9">
  <margins top="10" bottom="10" left="10" right="10"/>
  <pipeline name="rows"/>
  <band kind="pageHeader" name="pageHeader" height="8">
    <label name="cab" left="0" top="0" width="60" height="5" text="CABECALHO"/>
  </band>
  <band kind="detail" name="detail" height="3.704" dynamic="true">
    <field name="txtN" left="0" top="0" width="20" height="3.5" field="N"/>
    <memo name="memo" left="30" top="0" width="85" height="3.5" field="G"/>
  </band>
</report>)"));
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("linha %1 do texto").arg(i);
    Run run(std::move(layout), kFields,
            {{lines.join(QLatin1Char('\n')), QStringLiteral("primeira"), 0.0},
             {QStringLiteral("curta"), QStringLiteral("segunda"), 0.0}});
    run.build();
    QVERIFY(run.document.pageCount() >= 2);
    // Every line once, in order, each page starting under its header.
    double last = -1;
    for (int i = 1; i <= 150; ++i) {
        const QList<PlacedText> found = find(run.all, QStringLiteral("linha %1 do texto").arg(i));
        QCOMPARE(found.size(), 1);
        const double at = found[0].page * 1e6 + found[0].box.top();
        QVERIFY(at > last);
        QVERIFY(found[0].box.top() >= mm(18) - 1);
        QVERIFY(found[0].box.bottom() <= mm(287) + 1);
        last = at;
    }
    QVERIFY(order(run.all, QStringLiteral("segunda")) > last);
    QCOMPARE(find(run.all, QStringLiteral("CABECALHO")).size(), run.document.pageCount());
}

void TestReportFlow::emptyDataPrintsHeaderAndSummary()
{
    Run run(groupedLayout(true, true), kFields, {});
    run.build();
    QCOMPARE(run.document.pageCount(), 1);
    QCOMPARE(find(run.all, QStringLiteral("CABECALHO")).size(), 1);
    QCOMPARE(find(run.all, QStringLiteral("Grupo")).size(), 0);
    QCOMPARE(onSameLine(run.all, find(run.all, QStringLiteral("Total geral")).first(), mm(140)),
             QStringLiteral("0,00"));
    QCOMPARE(find(run.all, QStringLiteral("Página 1 de 1")).size(), 1);
}

void TestReportFlow::firstPagesBeforeTheLastIsBuilt()
{
    Run run(groupedLayout(false, false), kFields, groupRows({200, 200}));
    int scrolls = 0;
    run.report.layout().pipelines.front().afterScroll = QStringLiteral("rowsAfterScroll");
    run.report.on(QStringLiteral("rowsAfterScroll"), [&](ReportContext &) { ++scrolls; });
    run.document.startBuilding(run.report);
    QVERIFY(run.document.buildMore(0));
    QVERIFY(!run.document.isComplete());
    QVERIFY(run.document.pageCount() >= 1);
    // Only the rows of the pages built so far have been read.
    QVERIFY(scrolls < 400);
    // The page count is not known yet; it is filled in once it is.
    const Page &first = run.document.page(0);
    QCOMPARE(find(texts(run.document), QStringLiteral("Página 1 de ?")).size(), 1);
    while (run.document.buildMore(5)) {
    }
    QVERIFY(run.document.isComplete());
    QCOMPARE(scrolls, 400);
    const int pages = run.document.pageCount();
    QVERIFY(pages >= 8);
    Q_UNUSED(first);
    QCOMPARE(find(texts(run.document), QStringLiteral("Página 1 de %1").arg(pages)).size(), 1);
}

void TestReportFlow::runErrorsNameWhatIsMissing()
{
    auto messageOf = [](Report &report) -> QString {
        try {
            ReportDocument doc;
            doc.build(report);
        } catch (const Error &e) {
            return e.message();
        }
        return {};
    };
    {
        Run run(groupedLayout(false, false), kFields, groupRows({2}));
        run.report.band(QStringLiteral("detail")).beforePrint = QStringLiteral("semTratador");
        QCOMPARE(messageOf(run.report),
                 QStringLiteral("O evento \"semTratador\" não tem tratador."));
    }
    {
        Run run(groupedLayout(false, false), kFields, groupRows({2}));
        run.report.setCursor(QStringLiteral("rows"), nullptr);
        QCOMPARE(messageOf(run.report),
                 QStringLiteral("O pipeline \"rows\" não tem dados ligados."));
    }
    {
        Run run(groupedLayout(false, false), {QStringLiteral("G"), QStringLiteral("N")},
                {{QStringLiteral("A"), QStringLiteral("A1")}});
        QCOMPARE(messageOf(run.report),
                 QStringLiteral(
                     "O campo \"V\" não existe no pipeline \"rows\" (componente \"somaGeral\")."));
    }
    {
        Run run(groupedLayout(false, false), {QStringLiteral("N"), QStringLiteral("V")},
                {{QStringLiteral("A1"), 1.0}});
        QCOMPARE(
            messageOf(run.report),
            QStringLiteral(
                "O grupo \"g1\" quebra pelo campo \"G\", que não existe no pipeline \"rows\"."));
    }
    {
        Run run(groupedLayout(false, false), kFields, groupRows({2}));
        QVERIFY_THROWS_EXCEPTION(Error, run.report.component(QStringLiteral("naoExiste")));
    }
}

QTEST_MAIN(TestReportFlow)
#include "test_report_flow.moc"
