// korva-report's command line: codes as integers, --period, outputs that
// would overwrite each other.

#include "tools/korva-report/ReportOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using korva::batch::parseReportOptions;
using korva::batch::ReportOptions;

// Checks only the parsing of korva-report's arguments; nothing here opens a database, and the
// SQLite folder is just an existing empty directory.
class TestReportOptions : public QObject
{
    Q_OBJECT

private slots:
    // Every path in the rows lives in this temporary folder, and refused() relies on it staying
    // empty.
    void init() { QVERIFY(m_dir.isValid()); }
    void refused_data();
    void refused();
    void period_data();
    void period();
    void largestCodeStaysExact();

private:
    // A minimal valid command line: the SQLite folder plus a fixed March 2026 range; every test
    // adds its outputs and filters to it.
    QStringList base() const
    {
        return {QStringLiteral("--sqlite"),   m_dir.path(),           QStringLiteral("--from"),
                QStringLiteral("01/03/2026"), QStringLiteral("--to"), QStringLiteral("31/03/2026")};
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

// Each row pairs extra arguments with a fragment of the expected error, in Portuguese as the tool
// prints it.
void TestReportOptions::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString a = path("a.pdf");
    QTest::newRow("one file twice") << QStringList{"--pdf", a, "--xlsx", a} << "mesmo arquivo";
    // The second spelling goes through "." and "x/.." and resolves to the same a.pdf, so paths
    // must be compared after normalising.
    QTest::newRow("same file spelt twice")
        << QStringList{"--pdf", a, "--xlsx", m_dir.path() + "/./x/../a.pdf"} << "mesmo arquivo";
    QTest::newRow("file among the pages")
        << QStringList{"--png", path("pages"), "--pdf", path("pages/r.pdf")}
        << "dentro da pasta de --png";
    QTest::newRow("statement folder holds an output")
        << QStringList{"--per-driver-pdf", path("drivers"), "--xlsx", path("drivers/1 - A.pdf")}
        << "dentro da pasta de --per-driver-pdf";
    QTest::newRow("changes written over the paid workbook")
        << QStringList{"--compare", path("paid.xlsx"), "--changes-xlsx", path("paid.xlsx")}
        << "--changes-xlsx e --compare indicam o mesmo arquivo";
    // Twenty digits exceed the largest qint64, 9223372036854775807, so the code is refused and not
    // wrapped or clamped.
    QTest::newRow("code beyond 64 bits")
        << QStringList{"--company", "99999999999999999999", "--pdf", a} << "--company deve ser";
    QTest::newRow("negative code")
        << QStringList{"--customer", "-1", "--pdf", a} << "--customer deve ser";
    QTest::newRow("decimal code") << QStringList{"--driver", "1.5", "--pdf", a}
                                  << "--driver deve ser";
    QTest::newRow("code in exponent form")
        << QStringList{"--trip", "1e3", "--pdf", a} << "--trip deve ser";
    // The last of two would be taken silently.
    QTest::newRow("option given twice")
        << QStringList{"--company", "9", "--pdf", a, "--company", "4"}
        << "--company foi informado mais de uma vez";
    QTest::newRow("output given twice")
        << QStringList{"--pdf", a, "--pdf", path("b.pdf")} << "--pdf foi informado mais de uma vez";
    // "-" stands for standard output, which can take a single file but not a folder of pages.
    QTest::newRow("stdout for a folder") << QStringList{"--png", "-"} << "--png pede uma pasta";
    QTest::newRow("stdout twice") << QStringList{"--pdf", "-", "--xlsx", "-"} << "mesmo arquivo";
    QTest::newRow("unknown period")
        << QStringList{"--period", "last-week", "--pdf", a} << "--period deve ser";
    // The lock timeout is whole seconds from 1 to 86400, one day; 0, 86401 and 2.5 all fall
    // outside that.
    QTest::newRow("no wait for locks")
        << QStringList{"--lock-timeout", "0", "--pdf", a} << "--lock-timeout deve ser";
    QTest::newRow("lock wait beyond a day")
        << QStringList{"--lock-timeout", "86401", "--pdf", a} << "--lock-timeout deve ser";
    QTest::newRow("lock wait not in seconds")
        << QStringList{"--lock-timeout", "2.5", "--pdf", a} << "--lock-timeout deve ser";
}

void TestReportOptions::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QStringList all = base();
    // Keeps only "--sqlite" and the folder, because the parser refuses --period combined with
    // --from or --to.
    if (arguments.contains(QStringLiteral("--period")))
        all = all.mid(0, 2); // --period replaces --from/--to
    ReportOptions options;
    QString error;
    QVERIFY(!parseReportOptions(all + arguments, &options, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // Reading the options creates nothing, not even the pages' folder.
    QVERIFY(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Today is a column so the computed range is fixed; rows cover a year boundary, a leap February
// and a month still in progress.
void TestReportOptions::period_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("last month") << "last-month" << QDate(2026, 4, 10) << QDate(2026, 3, 1)
                                << QDate(2026, 3, 31);
    QTest::newRow("last month across the year")
        << "last-month" << QDate(2027, 1, 1) << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    QTest::newRow("last month of a leap February")
        << "last-month" << QDate(2028, 3, 31) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    QTest::newRow("this month so far")
        << "this-month" << QDate(2026, 7, 15) << QDate(2026, 7, 1) << QDate(2026, 7, 15);
}

void TestReportOptions::period()
{
    QFETCH(QString, period);
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    ReportOptions options;
    QString error;
    const QStringList arguments{QStringLiteral("--sqlite"), m_dir.path(),
                                QStringLiteral("--period"), period,
                                QStringLiteral("--pdf"),    path("r.pdf")};
    // The fourth argument stands in for the current date, so "last-month" on 2026-04-10 yields
    // 2026-03-01 to 2026-03-31.
    QVERIFY2(parseReportOptions(arguments, &options, &error, today), qPrintable(error));
    QCOMPARE(options.filters.startDate, from);
    QCOMPARE(options.filters.endDate, to);

    // The same arguments with an explicit --from must fail, proving the two ways of giving dates
    // exclude each other.
    QVERIFY(!parseReportOptions(
        arguments + QStringList{QStringLiteral("--from"), QStringLiteral("01/01/2026")}, &options,
        &error, today));
    QVERIFY2(error.contains(QStringLiteral("--period substitui")), qPrintable(error));
}

// The largest 64-bit code reaches the window as it was typed (no double on
// the way), where the lookup simply does not find it.
void TestReportOptions::largestCodeStaysExact()
{
    // 9223372036854775807 is 2^63-1; through a double it would round to 2^63 and no longer fit in
    // a qint64, so exact equality here shows integer parsing all the way.
    ReportOptions options;
    QString error;
    QVERIFY2(
        parseReportOptions(base() + QStringList{"--company", "9223372036854775807", "--vehicle",
                                                "9223372036854775807", "--pdf", path("r.pdf")},
                           &options, &error),
        qPrintable(error));
    QCOMPARE(options.filters.company.toLongLong(), Q_INT64_C(9223372036854775807));
    QCOMPARE(options.filters.vehicle.code, Q_INT64_C(9223372036854775807));
}

// The options need no GUI, so a core application is enough for this test program.
QTEST_GUILESS_MAIN(TestReportOptions)
#include "test_report_options.moc"
