// Benchmark of the workbook writer against a bare libxlsxwriter loop over
// the same cells, with the peers (Python XlsxWriter, exceljs streaming) in
// the same run. See docs/benchmarks.md ("Workbook"). Ratios matter, not
// absolute seconds. Each producer runs in a process of its own, so each
// peak memory figure is its own.

#include "PeakMemory.h"

#include "spreadsheet/SheetRows.h"
#include "spreadsheet/WorkbookWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

using namespace korva;

namespace {

constexpr int kTextColumns = 8;
constexpr int kNumberColumns = 12;
constexpr int kColumns = kTextColumns + kNumberColumns;

// The cells, the same in every producer (see workbook_peers.py / .js):
// text column t of row r is "Texto <t> linha <r>", number column n is
// r * 1.25 + n. Text columns come first.
QString cellText(qint64 row, int t)
{
    // Must produce the same text as the snprintf format in stageBare: row 3, text column 2 gives
    // "Texto 2 linha 3".
    return QStringLiteral("Texto %1 linha %2").arg(t).arg(row);
}

double number(qint64 row, int n)
{
    // `n` counts number columns from 0, not sheet columns: row 4, n 2 gives 4 * 1.25 + 2 = 7.0.
    return static_cast<double>(row) * 1.25 + n;
}

// The rows made on the fly from the row number: nothing is held.
class GeneratedRows : public SheetRows
{
public:
    // `rows` counts data rows only; with 0 the source is at its end straight after first().
    explicit GeneratedRows(qint64 rows) : m_rows(rows) {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool atEnd() const override { return m_row >= m_rows; }
    int columnCount() const override { return kColumns; }
    QString columnTitle(int column) const override
    {
        return QStringLiteral("Coluna %1").arg(column + 1);
    }
    FieldType columnType(int column) const override
    {
        // Sheet columns 0 to 7 are strings and 8 to 19 are floats, the same split stageBare
        // writes.
        return column < kTextColumns ? FieldType::String : FieldType::Float;
    }
    QVariant value(int column) const override
    {
        // The text index goes to cellText as is, while number columns are shifted back by
        // kTextColumns, so sheet column 8 is number(row, 0), matching stageBare's kTextColumns +
        // n.
        return column < kTextColumns ? QVariant(cellText(m_row, column))
                                     : QVariant(number(m_row, column - kTextColumns));
    }
    // The display text is built from value(), so the two cannot drift apart.
    QString text(int column) const override { return displayText(value(column)); }

private:
    qint64 m_rows;
    qint64 m_row = 0;
};

// Prints the one line that runOne parses with its regular expression; the key names and their
// order must stay in step with it. The file size is in decimal megabytes (bytes / 1e6). The flush
// makes the line reach the parent's pipe before the process exits.
void printResult(double seconds, const QString &path)
{
    std::printf("seconds=%.4f rss_kb=%ld file_mb=%.2f\n", seconds, peakRssKb(),
                QFile(path).size() / 1e6);
    std::fflush(stdout);
}

// The timer spans the whole write, from building the source to the finished file. The progress
// callback always returns true.
int stageWriter(qint64 rows, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    GeneratedRows source(rows);
    WorkbookWriter::Options options;
    options.progress = [](qint64) { return true; };
    const WorkbookResult result = WorkbookWriter::write(source, path, options);
    // The message goes to stderr, which runOne forwards to the terminal. Exit code 1 makes runOne
    // record a failed run.
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    printResult(clock.nsecsElapsed() / 1e9, path);
    return 0;
}

// What a hand-written C program does with libxlsxwriter: constant memory,
// one write call per cell, the text formatted into a buffer.
int stageBare(qint64 rows, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    // Options start zeroed and only constant memory is switched on. In that libxlsxwriter mode
    // rows must be written in ascending order, which both loops below keep.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Relatório");
    // 64 bytes holds the longest text, "Texto 7 linha " followed by up to 19 digits of a 64-bit
    // row.
    char buffer[64];
    // The titles take sheet row 0, so data row r goes to sheet row r + 1.
    for (int c = 0; c < kColumns; ++c) {
        std::snprintf(buffer, sizeof buffer, "Coluna %d", c + 1);
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), buffer, nullptr);
    }
    for (qint64 r = 0; r < rows; ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (int t = 0; t < kTextColumns; ++t) {
            std::snprintf(buffer, sizeof buffer, "Texto %d linha %lld", t,
                          static_cast<long long>(r));
            worksheet_write_string(ws, row, static_cast<lxw_col_t>(t), buffer, nullptr);
        }
        for (int n = 0; n < kNumberColumns; ++n)
            worksheet_write_number(ws, row, static_cast<lxw_col_t>(kTextColumns + n), number(r, n),
                                   nullptr);
    }
    // workbook_close writes the file. On failure nothing is printed, and the exit code 1 alone
    // marks the run as failed.
    if (workbook_close(wb) != LXW_NO_ERROR)
        return 1;
    printResult(clock.nsecsElapsed() / 1e9, path);
    return 0;
}

// `ok` stays false when the child failed or printed no parsable line. `rssMb` is kilobytes / 1024,
// while `fileMb` stays in decimal megabytes as the child printed it.
struct Figures
{
    bool ok = false;
    double seconds = 0;
    double rssMb = 0;
    double fileMb = 0;
};

// Waits with no timeout. Stderr is forwarded to this process's terminal and only stdout is read
// back. A non-zero exit code returns the default, failed Figures.
Figures runOne(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    Figures f;
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return f;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Takes the first match anywhere in the output: "seconds=1.2345 rss_kb=51200 file_mb=12.34"
    // gives 1.2345 s, 50 MB peak and 12.34 MB file. The rss field accepts a minus sign as well as
    // digits.
    const QRegularExpression re(
        QStringLiteral("seconds=([0-9.]+) rss_kb=([0-9-]+) file_mb=([0-9.]+)"));
    const auto m = re.match(out);
    if (!m.hasMatch())
        return f;
    f.ok = true;
    f.seconds = m.captured(1).toDouble();
    f.rssMb = m.captured(2).toDouble() / 1024;
    f.fileMb = m.captured(3).toDouble();
    return f;
}

struct Producer
{
    QString name;
    QString program;
    QStringList arguments; // the path and row count are appended
};

int drive(qint64 rows, int runs, const QStringList &only)
{
    // The writer and bare stages re-run this same executable with --stage, so each gets a process
    // and a peak memory of its own.
    const QString self = QCoreApplication::applicationFilePath();
    const QString peers = QStringLiteral(KORVA_BENCH_DIR);
    // Only the exceljs script gets this extra argument, placed before the path and row count.
    const QString peerRoot = QDir::home().filePath(QStringLiteral(".cache/korva-bench"));
    QList<Producer> producers{
        {QStringLiteral("writer"), self, {QStringLiteral("--stage"), QStringLiteral("writer")}},
        {QStringLiteral("bare"), self, {QStringLiteral("--stage"), QStringLiteral("bare")}},
        {QStringLiteral("python-xlsxwriter"),
         QStringLiteral("/usr/bin/python3"),
         {peers + QStringLiteral("/workbook_peers.py")}},
        {QStringLiteral("exceljs"),
         QStringLiteral("node"),
         {peers + QStringLiteral("/workbook_peers.js"), peerRoot}},
    };
    // QProcess::execute blocks until the install script ends, and its exit status is ignored.
    // Setting KORVA_BENCH_NO_INSTALL skips the script altogether.
    if (!qEnvironmentVariableIsSet("KORVA_BENCH_NO_INSTALL")) {
        // The peers are the benchmark's own business: it installs them.
        QProcess::execute(QStringLiteral("bash"), {peers + QStringLiteral("/workbook_peers.sh")});
    }
    // The temporary directory and anything left in it are removed when `dir` goes out of scope.
    QTemporaryDir dir;
    std::printf("%lld rows x %d columns (%d text, %d numbers), %d run(s) each\n",
                static_cast<long long>(rows), kColumns, kTextColumns, kNumberColumns, runs);
    QMap<QString, QList<Figures>> all;
    // Producers take turns within each run rather than finishing all their runs back to back.
    for (int run = 0; run < runs; ++run) {
        for (const Producer &p : producers) {
            if (!only.isEmpty() && !only.contains(p.name))
                continue;
            const QString path = dir.filePath(p.name + QStringLiteral(".xlsx"));
            const Figures f =
                runOne(p.program, p.arguments + QStringList{path, QString::number(rows)});
            // The child has already measured the file, so it is deleted at once; at most one
            // output file exists at a time.
            QFile::remove(path);
            // Failed runs are stored too, so a producer that ran but never succeeded is still in
            // `all` and reported as not available.
            all[p.name] << f;
        }
    }
    // With an even count this picks the upper middle value: sorted [1, 2, 3, 4] gives index 2,
    // which is 3. The empty case is never reached, because empty lists are skipped below.
    auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0.0 : v[v.size() / 2];
    };
    QMap<QString, double> medians;
    std::printf("%-18s %10s %10s %12s %10s %9s\n", "producer", "median s", "min s", "rows/s",
                "peak MB", "file MB");
    for (const Producer &p : producers) {
        QList<double> seconds;
        double rss = 0;
        double file = 0;
        // Peak memory is the maximum over the successful runs; the file size comes from the last
        // successful one.
        for (const Figures &f : all.value(p.name)) {
            if (!f.ok)
                continue;
            seconds << f.seconds;
            rss = std::max(rss, f.rssMb);
            file = f.fileMb;
        }
        if (seconds.isEmpty()) {
            // Producers left out by --only never reach `all` and print no line.
            if (all.contains(p.name))
                std::printf("%-18s not available (see workbook_peers.sh)\n", qPrintable(p.name));
            continue;
        }
        const double med = median(seconds);
        medians[p.name] = med;
        // Throughput uses the median: 100000 rows in a median of 2.0 s gives 50000 rows/s.
        std::printf("%-18s %10.2f %10.2f %12.0f %10.1f %9.1f\n", qPrintable(p.name), med,
                    *std::min_element(seconds.begin(), seconds.end()), rows / med, rss, file);
    }
    // Each ratio is printed only when both medians exist. Writer 2.4 s over bare 2.0 s prints
    // 1.20; below 1 the writer was faster.
    if (medians.contains(QStringLiteral("writer")) && medians.contains(QStringLiteral("bare")))
        std::printf("writer / bare loop: %.2f (target <= 1.2)\n",
                    medians[QStringLiteral("writer")] / medians[QStringLiteral("bare")]);
    if (medians.contains(QStringLiteral("writer")) && medians.contains(QStringLiteral("exceljs")))
        std::printf("exceljs / writer: %.2f (target >= 1.5)\n",
                    medians[QStringLiteral("exceljs")] / medians[QStringLiteral("writer")]);
    if (medians.contains(QStringLiteral("writer")) &&
        medians.contains(QStringLiteral("python-xlsxwriter")))
        std::printf("python-xlsxwriter / writer: %.2f\n",
                    medians[QStringLiteral("python-xlsxwriter")] /
                        medians[QStringLiteral("writer")]);
    // Returns 0 even when every producer failed.
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Workbook writer benchmark"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("rows"), QStringLiteral("Data rows (100000)."),
                      QStringLiteral("n"), QStringLiteral("100000")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs per producer (3)."),
                      QStringLiteral("n"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("only"),
                      QStringLiteral("Producers to run (writer,bare,python-xlsxwriter,exceljs)."),
                      QStringLiteral("list")});
    parser.addOption({QStringLiteral("stage"), QStringLiteral("Internal: one producer run."),
                      QStringLiteral("name")});
    parser.addPositionalArgument(QStringLiteral("path rows"), QStringLiteral("Internal."));
    parser.process(app);

    // Child mode: exactly two positional arguments are required, otherwise exit code 2. Any stage
    // name other than "writer" runs the bare loop.
    if (parser.isSet(QStringLiteral("stage"))) {
        const QStringList args = parser.positionalArguments();
        if (args.size() != 2)
            return 2;
        // Text that is not a number converts to 0 rows.
        const qint64 rows = args[1].toLongLong();
        return parser.value(QStringLiteral("stage")) == QLatin1String("writer")
                   ? stageWriter(rows, args[0])
                   : stageBare(rows, args[0]);
    }
    // Empty items are dropped, so an absent or empty --only selects every producer.
    const QStringList only =
        parser.value(QStringLiteral("only")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A --runs value that does not parse becomes 0, which runs nothing and prints only the
    // headings.
    return drive(parser.value(QStringLiteral("rows")).toLongLong(),
                 parser.value(QStringLiteral("runs")).toInt(), only);
}
