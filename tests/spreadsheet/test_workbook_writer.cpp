/*
 * Checks the workbook writers end to end. WorkbookWriter::write is fed an open Query on each
 * engine, or in-memory MemoryRows. FittedWorkbookWriter::write is fed MemoryRows with a column
 * count and an optional progress callback. Each written file is read back with XlsxReader to
 * compare sheets, cells, number formats and column widths. init gives every test function a fresh
 * temporary folder, so folderContents can prove a write left no stray file, and cleanup drops the
 * test database between functions.
 */
#include "core/Query.h"
#include "spreadsheet/SheetRows.h"
#include "spreadsheet/WorkbookWriter.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using korva::FieldType;
using korva::FittedWorkbookWriter;
using korva::MemoryRows;
using korva::WorkbookResult;
using korva::WorkbookWriter;
using korva::test::TestDatabase;
using korva::test::XlsxReader;

namespace {

// Excel serial numbers of the fixture's dates, counted by hand from
// 2025-01-01 = 45658 (+365 for 2026-01-01 = 46023).
constexpr double mar15 = 46023 + 31 + 28 + 14; // 2026-03-15
// 2026 is not a leap year, so its last day is 364 days after 2026-01-01.
constexpr double dec31 = 46023 + 364;          // 2026-12-31
// Times are fractions of a day: 8.5 hours of 24 is 0.354166..., added to the date's serial number.
constexpr double at0830 = 8.5 / 24;            // 08:30:00
// One second short of a whole day: 86399 of 86400 seconds, so the value stays below the next day's
// serial.
constexpr double at235959 = 86399.0 / 86400.0; // 23:59:59

} // namespace

class TestWorkbookWriter : public QObject
{
    Q_OBJECT

private slots:
    // Replacing the pointer deletes the previous test's folder, so every test function starts with
    // an empty one.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    // Dropping the database here closes its connections before the next test function builds a new
    // one.
    void cleanup() { m_db.reset(); }

    // On both engines, from the product's own column types.
    void cellsFollowTheColumnTypes_data() { korva::test::addEngineRows(); }
    void cellsFollowTheColumnTypes();
    void emptyQueryGivesTheHeaderOnly_data() { korva::test::addEngineRows(); }
    void emptyQueryGivesTheHeaderOnly();
    // Runs only on SQLite and needs no fixture, since the query is never opened.
    void closedQueryFails();

    // Rows from memory.
    void pathIsUsedAsGiven();
    void failureLeavesNoFileAndKeepsTheOldOne();
    void cancelLeavesNoFile();
    void fittedValuesReadAsTyped();
    void fittedWidthsGrow();
    void fittedColumnCount();

private:
    // A QSKIP only leaves the function it is in: each test skips itself.
    void openFixture(korva::db::Engine engine);
    // Every file a test writes goes into this test function's own temporary folder.
    QString target(const QString &name) const { return m_dir->filePath(name); }
    // Only the target (and files the test put there) may be in the folder.
    QStringList folderContents() const
    {
        // Hidden files are listed too, so a hidden file left behind by a write would make the
        // comparison fail.
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The product's own column types on each engine: money REAL / numeric,
// keys INTEGER / bigint, dates as ISO text / date.
void TestWorkbookWriter::openFixture(korva::db::Engine engine)
{
    // Replaces any earlier database of this test function.
    m_db = std::make_unique<TestDatabase>(engine);
    const bool pg = engine == korva::db::Engine::PostgreSQL;
    // On PostgreSQL the test database outlives each TestDatabase and only the product's tables are
    // truncated, so this extra table must be dropped by hand.
    m_db->exec(QStringLiteral("DROP TABLE IF EXISTS korva.tipos_exportacao"));
    // SQLite declares the date columns as TEXT, so dates arrive as ISO strings there and as date
    // values on PostgreSQL.
    m_db->exec(pg ? QStringLiteral("CREATE TABLE korva.tipos_exportacao (ordem integer, nome "
                                   "varchar(40), valor numeric(15,2), codigo integer, pequeno "
                                   "smallint, grande bigint, dia date, momento timestamp(0))")
                  : QStringLiteral("CREATE TABLE korva.tipos_exportacao (ordem INTEGER, nome "
                                   "TEXT, valor REAL, codigo INTEGER, pequeno SMALLINT, grande "
                                   "INTEGER, dia TEXT, momento TEXT)"));
    // Row 1 holds ordinary values, row 2 nulls in every column but ordem, and row 3 the edge
    // cases: 0.1, a negative code, 2^53 + 1, and the year's last second.
    m_db->exec(
        QStringLiteral("INSERT INTO korva.tipos_exportacao VALUES "
                       "(1, 'Ana', 1234.5, 42, 7, 9000000001, '2026-03-15', '2026-03-15 08:30:00'),"
                       "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                       "(3, 'Bia', 0.1, -5, 3, 9007199254740993, '2026-12-31', "
                       "'2026-12-31 23:59:59')"));
}

void TestWorkbookWriter::cellsFollowTheColumnTypes()
{
    QFETCH(korva::db::Engine, engine);
    KORVA_REQUIRE_ENGINE(engine);
    openFixture(engine);
    korva::Query q(m_db->connection());
    // The aliases are quoted so PostgreSQL keeps their case; unquoted, the header would read
    // "nome", "valor" and so on.
    q.setSql(QStringLiteral("SELECT nome AS \"Nome\", valor AS \"Valor\", codigo AS \"Codigo\", "
                            "pequeno AS \"Pequeno\", grande AS \"Grande\", dia AS \"Dia\", "
                            "momento AS \"Momento\" FROM korva.tipos_exportacao ORDER BY ordem"));
    q.open();
    const QString path = target(QStringLiteral("tipos.xlsx"));
    const WorkbookResult result = WorkbookWriter::write(q, path);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(result.rows, 3);
    // The writer consumes the query: rows counts only the 3 data rows, and the query ends at eof.
    QVERIFY(q.eof());

    XlsxReader x(path);
    QVERIFY2(x.ok(), qPrintable(x.error()));
    // The writer puts its rows on a sheet named "Relatório" and adds a second, empty sheet.
    QCOMPARE(x.sheetNames(), (QStringList{QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
    QVERIFY(x.sheet(1).cells.isEmpty());
    const XlsxReader::Sheet s = x.sheet(0);
    // One header row plus the 3 fixture rows.
    QCOMPARE(s.rowCount(), 4);

    const QStringList header{"Nome", "Valor", "Codigo", "Pequeno", "Grande", "Dia", "Momento"};
    const QString columns = QStringLiteral("ABCDEFG");
    // The header comes from the column aliases, as text cells A1 to G1.
    for (int c = 0; c < header.size(); ++c) {
        const auto cell = s.cell(columns[c] + QStringLiteral("1"));
        QVERIFY(cell.isText());
        QCOMPARE(cell.value, header[c]);
    }

    // number picks whether value or text is compared. format is the number format each listed cell
    // must carry, empty for plain cells.
    struct Expected
    {
        const char *ref;
        bool number;
        double value;
        const char *text;
        const char *format;
    };
    // Row 3 shows the null rule: number and date columns get 0 in their format, while text and
    // small-integer columns get no cell. 9000000001 is below 2^53 and fits a double exactly;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is expected as text.
    const QList<Expected> expected{
        {"A2", false, 0, "Ana", ""},
        {"B2", true, 1234.5, nullptr, ""},          // money: a number
        {"C2", true, 42, nullptr, ""},              // 32-bit integer
        {"D2", false, 0, "7", ""},                  // small integer: text
        {"E2", true, 9000000001.0, nullptr, ""},    // 64-bit key: a number
        {"F2", true, mar15, nullptr, "dd/mm/yyyy"}, // date
        {"G2", true, mar15 + at0830, nullptr, "dd/mm/yyyy hh:mm:ss"},
        {"B3", true, 0, nullptr, ""}, // nulls of numbers and dates: 0
        {"C3", true, 0, nullptr, ""},
        {"E3", true, 0, nullptr, ""},
        {"F3", true, 0, nullptr, "dd/mm/yyyy"},
        {"G3", true, 0, nullptr, "dd/mm/yyyy hh:mm:ss"},
        {"A4", false, 0, "Bia", ""},
        {"B4", true, 0.1, nullptr, ""},
        {"C4", true, -5, nullptr, ""},
        {"D4", false, 0, "3", ""},
        {"E4", false, 0, "9007199254740993", ""}, // beyond 2^53: its digits
        {"F4", true, dec31, nullptr, "dd/mm/yyyy"},
        {"G4", true, dec31 + at235959, nullptr, "dd/mm/yyyy hh:mm:ss"},
    };
    for (const Expected &e : expected) {
        const auto cell = s.cell(QString::fromLatin1(e.ref));
        QVERIFY2(cell.isNumber() == e.number, e.ref);
        if (e.number)
            QVERIFY2(qAbs(cell.number() - e.value) < 1e-6, e.ref);
        else
            QCOMPARE(cell.value, QString::fromLatin1(e.text));
        // Compared for text cells too, where the expected format is empty.
        QCOMPARE(cell.numberFormat, QString::fromLatin1(e.format));
    }
    // Null text and small integers: no cell at all.
    QVERIFY(!s.has(QStringLiteral("A3")));
    QVERIFY(!s.has(QStringLiteral("D3")));
    // Only the target is left, so the write left nothing else in the folder.
    QCOMPARE(folderContents(), QStringList{QStringLiteral("tipos.xlsx")});
}

void TestWorkbookWriter::emptyQueryGivesTheHeaderOnly()
{
    QFETCH(korva::db::Engine, engine);
    KORVA_REQUIRE_ENGINE(engine);
    openFixture(engine);
    korva::Query q(m_db->connection());
    // No row has ordem above 99, so the query opens with no rows.
    q.setSql(QStringLiteral("SELECT nome AS \"Nome\", valor AS \"Valor\" FROM "
                            "korva.tipos_exportacao WHERE ordem > 99"));
    q.open();
    const QString path = target(QStringLiteral("vazio.xlsx"));
    const WorkbookResult result = WorkbookWriter::write(q, path);
    QVERIFY(result.ok());
    QCOMPARE(result.rows, 0);
    const auto s = XlsxReader(path).sheet(0);
    // Two cells, A1 and B1: an empty result still gets its header row.
    QCOMPARE(s.cells.size(), 2);
    QCOMPARE(s.cell(QStringLiteral("A1")).value, QStringLiteral("Nome"));
    QCOMPARE(s.cell(QStringLiteral("B1")).value, QStringLiteral("Valor"));
}

void TestWorkbookWriter::closedQueryFails()
{
    m_db = std::make_unique<TestDatabase>(korva::db::Engine::SQLite);
    korva::Query q(m_db->connection());
    q.setSql(QStringLiteral("SELECT nome FROM korva.tipos_exportacao"));
    const QString path = target(QStringLiteral("fechada.xlsx"));
    // The query was set up but never opened, so the write must fail without creating the file.
    QCOMPARE(WorkbookWriter::write(q, path).outcome, WorkbookResult::Failed);
    QVERIFY(!QFile::exists(path));
}

void TestWorkbookWriter::pathIsUsedAsGiven()
{
    MemoryRows rows({QStringLiteral("A")}, {FieldType::String}, {{QStringLiteral("x")}});
    // A name with no extension: the test expects exactly that file, with no ".xlsx" added.
    const QString path = target(QStringLiteral("sem_extensao"));
    QVERIFY(WorkbookWriter::write(rows, path).ok());
    QCOMPARE(folderContents(), QStringList{QStringLiteral("sem_extensao")});
    QVERIFY(XlsxReader(path).ok());
}

// The 40000 characters exceed a cell's limit of 32767 characters, so the write fails after its
// first row.
void TestWorkbookWriter::failureLeavesNoFileAndKeepsTheOldOne()
{
    // A text longer than a cell may hold fails the write in its second row.
    MemoryRows rows({QStringLiteral("Texto")}, {FieldType::String},
                    {{QStringLiteral("curto")}, {QString(40000, QLatin1Char('x'))}});
    const QString path = target(QStringLiteral("antigo.xlsx"));
    // An existing file at the target must come through the failed write byte for byte, with no
    // other file left beside it.
    QVERIFY(korva::test::writeFileContents(path, "old contents"));
    const WorkbookResult result = WorkbookWriter::write(rows, path);
    QCOMPARE(result.outcome, WorkbookResult::Failed);
    QVERIFY(!result.message.isEmpty());
    QCOMPARE(korva::test::fileContents(path), QByteArray("old contents"));
    QCOMPARE(folderContents(), QStringList{QStringLiteral("antigo.xlsx")});

    // A folder that does not exist.
    const QString nowhere = target(QStringLiteral("nao/existe/planilha.xlsx"));
    // The writer does not create missing folders; the write fails and nothing appears at that
    // path.
    QCOMPARE(WorkbookWriter::write(rows, nowhere).outcome, WorkbookResult::Failed);
    QVERIFY(!QFile::exists(nowhere));
}

void TestWorkbookWriter::cancelLeavesNoFile()
{
    // 1200 rows so that progress fires at two multiples of 512 and once more for the remainder.
    QList<QVariantList> data;
    for (int i = 1; i <= 1200; ++i)
        data << QVariantList{i};
    MemoryRows rows({QStringLiteral("N")}, {FieldType::Integer}, data);

    // Progress comes every 512 rows and once at the end.
    QList<qint64> seen;
    WorkbookWriter::Options options;
    // Returning true lets the write go on.
    options.progress = [&seen](qint64 n) {
        seen << n;
        return true;
    };
    const QString done = target(QStringLiteral("completo.xlsx"));
    QVERIFY(WorkbookWriter::write(rows, done, options).ok());
    QCOMPARE(seen, (QList<qint64>{512, 1024, 1200}));
    // Row 1 is the header, so the 1200th value lands in A1201.
    QCOMPARE(XlsxReader(done).sheet(0).cell(QStringLiteral("A1201")).number(), 1200.0);

    const QString path = target(QStringLiteral("cancelado.xlsx"));
    // Allows 512 and stops at 1024, so the write is cancelled on the second progress call.
    options.progress = [](qint64 n) { return n < 1024; };
    QCOMPARE(WorkbookWriter::write(rows, path, options).outcome, WorkbookResult::Cancelled);
    QVERIFY(!QFile::exists(path));

    // Cancelled over an existing file: the file stays as it was.
    QVERIFY(korva::test::writeFileContents(path, "kept"));
    // Here the callback refuses at once. The column count 0 keeps every column, as
    // fittedColumnCount shows with 2 and 4.
    QCOMPARE(FittedWorkbookWriter::write(rows, path, 0, [](qint64) { return false; }).outcome,
             WorkbookResult::Cancelled);
    QCOMPARE(korva::test::fileContents(path), QByteArray("kept"));
    // The list is sorted by name and holds only the two targets, so neither cancel left a file
    // behind.
    QCOMPARE(folderContents(),
             (QStringList{QStringLiteral("cancelado.xlsx"), QStringLiteral("completo.xlsx")}));
}

void TestWorkbookWriter::fittedValuesReadAsTyped()
{
    // Column A holds numbers as text, column B a date as text and plain text, C a real date and a
    // null, D floats.
    MemoryRows rows(
        {QStringLiteral("Codigo"), QStringLiteral("Texto"), QStringLiteral("Dia"),
         QStringLiteral("Valor")},
        {FieldType::String, FieldType::String, FieldType::Date, FieldType::Float},
        {{QStringLiteral("00123"), QStringLiteral("05/01/2026"), QDate(2026, 3, 15), 1234.5},
         {QStringLiteral("12,5"), QStringLiteral("abc"), QVariant(), 2.0}});
    const QString path = target(QStringLiteral("digitado.xlsx"));
    const WorkbookResult result = FittedWorkbookWriter::write(rows, path, 0);
    QVERIFY2(result.ok(), qPrintable(result.message));
    const XlsxReader x(path);
    // Unlike WorkbookWriter, the fitted writer produces a single sheet named "Sheet1".
    QCOMPARE(x.sheetNames(), QStringList{QStringLiteral("Sheet1")});
    const auto s = x.sheet(0);
    QCOMPARE(s.cell(QStringLiteral("A1")).value, QStringLiteral("Codigo"));
    QVERIFY(s.cell(QStringLiteral("A2")).isNumber());
    // "00123" is read as the number 123; its leading zeros are not kept.
    QCOMPARE(s.cell(QStringLiteral("A2")).number(), 123.0);
    QCOMPARE(s.cell(QStringLiteral("A3")).number(), 12.5); // the module's decimal comma
    // A text holding a date becomes a date (2026-01-05 = 46023 + 4).
    QCOMPARE(s.cell(QStringLiteral("B2")).number(), 46027.0);
    QCOMPARE(s.cell(QStringLiteral("B2")).numberFormat, QStringLiteral("dd/mm/yyyy"));
    // Text that is neither a number nor a date stays text.
    QCOMPARE(s.cell(QStringLiteral("B3")).value, QStringLiteral("abc"));
    QCOMPARE(s.cell(QStringLiteral("C2")).number(), mar15);
    QVERIFY(!s.has(QStringLiteral("C3"))); // null: nothing
    QCOMPARE(s.cell(QStringLiteral("D2")).number(), 1234.5);
}

void TestWorkbookWriter::fittedWidthsGrow()
{
    // Value lengths chosen so the first value sets column A's width and the second, 5 characters
    // longer, still fits.
    const QString v20(20, QLatin1Char('a'));
    const QString v25(25, QLatin1Char('b'));
    MemoryRows rows({QStringLiteral("Obs"), QStringLiteral("DESCRICAO_LONGA"), QStringLiteral("N")},
                    {FieldType::String, FieldType::String, FieldType::Integer},
                    {{v20, QStringLiteral("x"), 1}, {v25, QStringLiteral("y"), 22}});
    const QString path = target(QStringLiteral("larguras.xlsx"));
    QVERIFY(FittedWorkbookWriter::write(rows, path, 0).ok());
    const auto widths = XlsxReader(path).sheet(0).widths;
    // Once a column has grown for a value, a longer value within its room does not widen it again.
    QCOMPARE(widths.value(0), 30.0); // 20 + 10; the 25-character value then fits
    QCOMPARE(widths.value(1), 18.0); // the 15-character title + 3
    // Short title and values: no width is written for column C.
    QVERIFY(!widths.contains(2));    // everything fits the default width
}

void TestWorkbookWriter::fittedColumnCount()
{
    MemoryRows rows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                    {FieldType::String, FieldType::String, FieldType::String},
                    {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}});
    const QString path = target(QStringLiteral("colunas.xlsx"));
    // A count of 2 keeps the first two columns, so C appears neither in the header nor in the
    // data.
    QVERIFY(FittedWorkbookWriter::write(rows, path, 2).ok());
    const auto s = XlsxReader(path).sheet(0);
    // The reader's cell keys come back sorted, so the comparison lists them in that order.
    QCOMPARE(s.cells.keys(), (QStringList{"A1", "A2", "B1", "B2"}));

    const QString tooMany = target(QStringLiteral("demais.xlsx"));
    // Asking for 4 of 3 columns fails, and no file is created.
    QCOMPARE(FittedWorkbookWriter::write(rows, tooMany, 4).outcome, WorkbookResult::Failed);
    QVERIFY(!QFile::exists(tooMany));

    // No rows: not even the header.
    MemoryRows none({QStringLiteral("A")}, {FieldType::String}, {});
    const QString empty = target(QStringLiteral("vazia.xlsx"));
    QVERIFY(FittedWorkbookWriter::write(none, empty, 0).ok());
    // Unlike WorkbookWriter with an empty query, the fitted writer writes no header when there are
    // no rows.
    QVERIFY(XlsxReader(empty).sheet(0).cells.isEmpty());
}

// The test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "test_workbook_writer.moc"
