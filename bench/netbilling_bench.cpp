// The net billing report end to end on a demo database: the statement, the
// first page, the whole PDF and peak memory, against the bare statement and
// a bare QPdfWriter loop drawing the same cells. Each measurement runs in its
// own process (for its peak RSS); the driver prints medians and ratios.
//
//   korva_netbilling_bench --sqlite DIR | --postgres CONNINFO --from DD/MM/YYYY --to DD/MM/YYYY
//                          [--scale-sqlite DIR | --scale-postgres CONNINFO]
//                          [--mode analytic|synthetic] [--runs N]
//                          [--document-base cte|trip] [--date-filter
//                          issue|departure|service|return]
//   korva_netbilling_bench ... --stage statement|first-page|pdf|xlsx|bare-draw [--out FILE]
//                              [--lines-per-page N]   (bare-draw; the driver passes the report's)
//   korva_netbilling_bench ... --stage plan|analyze   (the engine's plan of the statement;
//                                                      analyze: PostgreSQL's EXPLAIN ANALYZE)
//
// With a scale database (the same month in a table ten times larger) its
// stages run in the same loop, so the scale ratio is measured side by side.
// See docs/benchmarks.md (bench/netbilling_bench.sh makes the databases).

#include "BenchTiming.h"
#include "PeakMemory.h"

#include "core/Query.h"
#include "core/SqlDialect.h"
#include "core/SqlLexer.h"
#include "database/Database.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PdfOutput.h"
#include "reports/netbilling/NetBillingReports.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>

using namespace korva;

namespace {

struct Args
{
    QStringList database; // the --sqlite/--postgres pair as given
    QStringList scale;    // the same for the scale database, as --sqlite/--postgres
    QDate from, to;
    NetBillingReports::Mode mode = NetBillingReports::Analytic;
    int documentBase = NetBillingParameters::ByCte;
    int dateFilter = NetBillingParameters::Issue;
    int runs = 3;
    int linesPerPage = 50; // bare drawing: detail lines a page
    QString stage, out;
};

QSqlDatabase open(const Args &a)
{
    if (a.database.value(0) == QLatin1String("--sqlite"))
        return db::openSqlite(a.database.value(1), QStringLiteral("bench"),
                              QStringLiteral("KORVA"));
    return db::openPostgres(a.database.value(1), QStringLiteral("bench"));
}

NetBillingParameters parameters(const Args &a)
{
    NetBillingParameters p;
    p.start = a.from;
    p.end = a.to;
    p.documentBase = a.documentBase;
    p.dateFilter = a.dateFilter;
    return p;
}

void readAll(Query &q, const std::function<void(Query &)> &row)
{
    for (; !q.eof(); q.next())
        row(q);
}

// The engine's plan of a report statement with the run's values bound.
// PostgreSQL cannot prepare an EXPLAIN, so there the values go into the text
// as untyped literals, which the planner resolves as it does the driver's
// untyped parameters when it makes the custom plan of the first runs.
int printPlan(QSqlDatabase &db, Query &report, const NetBillingParameters &p, bool analyze)
{
    bindNetBillingParameters(report, p);
    QStringList lines;
    if (db::engineOf(db) == db::Engine::SQLite) {
        Query plan(db);
        plan.setSql(QStringLiteral("EXPLAIN QUERY PLAN ") + report.sqlText());
        bindNetBillingParameters(plan, p);
        plan.open();
        readAll(plan, [&lines](Query &q) {
            lines << q.field(0).asString() + u' ' + q.field(1).asString() + u' ' +
                         q.field(3).asString();
        });
    } else {
        QString text;
        const QString statement = SqlDialect::forDatabase(db).translate(report.sqlText()).first();
        for (const SqlToken &t : tokenizeSql(statement)) {
            text += t.kind == SqlToken::Parameter
                        ? QLatin1Char('\'') + report.param(t.parameterName().toUpper()).toString() +
                              QLatin1Char('\'')
                        : t.text;
        }
        const PostgresSettingsScope settings(db, report.postgresSettings());
        QSqlQuery q(db);
        if (!q.exec((analyze ? QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ")
                             : QStringLiteral("EXPLAIN ")) +
                    text)) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
        while (q.next())
            lines << q.value(0).toString();
    }
    std::printf("%s\n", qPrintable(lines.join(u'\n')));
    return 0;
}

// One measurement in this process; prints "key=value" pairs.
int measureHere(const Args &a)
{
    QSqlDatabase db = open(a);
    NetBillingReports reports(db);
    if (a.stage == QLatin1String("plan") || a.stage == QLatin1String("analyze"))
        return printPlan(db, reports.query(a.mode), parameters(a),
                         a.stage == QLatin1String("analyze"));
    QElapsedTimer t;
    t.start();
    qint64 rows = 0;
    int pages = 0;
    if (a.stage == QLatin1String("statement")) {
        // The report's statement alone: every value of every row read.
        Query &q = reports.query(a.mode);
        bindNetBillingParameters(q, parameters(a));
        q.open();
        readAll(q, [&rows](Query &q) {
            for (int c = 0; c < q.fieldCount(); ++c)
                (void)q.field(c).value();
            ++rows;
        });
    } else if (a.stage == QLatin1String("first-page")) {
        reports.open(a.mode, parameters(a));
        ReportDocument document;
        document.startBuilding(reports.report(a.mode));
        while (document.pageCount() == 0 && document.buildMore(5)) {
        }
        pages = document.pageCount();
    } else if (a.stage == QLatin1String("pdf")) {
        reports.open(a.mode, parameters(a));
        if (a.mode == NetBillingReports::Analytic)
            reports.applyDriverPerPage(false);
        const OutputResult r = PdfOutput::write(reports.report(a.mode), a.out);
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.message));
            return 1;
        }
        pages = r.pages;
    } else if (a.stage == QLatin1String("xlsx")) {
        // The report's rows to a workbook, as korva-report --xlsx writes them.
        Query &q = reports.query(a.mode);
        bindNetBillingParameters(q, parameters(a));
        q.open();
        const WorkbookResult r = WorkbookWriter::write(q, a.out);
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.message));
            return 1;
        }
        rows = r.rows;
    } else if (a.stage == QLatin1String("bare-draw")) {
        // The same cells drawn by a bare loop on as many pages as the report
        // has: rows read first (not timed), then 18 texts a line at 6 pt and
        // on every page the texts of a page header (title, filter lines,
        // column titles) and footer, as a hand-written Qt program would.
        Query &q = reports.query(a.mode);
        bindNetBillingParameters(q, parameters(a));
        q.open();
        QList<QStringList> cells;
        readAll(q, [&cells](Query &q) {
            QStringList row;
            for (int c = 0; c < std::min(q.fieldCount(), 18); ++c)
                row << q.field(c).asString();
            cells << row;
        });
        rows = cells.size();
        t.restart();
        QPdfWriter writer(a.out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(a.mode == NetBillingReports::Analytic ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
        writer.setResolution(720);
        QPainter painter(&writer);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(60);
        painter.setFont(font);
        const int linesPerPage = std::max(1, a.linesPerPage);
        const int pageCount = std::max<int>(1, (cells.size() + linesPerPage - 1) / linesPerPage);
        auto frame = [&](int page) {
            painter.drawText(QPointF(3000, 150),
                             QStringLiteral("Relatório de Faturamento Líquido para Comissão"));
            for (int i = 0; i < 8; ++i)
                painter.drawText(QPointF(50, 250 + i * 70),
                                 QStringLiteral("Filtro %1: 0 - Todos").arg(i));
            for (int c = 0; c < 18; ++c)
                painter.drawText(QPointF(50 + c * 420, 900), QStringLiteral("Coluna %1").arg(c));
            painter.drawText(QPointF(50, 5700), QStringLiteral("TREVALLE Software"));
            painter.drawText(QPointF(2500, 5700), QStringLiteral("Usuário: KORVA"));
            painter.drawText(QPointF(4500, 5700), QStringLiteral("Emissão: 16/12/2026 21:41"));
            painter.drawText(QPointF(7000, 5700),
                             QStringLiteral("Página %1 de %2").arg(page).arg(pageCount));
        };
        int line = 0;
        pages = 1;
        frame(pages);
        for (const QStringList &row : cells) {
            if (line == linesPerPage) {
                writer.newPage();
                frame(++pages);
                line = 0;
            }
            for (int c = 0; c < row.size(); ++c)
                painter.drawText(QPointF(50 + c * 420, 1000 + line * 90), row[c]);
            ++line;
        }
    } else {
        std::fprintf(stderr, "unknown stage %s\n", qPrintable(a.stage));
        return 2;
    }
    std::printf("seconds=%.3f rows=%lld pages=%d rss_kb=%ld\n", t.elapsed() / 1000.0,
                static_cast<long long>(rows), pages, peakRssKb());
    return 0;
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

const QString seconds = QStringLiteral("seconds");

// The figures of one database over all runs.
struct DatabaseFigures
{
    StageFigures statement, firstPage, pdf, bare, quarterPdf;
};

void measure(const QStringList &database, const QStringList &common, const QString &outDir,
             bool withBaselines, const QString &quarterTo, DatabaseFigures &f)
{
    auto stage = [&](const QString &name, const QStringList &extra = {}) {
        QMap<QString, double> v =
            runStage(database + common + extra +
                     QStringList{QStringLiteral("--stage"), name, QStringLiteral("--out"),
                                 outDir + u'/' + name + QStringLiteral(".pdf")});
        if (v.isEmpty())
            std::exit(1);
        return v;
    };
    f.statement.runs << stage(QStringLiteral("statement"));
    f.firstPage.runs << stage(QStringLiteral("first-page"));
    f.pdf.runs << stage(QStringLiteral("pdf"));
    if (withBaselines) {
        // The bare loop draws the report's lines on as many pages.
        const double lines = f.statement.runs.last().value(QStringLiteral("rows")) /
                             std::max(1.0, f.pdf.runs.last().value(QStringLiteral("pages")));
        f.bare.runs << stage(QStringLiteral("bare-draw"), {QStringLiteral("--lines-per-page"),
                                                           QString::number(int(std::ceil(lines)))});
        // The to date comes last, so it overrides the common one.
        f.quarterPdf.runs << stage(QStringLiteral("pdf"), {QStringLiteral("--to"), quarterTo});
    }
}

void printTime(const char *what, const StageFigures &f, const StageFigures &statement)
{
    std::printf("  %-20s %8.2f s (min %6.2f) %7.1f MB  %5.2f x statement\n", what,
                f.median(seconds), f.minimum(seconds), f.median(QStringLiteral("rss_kb")) / 1024,
                f.median(seconds) / statement.median(seconds));
}

void printDatabase(const char *name, const DatabaseFigures &f)
{
    std::printf(" %s: %.0f rows, %.0f pages\n", name, f.statement.median(QStringLiteral("rows")),
                f.pdf.median(QStringLiteral("pages")));
    std::printf("  %-20s %8.2f s (min %6.2f) %7.1f MB\n", "bare statement",
                f.statement.median(seconds), f.statement.minimum(seconds),
                f.statement.median(QStringLiteral("rss_kb")) / 1024);
    printTime("first page", f.firstPage, f.statement);
    printTime("whole PDF", f.pdf, f.statement);
}

int drive(const Args &a, const QStringList &common)
{
    const QString loadBefore = loadAverage();
    QTemporaryDir dir;
    const QString quarterTo =
        a.from.addDays(a.from.daysTo(a.to) / 4).toString(QStringLiteral("dd/MM/yyyy"));
    DatabaseFigures main, scale;
    for (int r = 0; r < a.runs; ++r) {
        std::fprintf(stderr, "run %d of %d\n", r + 1, a.runs);
        measure(a.database, common, dir.path(), true, quarterTo, main);
        if (!a.scale.isEmpty())
            measure(a.scale, common, dir.path(), false, quarterTo, scale);
    }

    std::printf("%s %s, %s to %s (%d run%s, medians; load average %s before, %s after)\n",
                a.database[0] == QLatin1String("--sqlite") ? "SQLite" : "PostgreSQL",
                a.mode == NetBillingReports::Analytic ? "analytic" : "synthetic",
                qPrintable(a.from.toString(QStringLiteral("dd/MM/yyyy"))),
                qPrintable(a.to.toString(QStringLiteral("dd/MM/yyyy"))), a.runs,
                a.runs == 1 ? "" : "s", qPrintable(loadBefore), qPrintable(loadAverage()));
    printDatabase("database", main);
    std::printf("  %-20s %8.2f s (min %6.2f)  %.0f pages\n", "bare page drawing",
                main.bare.median(seconds), main.bare.minimum(seconds),
                main.bare.median(QStringLiteral("pages")));
    const double floor = main.statement.median(seconds) + main.bare.median(seconds);
    std::printf("  PDF / (statement + bare drawing) = %.2f (min %.2f)   target <= 2\n",
                main.pdf.median(seconds) / floor,
                main.pdf.minimum(seconds) /
                    (main.statement.minimum(seconds) + main.bare.minimum(seconds)));
    std::printf(
        "  peak memory: %.0f pages %.1f MB, %.0f pages %.1f MB (ratio %.2f for %.1fx the "
        "pages)\n",
        main.quarterPdf.median(QStringLiteral("pages")),
        main.quarterPdf.median(QStringLiteral("rss_kb")) / 1024,
        main.pdf.median(QStringLiteral("pages")), main.pdf.median(QStringLiteral("rss_kb")) / 1024,
        main.pdf.median(QStringLiteral("rss_kb")) /
            main.quarterPdf.median(QStringLiteral("rss_kb")),
        main.pdf.median(QStringLiteral("pages")) / main.quarterPdf.median(QStringLiteral("pages")));
    if (a.scale.isEmpty())
        return 0;
    printDatabase("scale database", scale);
    auto ratio = [&](const char *what, const StageFigures &large, const StageFigures &small) {
        std::printf("  scale / database, %-12s %5.2f (min %5.2f)   target <= 1.5\n", what,
                    large.median(seconds) / small.median(seconds),
                    large.minimum(seconds) / small.minimum(seconds));
    };
    ratio("statement", scale.statement, main.statement);
    ratio("first page", scale.firstPage, main.firstPage);
    ratio("whole PDF", scale.pdf, main.pdf);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts and drawing need a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Args a;
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QStringList common; // what every stage gets besides its database
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const QString &k = args[i];
        const QString &v = args[i + 1];
        if (k == QLatin1String("--sqlite") || k == QLatin1String("--postgres")) {
            a.database = {k, v};
            continue;
        }
        if (k == QLatin1String("--scale-sqlite") || k == QLatin1String("--scale-postgres")) {
            a.scale = {QStringLiteral("--") + k.mid(8), v};
            continue;
        }
        if (k == QLatin1String("--from"))
            a.from = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        else if (k == QLatin1String("--to"))
            a.to = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        else if (k == QLatin1String("--mode"))
            a.mode = v == QLatin1String("synthetic") ? NetBillingReports::Synthetic
                                                     : NetBillingReports::Analytic;
        else if (k == QLatin1String("--document-base"))
            a.documentBase = v == QLatin1String("trip") ? NetBillingParameters::ByTrip
                                                        : NetBillingParameters::ByCte;
        else if (k == QLatin1String("--date-filter"))
            a.dateFilter = int(QStringList{QStringLiteral("issue"), QStringLiteral("departure"),
                                           QStringLiteral("service"), QStringLiteral("return")}
                                   .indexOf(v));
        else if (k == QLatin1String("--runs"))
            a.runs = v.toInt();
        else if (k == QLatin1String("--stage"))
            a.stage = v;
        else if (k == QLatin1String("--lines-per-page"))
            a.linesPerPage = v.toInt();
        else if (k == QLatin1String("--out"))
            a.out = v;
        if (k != QLatin1String("--stage") && k != QLatin1String("--out") &&
            k != QLatin1String("--lines-per-page"))
            common << k << v;
    }
    if (a.database.size() != 2 || !a.from.isValid() || !a.to.isValid() || a.runs < 1 ||
        a.dateFilter < 0) {
        std::fprintf(stderr, "usage: korva_netbilling_bench --sqlite DIR|--postgres CONNINFO "
                             "--from DD/MM/YYYY --to DD/MM/YYYY [--scale-sqlite DIR|"
                             "--scale-postgres CONNINFO] [--mode analytic|synthetic] "
                             "[--document-base cte|trip] "
                             "[--date-filter issue|departure|service|return] "
                             "[--runs N] [--stage S --out FILE]\n");
        return 2;
    }
    if (!a.stage.isEmpty())
        return measureHere(a);
    return drive(a, common);
}
