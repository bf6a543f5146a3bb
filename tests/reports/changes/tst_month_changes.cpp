// The batch command's statements per driver and its comparison of a month
// with the workbook it was paid from, end to end on both engines, on the
// demo fixtures (company 9, March 2026, docs/demo-data.md). Every expected
// figure is worked out from the fixtures' table.

#include "reports/netbilling/DriverStatementFiles.h"
#include "spreadsheet/SheetRows.h"
#include "spreadsheet/WorkbookWriter.h"
#include "tests/reports/changes/XlsxRewriter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace korva;
using korva::test::XlsxReader;

namespace {

// Result of one run of the report binary. exitCode is -1 when the process did not end with a
// normal exit, so a crash never passes as a success code.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// With -layout and "-" as the output, pdftotext writes the page text to standard output and keeps
// words of one printed row on one line. An empty string comes back if the tool gives no output
// within 60 seconds.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Money and weights as the reports print them ("1.576,80", "29.950,000").
QStringList figuresOf(const QString &text)
{
    // Matches an optional minus, one to three digits, dot-separated thousands groups, a comma and
    // two or three decimals. For example, "1.576,80" and "29.950,000" match, while "1576.80" has
    // no decimal comma and gives nothing.
    static const QRegularExpression figure(QStringLiteral("-?\\d{1,3}(?:\\.\\d{3})*,\\d{2,3}\\b"));
    QStringList out;
    for (auto it = figure.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    // Sorting makes two lists comparable whatever order the figures have on the page.
    out.sort();
    return out;
}

} // namespace

// Every test runs once per engine row added by addEngineRows. init gives each test a fresh
// database with the demo data and a fresh temporary folder, and cleanup drops both, so no test
// sees another's rows or files.
class TestMonthChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init()
    {
        KORVA_OPEN_TEST_DATABASE(m_db);
        m_db->loadDemo(40);
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        m_dir.reset();
        m_db.reset();
    }

    void statementFileNames_data();
    void statementFileNames();
    void perDriverStatements();
    void perDriverFolderWhole();
    void comparison();
    void refusedWorkbooks_data();
    void refusedWorkbooks();

private:
    // Prepends the connection options of the current engine, so each run reads the same database
    // the test has just changed. Output is decoded as UTF-8 for the Portuguese messages, and the
    // run may take up to 120 seconds.
    Run report(const QStringList &args) const
    {
        QStringList all = m_db->engine() == db::Engine::SQLite
                              ? QStringList{QStringLiteral("--sqlite"), m_db->sqliteDir()}
                              : QStringList{QStringLiteral("--postgres"), m_db->postgresConninfo()};
        QProcess p;
        p.start(QStringLiteral(KORVA_REPORT_BINARY), all + args);
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Company 9 over March 2026, with dates in the day/month/year form the binary is given.
    static QStringList march()
    {
        return {QStringLiteral("--company"),  QStringLiteral("9"),    QStringLiteral("--from"),
                QStringLiteral("01/03/2026"), QStringLiteral("--to"), QStringLiteral("31/03/2026")};
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Writes the workbook the month is "paid from"; later changes to the database are compared
    // against it. An empty path, with stderr logged, tells the caller the run failed.
    QString writePaidMonth()
    {
        const Run paid = report(march() + QStringList{QStringLiteral("--xlsx"), path("paid.xlsx")});
        if (paid.exitCode != 0)
            qWarning("%s", qPrintable(paid.err));
        return paid.exitCode == 0 ? path("paid.xlsx") : QString();
    }
    // A copy of a row under a new key, with some columns changed.
    void copyRow(const QString &table, const QString &key, qint64 from,
                 const QVariantMap &changes) const;

    std::unique_ptr<korva::test::TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Reads the row whose key column equals from, then inserts every column again, taking the value
// from changes where its key names the column. The row is copied under new key values only when
// changes supplies them. The test fails if the source row is missing.
void TestMonthChanges::copyRow(const QString &table, const QString &key, qint64 from,
                               const QVariantMap &changes) const
{
    QSqlQuery q(m_db->connection());
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, key).arg(from)));
    QVERIFY(q.next());
    const QSqlRecord r = q.record();
    QStringList names;
    QVariantList values;
    for (int i = 0; i < r.count(); ++i) {
        // Field names are upper-cased so they match the upper-case keys of changes whichever case
        // the engine reports them in.
        const QString name = r.fieldName(i).toUpper();
        names << name;
        values << (changes.contains(name) ? changes.value(name) : r.value(i));
    }
    // One "?" per column with the values bound separately, so each engine converts the types
    // itself.
    m_db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(QLatin1Char(',')),
                        QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
               values);
}

void TestMonthChanges::statementFileNames_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << qint64(1) << "ANTONIO CARLOS"
                           << "1 - ANTONIO CARLOS.pdf";
    QTest::newRow("separators") << qint64(7) << "A/B\\C:D*E?\"<>|"
                                << "7 - A_B_C_D_E_____.pdf";
    QTest::newRow("control and spaces") << qint64(8) << "  JOSE\tDA  SILVA \n"
                                        << "8 - JOSE DA SILVA.pdf";
    QTest::newRow("no name") << qint64(3) << ""
                             << "3.pdf";
    QTest::newRow("trailing dots") << qint64(12) << "SOUZA..."
                                   << "12 - SOUZA.pdf";
    QTest::newRow("dot only") << qint64(5) << ".."
                              << "5.pdf";
}

// Names are made safe for any file system; the code is never cut.
void TestMonthChanges::statementFileNames()
{
    QFETCH(qint64, code);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(netbilling::driverStatementFileName(code, name), file);
}

// Each driver's file holds his group, lines and totals, and no one else's;
// together the files hold exactly the figures of the whole report.
void TestMonthChanges::perDriverStatements()
{
    {
        // A name longer than a file name may be: cut to 255 bytes, whole characters.
        const QString file = netbilling::driverStatementFileName(qint64(9223372036854775807LL),
                                                                 QString(300, QChar(0x00C7)) +
                                                                     QChar(0xD83D) + QChar(0xDE9A));
        // 300 "Ç" take 600 UTF-8 bytes and the surrogate pair four more, so the name must shrink.
        // Starting with the full code proves the code is kept, and ending in "Ç.pdf" shows the
        // emoji was dropped whole rather than split.
        QVERIFY(file.toUtf8().size() <= 255);
        QVERIFY(file.startsWith(QStringLiteral("9223372036854775807 - \u00C7")));
        QVERIFY(file.endsWith(QStringLiteral("\u00C7.pdf")));
    }
    // Before the run, the folder holds a stale statement that follows the "code - name.pdf"
    // pattern and an unrelated file. Afterwards only the unrelated file may remain beside the six
    // new statements.
    const QString folder = path("motoristas");
    QDir().mkpath(folder);
    // The binary is copied only to have non-empty bytes that are not a statement.
    QFile::copy(QStringLiteral(KORVA_REPORT_BINARY), folder + QStringLiteral("/notes.bin"));
    QFile old(folder + QStringLiteral("/9 - MOTORISTA DE OUTRO MES.pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    // One run writes the whole report and the per-driver statements; stdout reports six
    // statements, one per driver with March rows.
    const Run run = report(march() + QStringList{QStringLiteral("--pdf"), path("whole.pdf"),
                                                 QStringLiteral("--per-driver-pdf"), folder});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(QStringLiteral(": 6 PDF por motorista")), qPrintable(run.out));

    const QStringList drivers{
        QStringLiteral("1 - ANTONIO CARLOS PEREIRA"), QStringLiteral("2 - BRUNO HENRIQUE SOUZA"),
        QStringLiteral("3 - CLAUDIO ROBERTO LIMA"),   QStringLiteral("4 - DANIEL FERREIRA COSTA"),
        QStringLiteral("5 - EDSON LUIZ MARTINS"),     QStringLiteral("6 - FABIO AUGUSTO ROCHA")};
    QStringList expectedFiles;
    for (const QString &d : drivers)
        expectedFiles << d + QStringLiteral(".pdf");
    expectedFiles << QStringLiteral("notes.bin"); // not a statement: kept
    expectedFiles.sort();
    // Hidden files are listed too, so any temporary file left by the run would fail this
    // comparison.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expectedFiles);

    // Commission totals per driver, from the fixtures' table.
    const QStringList totals{QStringLiteral("1.576,80"), QStringLiteral("150,00"),
                             QStringLiteral("800,00"),   QStringLiteral("0,00"),
                             QStringLiteral("270,00"),   QStringLiteral("570,00")};
    // Every figure of every statement is collected. Sorted and compared with the whole report's
    // figures, this shows that no line is lost or doubled by the split.
    QStringList allFigures;
    for (int i = 0; i < drivers.size(); ++i) {
        const QString text =
            pdfText(folder + QLatin1Char('/') + drivers[i] + QStringLiteral(".pdf"));
        QVERIFY2(text.contains(drivers[i]), qPrintable(drivers[i]));
        for (int j = 0; j < drivers.size(); ++j) {
            if (j != i)
                QVERIFY2(!text.contains(drivers[j]),
                         qPrintable(drivers[i] + " holds " + drivers[j]));
        }
        QVERIFY2(text.contains(totals[i]), qPrintable(drivers[i]));
        // The header's "Motorista:" line names him, as his group heading does.
        QVERIFY2(text.simplified().count(QStringLiteral("Motorista: ") + drivers[i]) == 2,
                 qPrintable(text));
        // Each statement fits on one page and carries the whole month as its period.
        QVERIFY(text.contains(QStringLiteral("Página 1 de 1")));
        QVERIFY(text.contains(QStringLiteral("01/03/2026 à 31/03/2026")));
        allFigures << figuresOf(text);
    }
    allFigures.sort();
    const QString whole = pdfText(path("whole.pdf"));
    QCOMPARE(allFigures, figuresOf(whole));
    QVERIFY(whole.simplified().contains(QStringLiteral("Motorista: 0 - Todos")));
}

// A run that fails writes no statement and leaves the folder as it was.
void TestMonthChanges::perDriverFolderWhole()
{
    const QString folder = path("vazio");
    const Run none =
        report({QStringLiteral("--from"), QStringLiteral("01/01/2030"), QStringLiteral("--to"),
                QStringLiteral("31/01/2030"), QStringLiteral("--per-driver-pdf"), folder});
    // The fixtures have no January 2030 rows, so the run exits with 1. The folder must not exist
    // afterwards and the temporary directory must stay empty.
    QCOMPARE(none.exitCode, 1);
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());

    const Run synthetic =
        report(march() + QStringList{QStringLiteral("--mode"), QStringLiteral("synthetic"),
                                     QStringLiteral("--per-driver-pdf"), folder});
    // Synthetic mode combined with per-driver statements is refused with exit code 2 and the
    // option named on stderr.
    QCOMPARE(synthetic.exitCode, 2);
    QVERIFY(synthetic.err.contains(QStringLiteral("--per-driver-pdf")));
}

void TestMonthChanges::comparison()
{
    // The baseline workbook is written before any database change.
    const QString paid = writePaidMonth();
    QVERIFY(!paid.isEmpty());

    // Nothing changed: both sheets hold their titles only.
    Run same = report({QStringLiteral("--compare"), paid, QStringLiteral("--changes-xlsx"),
                       path("same.xlsx"), QStringLiteral("--changes-pdf"), path("same.pdf")});
    QVERIFY2(same.exitCode == 0, qPrintable(same.err));
    QVERIFY2(same.out.contains(QStringLiteral("Nenhuma diferença desde o pagamento.")),
             qPrintable(same.out));
    QVERIFY(!same.out.contains(QStringLiteral("motorista(s)")));
    {
        XlsxReader x(path("same.xlsx"));
        QVERIFY2(x.ok(), qPrintable(x.error()));
        QCOMPARE(x.sheetNames(),
                 (QStringList{QStringLiteral("Motoristas"), QStringLiteral("CT-es")}));
        // Row 1 holds the titles, so a count of 1 means no data rows; C1 is the change column's
        // title.
        QCOMPARE(x.sheet(0).rowCount(), 1);
        QCOMPARE(x.sheet(1).rowCount(), 1);
        QCOMPARE(x.sheet(1).cell(QStringLiteral("C1")).value, QStringLiteral("MUDANCA"));
        // The page says so in words, under no driver and with no totals.
        const QString text = pdfText(path("same.pdf"));
        // Exactly once: the message is not repeated per driver.
        QCOMPARE(text.count(QStringLiteral("Nenhuma diferença desde o pagamento.")), 1);
        QVERIFY(!text.contains(QStringLiteral("Comissão paga")));
    }

    // Weeks later: CT-e 3 (driver 1) cancelled, CT-e 15's commission 400.00
    // -> 450.00 (driver 3), CT-e 16 moved from driver 3 to driver 2, CT-e 28
    // added for driver 5 (a copy of CT-e 26: 900.00 at 10 %), and CT-e 17's
    // freight 3,500.00 -> 3,600.00 (driver 6, whose totals stay).
    m_db->exec(QStringLiteral("UPDATE KORVA_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 3"));
    m_db->exec(QStringLiteral(
        "UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO SET VALOR_CTE_UTILIZADO = 3600 WHERE ID_CTE = 17"));
    m_db->exec(QStringLiteral(
        "UPDATE KORVA_FIS.CTE SET VALOR_COMISSAO_MOTORISTA = 450 WHERE ID_CTE = 15"));
    m_db->exec(QStringLiteral(
        "UPDATE KORVA_FIS.CTE_MOTORISTA SET CODIGO_MOTORISTA = 2 WHERE ID_CTE = 16"));
    // CT-e 28 needs its own access key, so the last two characters of CT-e 26's key are replaced
    // by "28"; a null key stays null.
    const QVariant key =
        m_db->scalar(QStringLiteral("SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE WHERE ID_CTE = 26"));
    copyRow(QStringLiteral("KORVA_FIS.CTE"), QStringLiteral("ID_CTE"), 26,
            {{QStringLiteral("ID_CTE"), 28},
             {QStringLiteral("NUMERO_DOCUMENTO"), 1028},
             {QStringLiteral("CHAVE_ACESSO"),
              key.isNull() ? key : QVariant(key.toString().chopped(2) + QStringLiteral("28"))}});
    // The freight row is copied too, so CT-e 28 carries CT-e 26's 900.00 base.
    copyRow(QStringLiteral("KORVA_FIS.CTE_VIAGEM_PEDIDO"), QStringLiteral("ID_CTE"), 26,
            {{QStringLiteral("ID_CTE"), 28}});
    // Driver and vehicle links have their own ids. Each copy takes the next free id (MAX + 1) and
    // points at CT-e 28, and MIN picks a single link row of CT-e 26 if it has several.
    for (const char *link : {"MOTORISTA", "VEICULO"}) {
        const QString table = QStringLiteral("KORVA_FIS.CTE_%1").arg(QLatin1String(link));
        const QString id = QStringLiteral("ID_CTE_%1").arg(QLatin1String(link));
        const qint64 from =
            m_db->scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE ID_CTE = 26").arg(id, table))
                .toLongLong();
        const qint64 next =
            m_db->scalar(QStringLiteral("SELECT MAX(%1) + 1 FROM %2").arg(id, table)).toLongLong();
        copyRow(table, id, from, {{id, next}, {QStringLiteral("ID_CTE"), 28}});
    }

    const Run run =
        report({QStringLiteral("--compare"), paid, QStringLiteral("--changes-xlsx"),
                path("changes.xlsx"), QStringLiteral("--changes-pdf"), path("changes.pdf")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // -172.80 + 400.00 - 350.00 + 90.00; driver 6's totals did not change.
    QVERIFY2(run.out.contains(QStringLiteral("4 motorista(s) com diferenças, diferença total de "
                                             "comissão -32,80, 6 linha(s) de CT-e")),
             qPrintable(run.out));

    // The drivers sheet lists only drivers whose totals changed. Its row count of 1 + 4 shows
    // driver 6, whose change touched only freight, is absent.
    XlsxReader x(path("changes.xlsx"));
    QVERIFY2(x.ok(), qPrintable(x.error()));
    const XlsxReader::Sheet drivers = x.sheet(0);
    const QStringList titles{"CODIGO_MOTORISTA",  "NOME_MOTORISTA",     "COMISSAO_PAGA",
                             "COMISSAO_ATUAL",    "DIFERENCA_COMISSAO", "BASE_PAGA",
                             "BASE_ATUAL",        "DEDUCAO_PAGA",       "DEDUCAO_ATUAL",
                             "GRATIFICACAO_PAGA", "GRATIFICACAO_ATUAL"};
    // Titles fill A1 to K1; 'A' + c gives each column letter.
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(drivers.cell(QChar('A' + c) + QStringLiteral("1")).value, titles[c]);
    // Driver 1 loses CT-e 3 (172.80 on 1,440.00, deduction 60.00); driver 2
    // gains CT-e 16 (400.00 on 4,000.00) and trip 7's bonus line (150.00);
    // driver 3 keeps CT-e 15 at 450.00 and trip 6's bonus only; driver 5
    // gains CT-e 28 (90.00 on 900.00), trip 10 already counted.
    const QList<QList<double>> expected{
        {1, 1576.80, 1404.00, -172.80, 13140.00, 11700.00, 360.00, 300.00, 224.00, 224.00},
        {2, 150.00, 550.00, 400.00, 1000.00, 5000.00, 0, 0, 170.00, 320.00},
        {3, 800.00, 450.00, -350.00, 8000.00, 4000.00, 0, 0, 300.00, 150.00},
        {5, 270.00, 360.00, 90.00, 2700.00, 3600.00, 0, 0, 50.00, 50.00}};
    const QStringList names{"1 - ANTONIO CARLOS PEREIRA", "2 - BRUNO HENRIQUE SOUZA",
                            "3 - CLAUDIO ROBERTO LIMA", "5 - EDSON LUIZ MARTINS"};
    QCOMPARE(drivers.rowCount(), 1 + int(expected.size()));
    // Column B holds text. The other ten columns, ACDEFGHIJK, line up with the ten numbers of each
    // expected row. For example, driver 1's base goes from 13,140.00 to 11,700.00, which is
    // 1,440.00 less for CT-e 3.
    for (int r = 0; r < expected.size(); ++r) {
        const QString row = QString::number(r + 2);
        QCOMPARE(drivers.cell(QStringLiteral("B") + row).value, names[r]);
        const QString columns = QStringLiteral("ACDEFGHIJK");
        for (int c = 0; c < columns.size(); ++c) {
            const XlsxReader::Cell cell = drivers.cell(columns[c] + row);
            QVERIFY2(cell.isNumber(), qPrintable(columns[c] + row));
            QCOMPARE(cell.number(), expected[r][c]);
        }
    }

    // The CT-es sheet has one line per changed CT-e per driver, ordered by driver and then CT-e.
    // CT-e 16's move shows as two lines: included under driver 2 and excluded under driver 3.
    const XlsxReader::Sheet ctes = x.sheet(1);
    struct Line
    {
        int cte;
        int driver;
        const char *change;
        const char *column;
        const char *paid;
        const char *current;
    };
    const char *commission = "VALOR_COMISSAO_MOTORISTA";
    // Paid and current values are plain decimals, empty on the side where the CT-e is absent. For
    // example, CT-e 3 shows paid "172.8" and no current value.
    const Line lines[] = {{3, 1, "excluído", commission, "172.8", ""},
                          {16, 2, "incluído", commission, "", "400"},
                          {15, 3, "alterado", commission, "400", "450"},
                          {16, 3, "excluído", commission, "400", ""},
                          {28, 5, "incluído", commission, "", "90"},
                          {17, 6, "alterado", "VALOR_FRETE", "3500", "3600"}};
    QCOMPARE(ctes.rowCount(), 1 + int(std::size(lines)));
    for (int r = 0; r < int(std::size(lines)); ++r) {
        const QString row = QString::number(r + 2);
        QCOMPARE(ctes.cell("A" + row).number(), double(lines[r].cte));
        QCOMPARE(ctes.cell("B" + row).number(), double(lines[r].driver));
        QCOMPARE(ctes.cell("C" + row).value, QString::fromUtf8(lines[r].change));
        QCOMPARE(ctes.cell("D" + row).value, QString::fromLatin1(lines[r].column));
        QCOMPARE(ctes.cell("E" + row).value, QString::fromLatin1(lines[r].paid));
        QCOMPARE(ctes.cell("F" + row).value, QString::fromLatin1(lines[r].current));
        // Where a paid value exists it must be a number cell, not text; an empty paid cell is not
        // checked for type.
        if (*lines[r].paid)
            QVERIFY(ctes.cell("E" + row).isNumber());
    }

    // Both sides go through simplified(), so the layout's column spacing compares as single
    // spaces.
    const QString text = pdfText(path("changes.pdf"));
    for (const QString &expectedText :
         {QStringLiteral("Diferenças desde o pagamento"),
          QStringLiteral("3 - CLAUDIO ROBERTO LIMA"), QStringLiteral("-350,00"),
          QStringLiteral("excluído"),
          // Driver 6 by code and name, with his unchanged totals: commission
          // 570.00, difference 0.00, base 5,700.00, deduction 0, bonus 40.00
          // (trip 13; trip 8 has none), then his CT-e line.
          QStringLiteral("6 - FABIO AUGUSTO ROCHA"),
          QStringLiteral("570,00 570,00 0,00 5.700,00 5.700,00 0,00 0,00 40,00 40,00"),
          QStringLiteral("17 8 alterado VALOR_FRETE 3.500,00 3.600,00"),
          // The drivers listed: 1,576.80 + 150.00 + 800.00 + 270.00 + 570.00
          // paid, 1,404.00 + 550.00 + 450.00 + 360.00 + 570.00 now; four of
          // them with changed totals.
          QStringLiteral("Motoristas com diferenças: 4"),
          QStringLiteral("Comissão paga: 3.366,80   Comissão atual: 3.334,00   Diferença: -32,80"),
          QStringLiteral("Linhas de CT-e: 6"), QStringLiteral("Página 1 de 1")})
        QVERIFY2(text.simplified().contains(expectedText.simplified()),
                 qPrintable(expectedText + "\n" + text));

    // The same report in English.
    const Run english =
        report({QStringLiteral("--compare"), paid, QStringLiteral("--lang"), QStringLiteral("3"),
                QStringLiteral("--changes-pdf"), path("changes-en.pdf")});
    // The same comparison with --lang 3 and only a PDF output; the English title, change word and
    // page footer are checked.
    QVERIFY2(english.exitCode == 0, qPrintable(english.err));
    const QString en = pdfText(path("changes-en.pdf"));
    QVERIFY2(en.contains(QStringLiteral("Changes since payment")) &&
                 en.contains(QStringLiteral("removed")) &&
                 en.contains(QStringLiteral("Page 1 of 1")),
             qPrintable(en));
}

// Each row names how the compared workbook is spoiled and a fragment of the message expected on
// stderr.
void TestMonthChanges::refusedWorkbooks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("cell edited") << "cell"
                                 << "foram alterados depois de gravados";
    QTest::newRow("filter edited") << "filter"
                                   << "foram alterados depois de gravados";
    QTest::newRow("rows unreadable") << "truncated"
                                     << "não podem ser lidas";
    QTest::newRow("foreign workbook") << "foreign"
                                      << "não é uma planilha do Relatório";
    QTest::newRow("not a workbook") << "text"
                                    << "não é uma planilha .xlsx";
    QTest::newRow("synthetic workbook") << "synthetic"
                                        << "modo sintético";
    QTest::newRow("option disagrees") << "option"
                                      << "--company 1 não confere";
    // The current month never ends before today: never the paid March 2026.
    QTest::newRow("period disagrees") << "period"
                                      << "--period this-month";
}

void TestMonthChanges::refusedWorkbooks()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // Every row starts from a freshly paid workbook and derives bad.xlsx from it, or builds
    // bad.xlsx without it, according to kind.
    const QString paid = writePaidMonth();
    QVERIFY(!paid.isEmpty());
    const QString bad = path("bad.xlsx");
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    QStringList extra;
    if (kind == QLatin1String("cell")) {
        // CT-e 1's commission, 345.60, paid as 345.70.
        QVERIFY(korva::test::rewriteZipEntry(paid, bad, sheet, [](QByteArray xml) {
            if (!xml.contains("<v>345.6</v>"))
                qFatal("CT-e 1's commission not found");
            return xml.replace("<v>345.6</v>", "<v>345.7</v>");
        }));
    } else if (kind == QLatin1String("filter")) {
        // Only the document properties change, moving a date one day back; the run refuses this
        // with the same message as an edited cell.
        QVERIFY(korva::test::rewriteZipEntry(
            paid, bad, QStringLiteral("docProps/custom.xml"),
            [](QByteArray xml) { return xml.replace("2026-03-31", "2026-03-30"); }));
    } else if (kind == QLatin1String("truncated")) {
        // Keeping only the first half of the sheet XML leaves rows that cannot be read.
        QVERIFY(korva::test::rewriteZipEntry(
            paid, bad, sheet, [](const QByteArray &xml) { return xml.left(xml.size() / 2); }));
    } else if (kind == QLatin1String("foreign")) {
        // A valid .xlsx written straight by WorkbookWriter, with one column and one row, rather
        // than by the report.
        MemoryRows rows({QStringLiteral("ID_CTE")}, {FieldType::Integer}, {{1}});
        QVERIFY(WorkbookWriter::write(rows, bad).ok());
    } else if (kind == QLatin1String("text")) {
        // Plain semicolon-separated text saved under an .xlsx name.
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ID_CTE;VALOR\n1;2\n");
    } else if (kind == QLatin1String("synthetic")) {
        // A workbook the binary wrote in synthetic mode, which the comparison refuses.
        QCOMPARE(report(march() + QStringList{QStringLiteral("--mode"), QStringLiteral("synthetic"),
                                              QStringLiteral("--xlsx"), bad})
                     .exitCode,
                 0);
    } else {
        // The paid workbook unchanged, compared under options that disagree with it: another
        // company, or the current month.
        QVERIFY(QFile::copy(paid, bad));
        extra = kind == QLatin1String("period")
                    ? QStringList{QStringLiteral("--period"), QStringLiteral("this-month")}
                    : QStringList{QStringLiteral("--company"), QStringLiteral("1")};
    }
    const Run run =
        report(extra + QStringList{QStringLiteral("--compare"), bad,
                                   QStringLiteral("--changes-xlsx"), path("changes.xlsx")});
    // Every refusal exits with 2 and writes nothing at the changes path.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(path("changes.xlsx")));
}

QTEST_MAIN(TestMonthChanges)
#include "tst_month_changes.moc"
