// The net billing report end to end on a demo database: the statement, the
// first page, the whole PDF and peak memory, against the bare statement and
// a bare QPdfWriter loop drawing the same cells. Each measurement runs in its
// own process (for its peak RSS); the driver prints medians and ratios.
//
//   korva_netbilling_bench --sqlite DIR | --postgres CONNINFO --from DD/MM/YYYY --to DD/MM/YYYY
//                          [--mode analytic|synthetic] [--runs N]
//   korva_netbilling_bench ... --stage statement|first-page|pdf|bare-draw [--out FILE]
//
// See docs/benchmarks.md (bench/netbilling_bench.sh makes the databases).

#include "core/Query.h"
#include "database/Database.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PdfOutput.h"
#include "reports/netbilling/NetBillingReports.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace korva;

namespace {

struct Args
{
    QStringList database; // the --sqlite/--postgres pair as given
    QDate from, to;
    NetBillingReports::Mode mode = NetBillingReports::Analytic;
    int runs = 3;
    QString stage, out;
};

long peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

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
    return p;
}

// One measurement in this process; prints "key=value" pairs.
int runStage(const Args &a)
{
    QSqlDatabase db = open(a);
    NetBillingReports reports(db);
    QElapsedTimer t;
    t.start();
    qint64 rows = 0;
    int pages = 0;
    if (a.stage == QLatin1String("statement")) {
        Query &q = reports.query(a.mode);
        bindNetBillingParameters(q, parameters(a));
        q.open();
        for (; !q.eof(); q.next()) {
            for (int c = 0; c < q.fieldCount(); ++c)
                (void)q.field(c).value();
            ++rows;
        }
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
    } else if (a.stage == QLatin1String("bare-draw")) {
        // The same cells drawn by a bare loop: rows read first (not timed),
        // then every column's text drawn at 6 pt, 60 lines a page.
        Query &q = reports.query(a.mode);
        bindNetBillingParameters(q, parameters(a));
        q.open();
        QList<QStringList> cells;
        for (; !q.eof(); q.next()) {
            QStringList row;
            for (int c = 0; c < std::min(q.fieldCount(), 18); ++c)
                row << q.field(c).asString();
            cells << row;
        }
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
        int line = 0;
        pages = 1;
        for (const QStringList &row : cells) {
            if (line == 60) {
                writer.newPage();
                ++pages;
                line = 0;
            }
            for (int c = 0; c < row.size(); ++c)
                painter.drawText(QPointF(50 + c * 420, 400 + line * 90), row[c]);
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

struct Samples
{
    QList<QHash<QString, double>> runs;
    double median(const QString &key) const
    {
        QList<double> v;
        for (const auto &r : runs)
            v << r.value(key);
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0 : v[v.size() / 2];
    }
    double minimum(const QString &key) const
    {
        double m = 1e300;
        for (const auto &r : runs)
            m = std::min(m, r.value(key));
        return runs.isEmpty() ? 0 : m;
    }
};

QHash<QString, double> child(const QStringList &base, const QString &stage, const QString &out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            base + QStringList{QStringLiteral("--stage"), stage, QStringLiteral("--out"), out});
    p.waitForFinished(-1);
    QHash<QString, double> values;
    for (const QByteArray &pair : p.readAllStandardOutput().trimmed().split(' ')) {
        const QList<QByteArray> kv = pair.split('=');
        if (kv.size() == 2)
            values.insert(QString::fromLatin1(kv[0]), kv[1].toDouble());
    }
    if (p.exitCode() != 0 || values.isEmpty()) {
        std::fprintf(stderr, "stage %s failed\n", qPrintable(stage));
        std::exit(1);
    }
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Args a;
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QStringList forwarded = args;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const QString &k = args[i];
        const QString &v = args[i + 1];
        if (k == QLatin1String("--sqlite") || k == QLatin1String("--postgres"))
            a.database = {k, v};
        else if (k == QLatin1String("--from"))
            a.from = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        else if (k == QLatin1String("--to"))
            a.to = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        else if (k == QLatin1String("--mode"))
            a.mode = v == QLatin1String("synthetic") ? NetBillingReports::Synthetic
                                                     : NetBillingReports::Analytic;
        else if (k == QLatin1String("--runs"))
            a.runs = v.toInt();
        else if (k == QLatin1String("--stage"))
            a.stage = v;
        else if (k == QLatin1String("--out"))
            a.out = v;
    }
    if (a.database.size() != 2 || !a.from.isValid() || !a.to.isValid()) {
        std::fprintf(stderr, "usage: korva_netbilling_bench --sqlite DIR|--postgres CONNINFO "
                             "--from DD/MM/YYYY --to DD/MM/YYYY [--mode analytic|synthetic] "
                             "[--runs N] [--stage S --out FILE]\n");
        return 2;
    }
    if (!a.stage.isEmpty())
        return runStage(a);

    QTemporaryDir dir;
    Samples statement, firstPage, pdf, bare;
    for (int r = 0; r < a.runs; ++r) {
        statement.runs << child(forwarded, QStringLiteral("statement"), dir.filePath("s"));
        firstPage.runs << child(forwarded, QStringLiteral("first-page"), dir.filePath("f"));
        pdf.runs << child(forwarded, QStringLiteral("pdf"), dir.filePath("r.pdf"));
        bare.runs << child(forwarded, QStringLiteral("bare-draw"), dir.filePath("b.pdf"));
    }
    const QString s = QStringLiteral("seconds");
    const double floor = statement.median(s) + bare.median(s);
    std::printf("%s %s, %s to %s: %.0f rows, %.0f pages\n", qPrintable(a.database[0]),
                a.mode == NetBillingReports::Analytic ? "analytic" : "synthetic",
                qPrintable(a.from.toString(QStringLiteral("dd/MM/yyyy"))),
                qPrintable(a.to.toString(QStringLiteral("dd/MM/yyyy"))), statement.median("rows"),
                pdf.median("pages"));
    std::printf("  bare statement   %7.2f s (min %.2f)  %6.1f MB\n", statement.median(s),
                statement.minimum(s), statement.median("rss_kb") / 1024);
    std::printf("  bare page drawing%7.2f s (min %.2f)\n", bare.median(s), bare.minimum(s));
    std::printf("  first page       %7.2f s (min %.2f)  %.2f x statement\n", firstPage.median(s),
                firstPage.minimum(s), firstPage.median(s) / statement.median(s));
    std::printf("  whole PDF        %7.2f s (min %.2f)  %6.1f MB  %.2f x statement\n",
                pdf.median(s), pdf.minimum(s), pdf.median("rss_kb") / 1024,
                pdf.median(s) / statement.median(s));
    std::printf("  PDF / (statement + bare drawing) = %.2f (target <= 2)\n", pdf.median(s) / floor);
    return 0;
}
