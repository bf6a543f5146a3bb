// Benchmark of the report engine against a bare QPdfWriter loop over the
// same rows and cells. See docs/report-engine.md ("Performance") for how to
// run it and what the figures mean. Ratios matter, not absolute seconds:
// every comparison is measured side by side in one run.

#include "BenchRows.h"
#include "BenchTiming.h"
#include "PeakMemory.h"

#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PageImage.h"
#include "engine/output/PdfOutput.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace korva;

namespace {

// Benchmarks the report engine against a hand-written QPainter loop that draws the same 60 lines
// of 18 cells per page. The bare loop is drawBarePage; the engine run is a layout file fed from a
// BenchRows cursor named "linhas". Without --stage, drive or driveWriters passes each measurement
// to runStage as a --stage command line. They collect the returned key=value maps into
// StageFigures per run and print medians, minimums and ratios. With --stage, main runs that single
// stage: bare-pdf, report-pdf, preview or bare-image. The stage prints one line of figures through
// report, always ending with peak RSS.
constexpr int kLinesPerPage = 60;
// 60 lines at 2.95 mm span 177 mm. The first baseline is at 16.3 mm, so the last is at 14 + 59 ×
// 2.95 + 2.3 = 190.35 mm, just above the footer rule at 192.8 mm.
constexpr double kLinePitchMm = 2.95;
// Left edge in millimetres of each of the 18 columns. at() adds the 6.35 mm page margin to these.
const double kColumnLeftMm[18] = {0,     12.7,  22.4,  34.1,  45.8,  66.5,  87.2,  114.9, 142.6,
                                  159.3, 174.0, 188.7, 203.4, 216.1, 224.8, 238.5, 253.2, 266.9};

// QMap iterates in key order, so the pairs come out sorted by name, with four decimals, and rss_kb
// is always last. Stdout is flushed so the whole line is written before the stage returns.
void report(const QMap<QString, double> &values)
{
    QStringList parts;
    for (auto it = values.begin(); it != values.end(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value(), 0, 'f', 4);
    parts << QStringLiteral("rss_kb=%1").arg(peakRssKb());
    std::printf("%s\n", qPrintable(parts.join(u' ')));
    std::fflush(stdout);
}

// What a hand-written Qt program does: one drawText per cell, the same page
// header texts and rules, the same "page X of Y" footer.
void drawBarePage(QPainter &p, int page, int pages, int firstRow, int rows, double unitsPerMm)
{
    // Converts millimetres to device units with a 6.35 mm offset on both axes. At 1200 dpi,
    // unitsPerMm is about 47.24, so at(0, 11) gives about (300, 819.7).
    auto at = [unitsPerMm](double xMm, double yMm) {
        return QPointF((6.35 + xMm) * unitsPerMm, (6.35 + yMm) * unitsPerMm);
    };
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(11);
    title.setBold(true);
    p.setFont(title);
    p.drawText(at(150, 4.5), QStringLiteral("Relatório de Referência (60 linhas de 18 células)"));
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSizeF(7);
    heading.setBold(true);
    p.setFont(heading);
    const QStringList columns = BenchRows::columns();
    for (int c = 0; c < 18; ++c)
        p.drawText(at(kColumnLeftMm[c], 11), columns[c]);
    // These two rules bracket the column headings drawn at 11 mm and span the 284.3 mm of usable
    // width.
    p.drawLine(at(0, 7), at(284.3, 7));
    p.drawLine(at(0, 12.2), at(284.3, 12.2));
    QFont cell(QStringLiteral("Arial"));
    cell.setPointSizeF(6);
    p.setFont(cell);
    // The loop stops after 60 lines or at the last row, whichever comes first. The final page may
    // therefore be partial, while header and footer are still drawn.
    for (int line = 0; line < kLinesPerPage && firstRow + line < rows; ++line) {
        const int row = firstRow + line;
        const double y = 14 + line * kLinePitchMm + 2.3;
        for (int c = 0; c < 18; ++c)
            p.drawText(at(kColumnLeftMm[c], y), BenchRows::plainText(row, c));
    }
    QFont footer(QStringLiteral("Arial"));
    footer.setPointSizeF(8);
    p.setFont(footer);
    p.drawLine(at(0, 192.8), at(284.3, 192.8));
    p.drawText(at(0, 196), QStringLiteral("TREVALLE Software"));
    p.drawText(at(260, 196), QStringLiteral("Página %1 de %2").arg(page).arg(pages));
}

// Draws all rows at 1200 dpi on A4 landscape with zero layout margins, so at()'s 6.35 mm offset is
// the only margin. Pages are rows / 60 rounded up: 60000 rows give 1000 pages, 60001 give 1001,
// and 0 rows give no drawing at all.
int stageBarePdf(int rows, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter p(&writer);
    const int pages = (rows + kLinesPerPage - 1) / kLinesPerPage;
    for (int page = 1; page <= pages; ++page) {
        // The writer already begins with one page, so a new page is needed only from the second
        // one onwards.
        if (page > 1)
            writer.newPage();
        drawBarePage(p, page, pages, (page - 1) * kLinesPerPage, rows, 1200 / 25.4);
    }
    // Ending the painter finishes the file before its size is read. This also places that
    // finishing work inside the timed interval.
    p.end();
    report({{QStringLiteral("seconds"), clock.nsecsElapsed() / 1e9},
            {QStringLiteral("pages"), double(pages)},
            {QStringLiteral("file_mb"), QFile(path).size() / 1e6}});
    return 0;
}

// Generation feedback that starts its clock at construction. It remembers the elapsed time of the
// last pagesFinished call made while composing, which splits pagination time from drawing time.
class PassClock : public GenerationFeedback
{
public:
    PassClock() { m_clock.start(); }
    // The pages are composed once into the spool, then drawn.
    void pagesFinished(int, bool composing) override
    {
        if (composing)
            m_countingDone = m_clock.nsecsElapsed() / 1e9;
    }
    double countingSeconds() const { return m_countingDone; }
    double elapsed() const { return m_clock.nsecsElapsed() / 1e9; }

private:
    QElapsedTimer m_clock;
    double m_countingDone = 0;
};

// The clock starts before the layout is loaded and the rows are created, so total includes both.
// The cursor is handed over by pointer, so data must stay alive until write returns, which holding
// it in this frame ensures. A fixed print time makes every run draw the same footer text.
int stageReportPdf(const QString &layout, int rows, const QString &path, PdfOutput::Writer writer)
{
    PassClock clock;
    Report r = Report::fromFile(layout);
    BenchRows data(rows);
    r.setCursor(QStringLiteral("linhas"), &data);
    r.setPrintDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5)));
    const OutputResult result = PdfOutput::write(r, path, &clock, writer);
    // drawing_s is derived as total minus the time of the composing pass. If no composing call
    // arrives, countingSeconds stays 0 and all the time is reported as drawing.
    const double total = clock.elapsed();
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    report({{QStringLiteral("seconds"), total},
            {QStringLiteral("pagination_s"), clock.countingSeconds()},
            {QStringLiteral("drawing_s"), total - clock.countingSeconds()},
            {QStringLiteral("pages"), double(result.pages)},
            {QStringLiteral("file_mb"), QFile(path).size() / 1e6}});
    return 0;
}

// Times preview building: first_page_s covers building until one page exists, and all_pages_s
// covers building until buildMore reports no more. Afterwards it draws up to renderPages pages to
// 96 dpi images and reports milliseconds per page. Layout loading is outside the timing.
int stagePreview(const QString &layout, int rows, int renderPages)
{
    Report r = Report::fromFile(layout);
    BenchRows data(rows);
    r.setCursor(QStringLiteral("linhas"), &data);
    QElapsedTimer clock;
    clock.start();
    ReportDocument document;
    document.startBuilding(r);
    // The loop ends as soon as a page exists or buildMore returns false.
    while (document.pageCount() < 1 && document.buildMore(0)) {
    }
    const double firstPage = clock.nsecsElapsed() / 1e9;
    while (document.buildMore(50)) {
    }
    const double allPages = clock.nsecsElapsed() / 1e9;
    const int n = std::min(renderPages, document.pageCount());
    // The clock is restarted so the per-page drawing time excludes building.
    clock.restart();
    for (int i = 0; i < n; ++i)
        renderPageImage(document.page(i), 96);
    const double perPage = clock.nsecsElapsed() / 1e6 / n;
    report({{QStringLiteral("first_page_s"), firstPage},
            {QStringLiteral("all_pages_s"), allPages},
            {QStringLiteral("pages"), double(document.pageCount())},
            {QStringLiteral("render_ms_per_page"), perPage}});
    return 0;
}

// 1123 × 794 pixels is A4 landscape at 96 dpi (297 mm × 96 / 25.4 ≈ 1122.5). The row count passed
// is renderPages × 60, so every page is drawn full.
int stageBareImage(int renderPages)
{
    QElapsedTimer clock;
    clock.start();
    const double unitsPerMm = 96 / 25.4;
    for (int page = 1; page <= renderPages; ++page) {
        QImage image(1123, 794, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawBarePage(p, page, renderPages, (page - 1) * kLinesPerPage, renderPages * kLinesPerPage,
                     unitsPerMm);
    }
    report({{QStringLiteral("render_ms_per_page"), clock.nsecsElapsed() / 1e6 / renderPages}});
    return 0;
}

// ----------------------------------------------------------------- driver

// The reference geometry through both PDF outputs of the engine, the bare
// QPdfWriter loop and ReportLab, then the text writer on a long report for
// its peak memory.
int driveWriters(int runs, int longPages, const QString &layoutDir, const QString &outDir,
                 const QString &reportlab)
{
    // 60000 rows at 60 lines a page make the 1,000 pages printed in the heading below.
    const int refRows = 1000 * kLinesPerPage;
    const QString reference = layoutDir + QStringLiteral("/reference.report.xml");
    auto engine = [&](const char *writer, int rows, const QString &file) {
        return runStage({QStringLiteral("--stage"), QStringLiteral("report-pdf"),
                         QStringLiteral("--writer"), QString::fromLatin1(writer),
                         QStringLiteral("--layout"), reference, QStringLiteral("--rows"),
                         QString::number(rows), QStringLiteral("--out"), outDir + u'/' + file});
    };
    StageFigures text, qt, bare, peer, longText;
    // The peer run happens only when a script path is given, through /usr/bin/python3 with the row
    // count and an output path.
    const bool withPeer = !reportlab.isEmpty();
    for (int i = 0; i < runs; ++i) {
        std::fprintf(stderr, "run %d of %d\n", i + 1, runs);
        text.runs << engine("text", refRows, QStringLiteral("text.pdf"));
        qt.runs << engine("qt", refRows, QStringLiteral("qt.pdf"));
        bare.runs << runStage({QStringLiteral("--stage"), QStringLiteral("bare-pdf"),
                               QStringLiteral("--rows"), QString::number(refRows),
                               QStringLiteral("--out"), outDir + QStringLiteral("/bare.pdf")});
        if (withPeer)
            peer.runs << runProgram(
                QStringLiteral("/usr/bin/python3"),
                {reportlab, QString::number(refRows), outDir + QStringLiteral("/reportlab.pdf")});
    }
    // The long run happens once, outside the runs loop. With the default 10000 pages it asks for
    // 600000 rows.
    if (longPages > 0)
        longText.runs << engine("text", longPages * kLinesPerPage, QStringLiteral("long.pdf"));

    std::printf("\nPDF writers, reference geometry: A4 landscape, 6 pt Arial, 60 lines x 18 "
                "cells, 1,000 pages (%d run%s; medians, minimums)\n\n",
                runs, runs == 1 ? "" : "s");
    std::printf("  %-34s %9s %9s %9s %9s\n", "", "median s", "min s", "file MB", "peak MB");
    auto row = [](const char *what, const StageFigures &f) {
        // A writer with no runs, or whose first run returned an empty map, prints "not run"
        // instead of figures.
        if (f.runs.isEmpty() || f.runs.first().isEmpty()) {
            std::printf("  %-34s %9s\n", what, "not run");
            return;
        }
        std::printf("  %-34s %9.2f %9.2f %9.2f %9.1f\n", what, f.median(QStringLiteral("seconds")),
                    f.minimum(QStringLiteral("seconds")), f.median(QStringLiteral("file_mb")),
                    f.median(QStringLiteral("rss_kb")) / 1024);
    };
    row("engine, text PDF writer", text);
    row("engine, QPdfWriter output", qt);
    row("bare QPdfWriter loop", bare);
    row("ReportLab", peer);
    const double t = text.median(QStringLiteral("seconds"));
    std::printf("\n  QPdfWriter output / text writer: %.2f   target >= 3\n",
                qt.median(QStringLiteral("seconds")) / t);
    std::printf("  bare QPdfWriter loop / text writer: %.2f\n",
                bare.median(QStringLiteral("seconds")) / t);
    // Peer ratios are printed only when the peer ran and its first run gave figures; otherwise its
    // medians would be taken from empty maps.
    if (withPeer && !peer.runs.first().isEmpty()) {
        std::printf("  ReportLab / text writer: %.2f   target >= 3\n",
                    peer.median(QStringLiteral("seconds")) / t);
        std::printf("  file text writer / ReportLab: %.2f   target <= 1\n",
                    text.median(QStringLiteral("file_mb")) /
                        peer.median(QStringLiteral("file_mb")));
    }
    if (longPages > 0 && !longText.runs.first().isEmpty())
        std::printf("\n  text writer, %d pages: %.2f s, %.1f MB file, peak %.1f MB   target <= 64 "
                    "MB\n",
                    int(longText.median(QStringLiteral("pages"))),
                    longText.median(QStringLiteral("seconds")),
                    longText.median(QStringLiteral("file_mb")),
                    longText.median(QStringLiteral("rss_kb")) / 1024);
    return 0;
}

int drive(int runs, bool quick, const QString &layoutDir, const QString &outDir)
{
    // --quick divides both row counts by ten, so the reference becomes 100 pages.
    const int bigRows = quick ? 10000 : 100000;
    const int refRows = quick ? 6000 : 60000; // 1,000 pages of 60 lines
    const QString reference = layoutDir + QStringLiteral("/reference.report.xml");
    const QString grouped = layoutDir + QStringLiteral("/grouped.report.xml");
    auto pdf = [&](const QString &name) -> QString { return outDir + u'/' + name; };

    StageFigures bareBig, groupedBig, bareRef, engineRef, engineQuarter, preview, bareImage;
    for (int i = 0; i < runs; ++i) {
        std::fprintf(stderr, "run %d of %d\n", i + 1, runs);
        bareBig.runs << runStage({QStringLiteral("--stage"), QStringLiteral("bare-pdf"),
                                  QStringLiteral("--rows"), QString::number(bigRows),
                                  QStringLiteral("--out"), pdf(QStringLiteral("bare-big.pdf"))});
        groupedBig.runs << runStage({QStringLiteral("--stage"), QStringLiteral("report-pdf"),
                                     QStringLiteral("--layout"), grouped, QStringLiteral("--rows"),
                                     QString::number(bigRows), QStringLiteral("--out"),
                                     pdf(QStringLiteral("grouped-big.pdf"))});
        bareRef.runs << runStage({QStringLiteral("--stage"), QStringLiteral("bare-pdf"),
                                  QStringLiteral("--rows"), QString::number(refRows),
                                  QStringLiteral("--out"), pdf(QStringLiteral("bare-ref.pdf"))});
        engineRef.runs << runStage({QStringLiteral("--stage"), QStringLiteral("report-pdf"),
                                    QStringLiteral("--layout"), reference, QStringLiteral("--rows"),
                                    QString::number(refRows), QStringLiteral("--out"),
                                    pdf(QStringLiteral("engine-ref.pdf"))});
        // The quarter run, 15000 rows or 250 pages, is set against the full run to check that peak
        // memory stays flat as pages grow.
        engineQuarter.runs << runStage(
            {QStringLiteral("--stage"), QStringLiteral("report-pdf"), QStringLiteral("--layout"),
             reference, QStringLiteral("--rows"), QString::number(refRows / 4),
             QStringLiteral("--out"), pdf(QStringLiteral("engine-quarter.pdf"))});
        preview.runs << runStage({QStringLiteral("--stage"), QStringLiteral("preview"),
                                  QStringLiteral("--layout"), reference, QStringLiteral("--rows"),
                                  QString::number(refRows)});
        // bare-image takes no rows; its stage always draws 50 full pages.
        bareImage.runs << runStage({QStringLiteral("--stage"), QStringLiteral("bare-image")});
    }

    auto line = [](const char *what, const StageFigures &f, const QString &key, const char *unit) {
        std::printf("  %-44s median %9.3f  min %9.3f %s\n", what, f.median(key), f.minimum(key),
                    unit);
    };
    std::printf("\nReport engine benchmark (%d run%s; medians and minimums)\n\n", runs,
                runs == 1 ? "" : "s");

    std::printf("1. %d detail lines, grouped report (driver groups with sums), to PDF\n", bigRows);
    line("bare QPdfWriter loop", bareBig, QStringLiteral("seconds"), "s");
    line("engine (pagination + drawing)", groupedBig, QStringLiteral("seconds"), "s");
    std::printf(
        "  pages %d (bare %d); engine %.0f pages/s; peak RSS engine %.1f MB, bare %.1f MB\n",
        int(groupedBig.median(QStringLiteral("pages"))),
        int(bareBig.median(QStringLiteral("pages"))),
        groupedBig.median(QStringLiteral("pages")) / groupedBig.median(QStringLiteral("seconds")),
        groupedBig.median(QStringLiteral("rss_kb")) / 1024,
        bareBig.median(QStringLiteral("rss_kb")) / 1024);
    std::printf(
        "  ratio engine / bare loop: %.2f (median), %.2f (min)   target <= 1.2\n\n",
        groupedBig.median(QStringLiteral("seconds")) / bareBig.median(QStringLiteral("seconds")),
        groupedBig.minimum(QStringLiteral("seconds")) / bareBig.minimum(QStringLiteral("seconds")));

    std::printf("2. Reference geometry: A4 landscape, 6 pt Arial, 60 lines x 18 cells, %d pages\n",
                refRows / kLinesPerPage);
    line("bare QPdfWriter loop", bareRef, QStringLiteral("seconds"), "s");
    line("engine (pagination + drawing)", engineRef, QStringLiteral("seconds"), "s");
    line("  pagination pass (pages composed, spooled)", engineRef, QStringLiteral("pagination_s"),
         "s");
    line("  drawing pass", engineRef, QStringLiteral("drawing_s"), "s");
    std::printf(
        "  ratio engine / bare loop: %.2f (median), %.2f (min)   target <= 1.2\n",
        engineRef.median(QStringLiteral("seconds")) / bareRef.median(QStringLiteral("seconds")),
        engineRef.minimum(QStringLiteral("seconds")) / bareRef.minimum(QStringLiteral("seconds")));
    // A ratio of 0.10 means composing the pages may cost at most a tenth of drawing them.
    std::printf("  pagination / drawing: %.3f                          target <= 0.10\n",
                engineRef.median(QStringLiteral("pagination_s")) /
                    engineRef.median(QStringLiteral("drawing_s")));
    std::printf(
        "  engine %.0f pages/s; file %.1f MB (bare %.1f MB)\n",
        engineRef.median(QStringLiteral("pages")) / engineRef.median(QStringLiteral("seconds")),
        engineRef.median(QStringLiteral("file_mb")), bareRef.median(QStringLiteral("file_mb")));
    std::printf("  peak RSS: %d pages %.1f MB, %d pages %.1f MB, bare loop %.1f MB   target flat, "
                "<= 64 MB\n\n",
                int(engineQuarter.median(QStringLiteral("pages"))),
                engineQuarter.median(QStringLiteral("rss_kb")) / 1024,
                int(engineRef.median(QStringLiteral("pages"))),
                engineRef.median(QStringLiteral("rss_kb")) / 1024,
                bareRef.median(QStringLiteral("rss_kb")) / 1024);

    std::printf("3. Preview (pages kept as display lists), reference geometry\n");
    line("first page ready", preview, QStringLiteral("first_page_s"), "s");
    line("all pages built", preview, QStringLiteral("all_pages_s"), "s");
    line("page drawn at 96 dpi, engine", preview, QStringLiteral("render_ms_per_page"), "ms");
    line("page drawn at 96 dpi, bare QImage loop", bareImage, QStringLiteral("render_ms_per_page"),
         "ms");
    std::printf("  ratio page drawing engine / bare: %.2f             target <= 1.5\n",
                preview.median(QStringLiteral("render_ms_per_page")) /
                    bareImage.median(QStringLiteral("render_ms_per_page")));
    std::printf("  peak RSS with %d pages kept: %.1f MB\n",
                int(preview.median(QStringLiteral("pages"))),
                preview.median(QStringLiteral("rss_kb")) / 1024);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A GUI application is created because the stages use fonts, QPainter and QPdfWriter.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Report engine benchmark"));
    parser.addHelpOption();
    const QCommandLineOption stage(QStringLiteral("stage"),
                                   QStringLiteral("Run one measurement: bare-pdf, report-pdf, "
                                                  "preview, bare-image."),
                                   QStringLiteral("name"));
    const QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("Detail rows."),
                                  QStringLiteral("n"), QStringLiteral("60000"));
    // The default layout path is built from the KORVA_BENCH_DIR macro given at build time.
    const QCommandLineOption layout(
        QStringLiteral("layout"), QStringLiteral("Layout file."), QStringLiteral("file"),
        QStringLiteral(KORVA_BENCH_DIR "/layouts/reference.report.xml"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PDF file to write."),
                                 QStringLiteral("file"));
    const QCommandLineOption runs(QStringLiteral("runs"),
                                  QStringLiteral("Runs of each measurement."), QStringLiteral("n"),
                                  QStringLiteral("3"));
    const QCommandLineOption quick(QStringLiteral("quick"),
                                   QStringLiteral("A tenth of the rows, for a first look."));
    const QCommandLineOption writer(QStringLiteral("writer"),
                                    QStringLiteral("PDF output of the report-pdf stage: text or "
                                                   "qt (default: KORVA_PDF_WRITER)."),
                                    QStringLiteral("name"));
    const QCommandLineOption writers(
        QStringLiteral("pdf-writers"),
        QStringLiteral("Compare the PDF outputs, the bare loop and ReportLab instead."));
    const QCommandLineOption reportlab(
        QStringLiteral("reportlab"),
        QStringLiteral("ReportLab peer script (bench/reportlab_reference.py); none: skipped."),
        QStringLiteral("file"));
    const QCommandLineOption longPages(
        QStringLiteral("long-pages"),
        QStringLiteral("Pages of the text writer's peak-memory run (0: none)."),
        QStringLiteral("n"), QStringLiteral("10000"));
    parser.addOptions(
        {stage, rows, layout, out, runs, quick, writer, writers, reportlab, longPages});
    parser.process(app);

    QTemporaryDir tmp;
    // Without --out, the PDF goes to a temporary directory that is removed when tmp is destroyed
    // at the end of main.
    const QString outPath =
        parser.isSet(out) ? parser.value(out) : tmp.filePath(QStringLiteral("bench.pdf"));
    const QString name = parser.value(stage);
    // n feeds bare-pdf, report-pdf and preview. The default 60000 rows give 1000 pages of 60
    // lines.
    const int n = parser.value(rows).toInt();
    if (name == QStringLiteral("bare-pdf"))
        return stageBarePdf(n, outPath);
    if (name == QStringLiteral("report-pdf")) {
        // The environment's writer is the default. Only the exact values qt and text override it;
        // any other --writer value keeps the default.
        PdfOutput::Writer chosen = PdfOutput::writerFromEnvironment();
        if (parser.value(writer) == QStringLiteral("qt"))
            chosen = PdfOutput::Writer::QtPdfWriter;
        else if (parser.value(writer) == QStringLiteral("text"))
            chosen = PdfOutput::Writer::Text;
        return stageReportPdf(parser.value(layout), n, outPath, chosen);
    }
    if (name == QStringLiteral("preview"))
        return stagePreview(parser.value(layout), n, 50);
    if (name == QStringLiteral("bare-image"))
        return stageBareImage(50);
    // Any name not matched above is rejected with 2. An empty name falls through to a driver.
    if (!name.isEmpty()) {
        std::fprintf(stderr, "unknown stage %s\n", qPrintable(name));
        return 2;
    }
    // --pdf-writers picks the writer comparison over the default benchmark. Both drivers clamp
    // --runs to at least 1.
    if (parser.isSet(writers))
        return driveWriters(
            std::max(1, parser.value(runs).toInt()), parser.value(longPages).toInt(),
            QStringLiteral(KORVA_BENCH_DIR "/layouts"), tmp.path(), parser.value(reportlab));
    return drive(std::max(1, parser.value(runs).toInt()), parser.isSet(quick),
                 QStringLiteral(KORVA_BENCH_DIR "/layouts"), tmp.path());
}
