// The three generations of search dialogs over a real customer list, on
// SQLite and on PostgreSQL, driven offscreen: the modal loops are run from
// timers that act on the active modal window.

#include "core/DatabaseComponent.h"
#include "core/Errors.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/SearchStatement.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

using namespace korva;

namespace {

// The six customers ordered by name. The quoted aliases become the grid titles and the names in
// the column list, and the filter CODIGO_ENTIDADE > 0 keeps all six rows.
const QString kCustomers =
    QStringLiteral("SELECT E.CODIGO_ENTIDADE AS \"Código\", E.NOME AS \"Razão Social\", "
                   "E.CPF_CNPJ AS \"CPF/CNPJ\", E.FANTASIA AS \"Fantasia\" "
                   "FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE > 0 ORDER BY E.NOME");

// Trips with a date and a money column, for searches typed as the grid
// shows them ("31/01/2026", "1234,5").
const QString kTrips =
    QStringLiteral("SELECT V.ID_CTE_VIAGEM AS \"Código\", V.DATA_EMISSAO AS \"Emissão\", "
                   "V.VALOR_FATURAMENTO_LIQUIDO AS \"Faturamento\" FROM KORVA_FIS.CTE_VIAGEM V");

// A ROWID column first: hidden and not offered, but counted.
const QString kCustomersWithRowid = QStringLiteral(
    "SELECT 'R' || E.CODIGO_ENTIDADE AS ROWID, E.CODIGO_ENTIDADE AS \"Código\", "
    "E.NOME AS \"Razão Social\", E.FANTASIA AS \"Fantasia\" FROM KORVA_VEN.ENTIDADE E");

// Finds a control by object name; a missing one aborts the whole run with qFatal, so a renamed
// control in a form shows up at once.
template <typename T> T *child(QWidget *dialog, const char *name)
{
    T *w = dialog->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QLineEdit *searchText(QWidget *d)
{
    return child<QLineEdit>(d, "Word_Search");
}

QTableView *gridOf(QWidget *d)
{
    return child<QTableView>(d, "DBGrid1");
}

// Each character is sent as key text with Qt::Key_unknown, so accented letters, quotes and '%'
// arrive as typed input and the edit handles them as it would a user's typing.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Clears the field with select-all and Backspace rather than setText, so the handling tied to text
// changes sees the field go empty; an empty text leaves it empty.
void setSearchText(QWidget *dialog, const QString &text)
{
    QLineEdit *edit = searchText(dialog);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

// Clicks the middle of the header section in viewport coordinates: x is the section's position
// plus half its width, y is half the header's height.
void clickTitle(QTableView *grid, int column)
{
    QHeaderView *titles = grid->horizontalHeader();
    const QPoint at(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                    titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
}

// Reads the values from the dialog's rows model in row order, not from the grid view.
QVariantList column(const SearchDialogBase *d, int c)
{
    QVariantList out;
    for (int r = 0; r < d->rows().rowCount(); ++r)
        out << d->rows().value(r, c);
    return out;
}

// The codes of a column in the grid's order.
QList<int> orderedCodes(const SearchDialogBase *d, int c)
{
    QList<int> out;
    for (const QVariant &v : column(d, c))
        out << v.toInt();
    return out;
}

// The codes of a column, sorted.
QList<int> codes(const SearchDialogBase *d, int c)
{
    // Sorted, so tests that check which rows were found do not depend on the statement's order.
    QList<int> out = orderedCodes(d, c);
    std::sort(out.begin(), out.end());
    return out;
}

// A search: letter-case option, DefaultField, DefaultOperator (the fifth
// generation's list: 1 Iniciado, 2 Finalizado, 3 Contendo, 4 =, 5 <, 6 <=,
// 7 >, 8 >=, 9 <>), the text typed and the codes expected.
struct SearchCaseRow
{
    const char *name;
    const char *option;
    int field;
    int op;
    const char *text;
    // With one expected code, searchCodes expects the dialog to close and return that code; with
    // any other count, including none, it expects the dialog to stay open showing those codes.
    QList<int> expected;
};

// The option is a radio button's object name, so Latin-1 is enough; the search text goes through
// UTF-8 to keep accents such as "joão".
void addSearchCases(const std::vector<SearchCaseRow> &cases)
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    for (const SearchCaseRow &c : cases)
        QTest::newRow(c.name) << QString::fromLatin1(c.option) << c.field << c.op
                              << QString::fromUtf8(c.text) << c.expected;
}

// Used to check that a statement holds exactly one WHERE line, or one marker line, after several
// searches.
int linesStartingWith(const QStringList &lines, const QString &prefix)
{
    int n = 0;
    for (const QString &l : lines)
        n += l.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

// Every slot runs once per engine row from initTestCase_data; USE_ENGINE points the shared
// component at that engine's database or skips.
class TestSearchDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void initTestCase();
    void cleanupTestCase();
    void init();

    void statementRules();
    void reorderText_data();
    void reorderText();

    void openShowsWrappedStatementOrderedWithRowidHidden();
    void singleRowFoundConfirmsAtOnce_data();
    void singleRowFoundConfirmsAtOnce();
    void severalRowsStayOpenNoRowMovesFocus();
    void emptySearchTextMatchesEveryNonNullValue();
    void letterCasesAndOperators_data();
    void letterCasesAndOperators();
    void datesAndNumbersAsShown_data();
    void datesAndNumbersAsShown();
    void secondSearchReplacesTheFirst();
    void titleClickKeepsConditionAndSortsAscending();
    void hostileSearchTextIsOnlyCompared_data();
    void hostileSearchTextIsOnlyCompared();
    void callerStatementErrorRaisesBeforeShowing();
    void searchConditionErrorIsReportedAndReplaced();

    void keysByFocusPlace_data();
    void keysByFocusPlace();
    void whatSurvivesBetweenUses();
    void menusOpenOnRightClick();

    void secondGeneration();
    void firstGeneration();
    void firstGenerationFilterErrorFallsBack();

    void languageSwitch();
    void pictureOfCustomerLookup();

private:
    bool selectEngine(korva::db::Engine engine);
    int customerCount() const;
    void addCustomers(korva::test::TestDatabase &db);
    void addTrips(korva::test::TestDatabase &db);
    // Searches the fifth generation on `statement` as the current row of
    // addSearchCases() says, and checks the codes (column 1) it leaves in the
    // grid, or the one it returned at once.
    void searchCodes(const QString &statement);
    // Runs open() while act() works on the modal dialog; a failed check
    // closes the dialog so the test never hangs.
    QVariant runModal(QDialog *dialog, const std::function<QVariant()> &open,
                      const std::function<void()> &act);

    // One customer list per engine for the whole program; no test changes it.
    std::unique_ptr<korva::test::TestDatabase> m_sqlite;
    // Null when PostgreSQL is not available; selectEngine then returns false and the PostgreSQL
    // rows are skipped.
    std::unique_ptr<korva::test::TestDatabase> m_postgres;
    // The database of the current data row; customerCount() reads through it.
    korva::test::TestDatabase *m_current = nullptr;
    // Named component whose handle selectEngine swaps to the current engine's connection before
    // each test.
    std::unique_ptr<DatabaseComponent> m_database;
    // Records the messages the dialogs raise; it is cleared in init() so each test sees only its
    // own.
    std::unique_ptr<MessageRecorder> m_messages;
    // Created once, in the order of the module's start-up, and reused.
    std::unique_ptr<TF_PesquisaGlobal5> m_d5;
    std::unique_ptr<TF_PesquisaGlobal2> m_d2;
    std::unique_ptr<TF_PesquisaGlobal> m_d1;
};

// The engine comes from the global data, so each test fetches it here; a missing PostgreSQL turns
// that half into a skip instead of a failure.
#define USE_ENGINE()                                                                               \
    do {                                                                                           \
        QFETCH_GLOBAL(korva::db::Engine, engine);                                                  \
        if (!selectEngine(engine))                                                                 \
            QSKIP("PostgreSQL half skipped: KORVA_TEST_PGCONN is not set");                        \
    } while (0)

void TestSearchDialogs::initTestCase()
{
    using korva::test::TestDatabase;
    // SQLite is always built. Both engines get the same customers and trips, so every expected
    // code holds on either.
    m_sqlite = std::make_unique<TestDatabase>(korva::db::Engine::SQLite);
    addCustomers(*m_sqlite);
    addTrips(*m_sqlite);
    if (TestDatabase::available(korva::db::Engine::PostgreSQL)) {
        m_postgres = std::make_unique<TestDatabase>(korva::db::Engine::PostgreSQL);
        addCustomers(*m_postgres);
        addTrips(*m_postgres);
    }
    // The component and the recorder exist before the dialogs, which are created in the order 5,
    // 2, 1.
    m_database = std::make_unique<DatabaseComponent>(QStringLiteral("Data_Base"));
    m_messages = std::make_unique<MessageRecorder>();
    m_d5 = std::make_unique<TF_PesquisaGlobal5>();
    m_d2 = std::make_unique<TF_PesquisaGlobal2>();
    m_d1 = std::make_unique<TF_PesquisaGlobal>();
    // No database work before the first use.
    QVERIFY(!m_d5->query().isActive());
    QVERIFY(m_d5->query().sql().isEmpty());
    QVERIFY(!child<QToolButton>(m_d5.get(), "B_Localiza")->isEnabled());
}

// Dialogs go first, then the component and the recorder, then the databases: the reverse of
// initTestCase.
void TestSearchDialogs::cleanupTestCase()
{
    m_d1.reset();
    m_d2.reset();
    m_d5.reset();
    m_database.reset();
    m_messages.reset();
    m_postgres.reset();
    m_sqlite.reset();
}

void TestSearchDialogs::init()
{
    m_messages->clear();
}

bool TestSearchDialogs::selectEngine(korva::db::Engine engine)
{
    // Picks the database for the engine; a null m_postgres leaves m_current null, and the caller
    // skips.
    m_current = engine == korva::db::Engine::PostgreSQL ? m_postgres.get() : m_sqlite.get();
    if (!m_current)
        return false;
    m_database->adoptHandle(m_current->connection());
    return true;
}

int TestSearchDialogs::customerCount() const
{
    // Counts the rows directly; the hostile-text tests use it to show that the table still holds
    // six customers.
    return m_current->scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE")).toInt();
}

// Codes 1..5 and 10: compared as text, "1" and "10" sort before "2".
void TestSearchDialogs::addCustomers(korva::test::TestDatabase &db)
{
    struct Customer
    {
        int id;
        int code;
        const char *name;
        const char *document;
        const char *tradeName; // nullptr for NULL
    };
    const Customer customers[] = {
        {1, 1, "TRANSPORTES SILVA LTDA", "12.345.678/0001-90", "SILVA CARGAS"},
        {2, 2, "JOSÉ DA SILVA", "123.456.789-09", nullptr},
        {3, 3, "MARIA OLIVEIRA", "987.654.321-00", nullptr},
        {4, 4, "D'ÁVILA; --/* CARGAS */", "11.222.333/0001-44", "DAVILA"},
        {5, 5, "Auto Peças Souza", "55.666.777/0001-88", "Souza Peças"},
        {6, 10, "JOÃO PEREIRA", "111.222.333-44", "PEREIRA TRANSPORTES"},
    };
    // Inserted with bound values, so names containing quotes and semicolons, such as customer 4's,
    // go in unchanged; a null trade name becomes SQL NULL.
    for (const Customer &c : customers) {
        db.exec(QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME,"
                               " CPF_CNPJ, FANTASIA) VALUES (?, ?, ?, ?, ?)"),
                {c.id, c.code, QString::fromUtf8(c.name), QString::fromUtf8(c.document),
                 c.tradeName ? QVariant(QString::fromUtf8(c.tradeName))
                             : QVariant(QMetaType(QMetaType::QString))});
    }
}

void TestSearchDialogs::addTrips(korva::test::TestDatabase &db)
{
    // Four trips with the dates and amounts listed above datesAndNumbersAsShown_data; the dates
    // are bound in the order of the rows.
    db.exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SITUACAO, "
                           "DATA_EMISSAO, VALOR_FATURAMENTO_LIQUIDO) VALUES "
                           "(1, 'F', ?, 1234.5), (2, 'F', ?, 100000), (3, 'F', ?, 0.75), "
                           "(4, 'F', ?, 12)"),
            {QDate(2026, 1, 31), QDate(2026, 2, 1), QDate(2026, 1, 3), QDate(2025, 12, 31)});
}

QVariant TestSearchDialogs::runModal(QDialog *dialog, const std::function<QVariant()> &open,
                                     const std::function<void()> &act)
{
    // Records whether the timer ever ran, that is, whether open() reached a modal loop.
    bool acted = false;
    // A zero-delay timer fires only once control reaches an event loop, which here is the dialog's
    // modal loop started by open(); with the dialog as context, the call is dropped if the dialog
    // is gone.
    QTimer::singleShot(0, dialog, [&] {
        acted = true;
        // QCOMPARE and QVERIFY return from the function they are in. The inner lambda lets a
        // failed check leave only that lambda, so the reject below still runs and open() returns.
        [&] {
            QCOMPARE(QApplication::activeModalWidget(), dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            act();
        }();
        if (QTest::currentTestFailed() && dialog->isVisible())
            dialog->reject();
    });
    // A 30-second watchdog closes a dialog that is still open, so a test whose action never closes
    // it ends instead of hanging; as a local object, it stops once open() returns.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, dialog, [dialog] {
        if (dialog->isVisible()) {
            qWarning("dialog still open: closing it");
            dialog->reject();
        }
    });
    watchdog.start(30000);
    const QVariant result = open();
    if (!acted)
        qWarning("the dialog was never shown");
    return result;
}

// ------------------------------------------------------------ statement text

void TestSearchDialogs::statementRules()
{
    // The title is trimmed and quoted, with its inner quotes doubled: '  Nome "X" ' becomes "Nome
    // ""X""".
    QStringList lines =
        SearchStatement::wrap(QStringLiteral("SELECT 1 AS \"A\""), QStringLiteral("  Nome \"X\" "));
    const QStringList wrapped{QStringLiteral("SELECT * FROM ("),
                              QStringLiteral("SELECT 1 AS \"A\""),
                              QStringLiteral(") PESQUISA"),
                              QStringLiteral("/* Clausula WHERE */"),
                              QStringLiteral("/* Clausula ORDER BY */"),
                              QStringLiteral("ORDER BY \"Nome \"\"X\"\"\"")};
    QCOMPARE(lines, wrapped);

    // Searches replace each other; the order stays after them.
    SearchStatement::replaceCondition(lines, QStringLiteral("WHERE first"));
    // Two replacements leave one WHERE line after the marker, not two.
    SearchStatement::replaceCondition(lines, QStringLiteral("WHERE second"));
    QCOMPARE(lines.mid(3),
             QStringList({QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE second"),
                          QStringLiteral("/* Clausula ORDER BY */"),
                          QStringLiteral("ORDER BY \"Nome \"\"X\"\"\"")}));
    // After replaceOrder, the new condition still goes after the WHERE marker, and the order line
    // reads ORDER BY "B".
    replaceOrder(lines, QStringLiteral("B"));
    SearchStatement::replaceCondition(lines, QStringLiteral("WHERE third"));
    QCOMPARE(
        lines.mid(3),
        QStringList({QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE third"),
                     QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"B\"")}));

    struct Case
    {
        const char *op;
        const char *sql;
        const char *value;
    };
    // The value is trimmed from '  a_b ' to 'a_b'. The LIKE operators add '%' on their open sides
    // and leave '_' unescaped, so a typed underscore still matches any single character.
    const Case cases[] = {{"Contendo", "LIKE :PESQUISA", "%a_b%"},
                          {"Iniciado", "LIKE :PESQUISA", "a_b%"},
                          {"Finalizado", "LIKE :PESQUISA", "%a_b"},
                          {"=", "= :PESQUISA", "a_b"},
                          {"<>", "<> :PESQUISA", "a_b"},
                          {">=", ">= :PESQUISA", "a_b"}};
    for (const Case &c : cases) {
        const Comparison cmp = Predicado(QLatin1String(c.op), QStringLiteral("  a_b "));
        QCOMPARE(cmp.sql, QLatin1String(c.sql));
        QCOMPARE(cmp.value, QLatin1String(c.value));
    }
    // An empty operator name throws Error instead of building a comparison.
    QVERIFY_THROWS_EXCEPTION(Error, Predicado(QString(), QStringLiteral("x")));

    const Comparison like = Predicado(QStringLiteral("Contendo"), QStringLiteral("x"));
    // With the upper-case option, the column is cast to VARCHAR and upper-cased, so numbers and
    // dates are compared as text; Identical compares the bare column.
    QCOMPARE(conditionLine(QStringLiteral("Razão \"S\""), SearchCase::Upper, like),
             QStringLiteral("WHERE Upper(CAST(\"Razão \"\"S\"\"\" AS VARCHAR)) LIKE :PESQUISA"));
    const Comparison less = Predicado(QStringLiteral("<"), QStringLiteral("2"));
    QCOMPARE(conditionLine(QStringLiteral("Código"), SearchCase::Identical, less),
             QStringLiteral("WHERE \"Código\" < :PESQUISA"));
}

void TestSearchDialogs::reorderText_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // The markers after ASC and DESC are what the next call reads back: ASC on the same column
    // gives DESC, DESC gives ASC, and another column starts at ASC.
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    QTest::newRow("plain") << QStringLiteral("SELECT A FROM T\r\n") << QStringLiteral("A")
                           << QStringLiteral("SELECT A FROM T\r\n order by \"A\"") + asc;
    // The head keeps the blank in front of the previous "order by".
    QTest::newRow("same column again turns descending")
        << QStringLiteral("SELECT A FROM T\r\n order by \"A\"") + asc + QStringLiteral("\r\n")
        << QStringLiteral("A") << QStringLiteral("SELECT A FROM T\r\n  order by \"A\"") + desc;
    QTest::newRow("and ascending again")
        << QStringLiteral("SELECT A FROM T\r\n order by \"A\"") + desc + QStringLiteral("\r\n")
        << QStringLiteral("A") << QStringLiteral("SELECT A FROM T\r\n  order by \"A\"") + asc;
    QTest::newRow("another column starts ascending")
        << QStringLiteral("SELECT A FROM T\r\n order by \"A\"") + asc + QStringLiteral("\r\n")
        << QStringLiteral("B") << QStringLiteral("SELECT A FROM T\r\n  order by \"B\"") + asc;
    QTest::newRow("condition kept, order replaced")
        << QStringLiteral("SELECT A FROM T\r\nWHERE   X LIKE :W  \r\nORDER BY B\r\n")
        << QStringLiteral("Nome \"N\"")
        << QStringLiteral("SELECT A FROM T\r\n where X LIKE :W order by \"Nome \"\"N\"\"\"") + asc;
    // An order on the same column with neither marker is removed, leaving only the head.
    QTest::newRow("order text equal to the column drops the order")
        << QStringLiteral("SELECT A FROM T order by \"A\"\r\n") << QStringLiteral("A")
        << QStringLiteral("SELECT A FROM T ");
}

// Compares the whole rewritten text, blanks and line breaks included.
void TestSearchDialogs::reorderText()
{
    QFETCH(QString, statement);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(SearchStatement::reorderText(statement, field), expected);
}

// ------------------------------------------------------------ fifth generation

void TestSearchDialogs::openShowsWrappedStatementOrderedWithRowidHidden()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    // ResultField 1, DefaultField 3 and operator 3 (Contendo), in word-search style, with an
    // initial order on the title ' Razão Social ', which is trimmed in the ORDER BY line.
    const QVariant result = runModal(
        d,
        [&] {
            return d->Open(kCustomersWithRowid, 1, 3, 3, pgWordSearch,
                           QStringLiteral(" Razão Social "));
        },
        [&] {
            const QStringList expected{QStringLiteral("SELECT * FROM ("),
                                       kCustomersWithRowid,
                                       QStringLiteral(") PESQUISA"),
                                       QStringLiteral("/* Clausula WHERE */"),
                                       QStringLiteral("/* Clausula ORDER BY */"),
                                       QStringLiteral("ORDER BY \"Razão Social\"")};
            QCOMPARE(d->query().sql(), expected);
            // Titles are the aliases as the engine reports them (PostgreSQL
            // folds the unquoted ROWID); the ROWID column is hidden.
            const QStringList fields = d->rows().fieldNames();
            QCOMPARE(fields.size(), 4);
            QCOMPARE(fields.first().toUpper(), QStringLiteral("ROWID"));
            QCOMPARE(fields.mid(1),
                     QStringList({QStringLiteral("Código"), QStringLiteral("Razão Social"),
                                  QStringLiteral("Fantasia")}));
            QTableView *grid = gridOf(d);
            QVERIFY(grid->isColumnHidden(0));
            QVERIFY(!grid->isColumnHidden(1));
            QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(),
                     QStringLiteral("Razão Social"));
            // Initial order by the alias.
            QCOMPARE(d->rows().rowCount(), 6);
            // Ordered by name, 'Auto Peças Souza' comes first and 'TRANSPORTES SILVA LTDA' last.
            QCOMPARE(d->rows().value(0, 2).toString(), QStringLiteral("Auto Peças Souza"));
            QCOMPARE(d->rows().value(5, 2).toString(), QStringLiteral("TRANSPORTES SILVA LTDA"));
            QCOMPARE(d->currentRow(), 0);
            QVERIFY(grid->currentIndex().column() != 0);
            // The column list leaves ROWID out; DefaultField counted it.
            auto *columns = child<QComboBox>(d, "ComboBox1");
            // Three columns are offered, while DefaultField 3 picked 'Razão Social': field numbers
            // count the hidden ROWID (1 ROWID, 2 Código, 3 Razão Social).
            QCOMPARE(columns->count(), 3);
            QCOMPARE(columns->currentText(), QStringLiteral("Razão Social"));
            QCOMPARE(child<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Contendo"));
            QCOMPARE(QApplication::focusWidget(), searchText(d));

            child<QRadioButton>(d, "RadioMaiuscula")->setChecked(true);
            // Upper-case 'silva' matches 'JOSÉ DA SILVA' and 'TRANSPORTES SILVA LTDA'. By name,
            // José is row 0, which Enter in the grid then confirms.
            setSearchText(d, QStringLiteral("silva"));
            QTest::keyClick(searchText(d), Qt::Key_Enter);
            QCOMPARE(d->rows().rowCount(), 2);
            QCOMPARE(d->rows().value(0, 2).toString(), QStringLiteral("JOSÉ DA SILVA"));
            QTest::keyClick(grid, Qt::Key_Enter);
        });
    // ResultField 1 is the hidden ROWID column.
    QCOMPARE(result.toString(), QStringLiteral("R2"));
    // After Open returns, the query is closed and the rows model is empty.
    QVERIFY(!d->query().isActive());
    QCOMPARE(d->rows().rowCount(), 0);
}

void TestSearchDialogs::singleRowFoundConfirmsAtOnce_data()
{
    QTest::addColumn<QString>("trigger");
    // Four ways to start the same search; each must close the dialog when it finds one row.
    for (const char *trigger : {"enter", "f3", "button", "f3 in grid"})
        QTest::newRow(trigger) << QString::fromLatin1(trigger);
}

void TestSearchDialogs::singleRowFoundConfirmsAtOnce()
{
    USE_ENGINE();
    QFETCH(QString, trigger);
    TF_PesquisaGlobal5 *d = m_d5.get();
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            child<QRadioButton>(d, "RadioMaiuscula")->setChecked(true);
            // Only 'MARIA OLIVEIRA' matches, so the search itself confirms code 3 and the dialog
            // closes inside this action.
            setSearchText(d, QStringLiteral("oliveira"));
            if (trigger == QLatin1String("enter"))
                QTest::keyClick(searchText(d), Qt::Key_Return);
            else if (trigger == QLatin1String("f3"))
                QTest::keyClick(searchText(d), Qt::Key_F3);
            else if (trigger == QLatin1String("button"))
                QTest::mouseClick(child<QToolButton>(d, "B_Localiza"), Qt::LeftButton);
            else
                QTest::keyClick(gridOf(d), Qt::Key_F3);
            QVERIFY(!d->isVisible());
        });
    QCOMPARE(result.toInt(), 3);
    QVERIFY(m_messages->entries().isEmpty());
}

void TestSearchDialogs::severalRowsStayOpenNoRowMovesFocus()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    QVariant firstFound;
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            child<QRadioButton>(d, "RadioMaiuscula")->setChecked(true);
            QLineEdit *text = searchText(d);
            // No row: the grid is empty and the focus stays in the search
            // text, so the next Enter searches again instead of confirming
            // an empty choice.
            setSearchText(d, QStringLiteral("zzz"));
            QTest::keyClick(text, Qt::Key_Enter);
            QVERIFY(d->isVisible());
            QCOMPARE(d->rows().rowCount(), 0);
            QCOMPARE(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), text);

            // Two rows: the dialog stays on the first and the focus stays.
            text->setFocus();
            // 'silva' finds codes 1 and 2. Row 0 by name is José, code 2, whose value is kept to
            // compare with the result.
            setSearchText(d, QStringLiteral("silva"));
            QTest::keyClick(text, Qt::Key_Enter);
            QVERIFY(d->isVisible());
            QCOMPARE(d->rows().rowCount(), 2);
            QCOMPARE(d->currentRow(), 0);
            QCOMPARE(QApplication::focusWidget(), text);
            QCOMPARE(codes(d, 0), QList<int>({1, 2}));
            firstFound = d->rows().value(0, 0);
            QTest::keyClick(gridOf(d), Qt::Key_Enter);
        });
    QVERIFY(firstFound.isValid());
    QCOMPARE(result, firstFound);
}

void TestSearchDialogs::emptySearchTextMatchesEveryNonNullValue()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    // DefaultField 4 is 'Fantasia'. With an empty text, the contains pattern matches every value
    // except NULL, since NULL LIKE anything is never true, so customers 2 and 3 are left out.
    runModal(
        d, [&] { return d->Open(kCustomers, 1, 4, 3, pgWordSearch); },
        [&] {
            auto *button = child<QToolButton>(d, "B_Localiza");
            setSearchText(d, QStringLiteral("x"));
            QVERIFY(button->isEnabled());
            setSearchText(d, QString());
            QVERIFY(!button->isEnabled());
            QCOMPARE(child<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("Fantasia"));
            // Enter searches even while the button is disabled.
            QTest::keyClick(searchText(d), Qt::Key_Enter);
            QCOMPARE(d->rows().rowCount(), 4);
            for (const QVariant &v : column(d, 3))
                QVERIFY(!v.isNull());
            QCOMPARE(codes(d, 0), QList<int>({1, 4, 5, 10}));
            // Cancelled on purpose; only the rows found were checked.
            d->reject();
        });
}

void TestSearchDialogs::letterCasesAndOperators_data()
{
    // Field 1 is 'Código' and field 2 'Razão Social'. Operator 5 is '<': compared as text, the
    // upper-case option gives {1, 10}, while Identical compares numbers and gives {1}. 'upper
    // ends' with 'silva' finds only code 2, since 'TRANSPORTES SILVA LTDA' ends with 'LTDA'.
    addSearchCases({
        {"upper contains", "RadioMaiuscula", 2, 3, "silva", {1, 2}},
        {"lower contains", "RadioMinuscula", 2, 3, "SILVA", {1, 2}},
        {"lower starts", "RadioMinuscula", 2, 1, "AUTO", {5}},
        {"upper ends", "RadioMaiuscula", 2, 2, "silva", {2}},
        {"upper accented", "RadioMaiuscula", 2, 3, "joão", {10}},
        {"lower accented", "RadioMinuscula", 2, 3, "JOÃO", {10}},
        {"typed wildcard keeps its meaning", "RadioMaiuscula", 2, 3, "s_lva", {1, 2}},
        {"identical equal", "RadioIdentico", 2, 4, "Auto Peças Souza", {5}},
        {"identical equal other case", "RadioIdentico", 2, 4, "AUTO PEÇAS SOUZA", {}},
        {"upper compares a number as text", "RadioMaiuscula", 1, 5, "2", {1, 10}},
        {"identical compares a number as number", "RadioIdentico", 1, 5, "2", {1}},
        {"identical greater or equal", "RadioIdentico", 1, 8, "5", {5, 10}},
        {"identical not equal", "RadioIdentico", 1, 9, "1", {2, 3, 4, 5, 10}},
        {"identical contains on a number", "RadioIdentico", 1, 3, "0", {10}},
    });
}

void TestSearchDialogs::letterCasesAndOperators()
{
    USE_ENGINE();
    // Runs the current data row against the customer statement.
    searchCodes(kCustomers);
}

// Worked cases: Iniciado '31/' finds trips 1 and 4; '/01/2026' contained finds trips 1 and 3;
// Identical '<' 01/01/2026 finds only the 2025 trip; Identical '>' 12 finds 1234,5 and 100000 but
// not 12 itself; '1.234' finds nothing, because the shown amount has no grouping.
void TestSearchDialogs::datesAndNumbersAsShown_data()
{
    // Trips: 1 on 31/01/2026 for 1234,5; 2 on 01/02/2026 for 100000;
    // 3 on 03/01/2026 for 0,75; 4 on 31/12/2025 for 12. Fields: 1 "Código",
    // 2 "Emissão", 3 "Faturamento".
    addSearchCases({
        {"date contains", "RadioMaiuscula", 2, 3, "31/01/2026", {1}},
        {"date month and year", "RadioMinuscula", 2, 3, "/01/2026", {1, 3}},
        {"date day", "RadioMaiuscula", 2, 1, "31/", {1, 4}},
        {"date equal as a date", "RadioIdentico", 2, 4, "31/01/2026", {1}},
        {"date before as a date", "RadioIdentico", 2, 5, "01/01/2026", {4}},
        {"date from as a date", "RadioIdentico", 2, 8, "03/01/2026", {1, 2, 3}},
        {"date contains identical", "RadioIdentico", 2, 3, "/12/", {4}},
        {"decimal contains", "RadioMaiuscula", 3, 3, "1234,5", {1}},
        {"whole amount without decimals", "RadioMaiuscula", 3, 2, "00000", {2}},
        {"fraction with the separator", "RadioMinuscula", 3, 1, "0,7", {3}},
        {"no grouping", "RadioMaiuscula", 3, 3, "1.234", {}},
        {"decimal equal as a number", "RadioIdentico", 3, 4, "1234,5", {1}},
        {"decimal greater as a number", "RadioIdentico", 3, 7, "12", {1, 2}},
        {"code contains", "RadioIdentico", 1, 3, "4", {4}},
    });
}

void TestSearchDialogs::datesAndNumbersAsShown()
{
    USE_ENGINE();
    // Same search routine on the trip statement, where fields 1 to 3 are Código, Emissão and
    // Faturamento.
    searchCodes(kTrips);
}

void TestSearchDialogs::searchCodes(const QString &statement)
{
    QFETCH(QString, option);
    QFETCH(int, field);
    QFETCH(int, op);
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    TF_PesquisaGlobal5 *d = m_d5.get();
    QList<int> found;
    bool stayedOpen = false;
    // F3 searches. When one row is found, the dialog closes and returns the ResultField value;
    // otherwise the action reads the codes and cancels.
    const QVariant result = runModal(
        d, [&] { return d->Open(statement, 1, field, op, pgWordSearch); },
        [&] {
            child<QRadioButton>(d, option.toLatin1().constData())->setChecked(true);
            setSearchText(d, text);
            QTest::keyClick(searchText(d), Qt::Key_F3);
            stayedOpen = d->isVisible();
            if (stayedOpen) {
                found = codes(d, 0);
                d->reject();
            }
        });
    // A condition the engine rejected would show up here as a message.
    QVERIFY(m_messages->entries().isEmpty());
    // One expected code means the search closed the dialog at once; the result is compared as an
    // int because ResultField 1 is the code.
    if (expected.size() == 1) {
        QVERIFY(!stayedOpen);
        QCOMPARE(result.toInt(), expected.first());
    } else {
        QVERIFY(stayedOpen);
        QCOMPARE(found, expected);
    }
}

void TestSearchDialogs::secondSearchReplacesTheFirst()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            child<QRadioButton>(d, "RadioMaiuscula")->setChecked(true);
            setSearchText(d, QStringLiteral("silva"));
            QTest::keyClick(searchText(d), Qt::Key_F3);
            QCOMPARE(codes(d, 0), QList<int>({1, 2}));

            // Switching to 'CPF/CNPJ' with Iniciado and '11' finds '11.222.333/0001-44' (code 4)
            // and '111.222.333-44' (code 10).
            child<QComboBox>(d, "ComboBox1")->setCurrentText(QStringLiteral("CPF/CNPJ"));
            child<QComboBox>(d, "ComboBox2")->setCurrentIndex(0); // Iniciado
            setSearchText(d, QStringLiteral("11"));
            QTest::keyClick(searchText(d), Qt::Key_F3);
            QCOMPARE(codes(d, 0), QList<int>({4, 10}));
            const QStringList lines = d->query().sql();
            // The second condition replaced the first: one WHERE line and one marker.
            QCOMPARE(linesStartingWith(lines, QStringLiteral("WHERE")), 1);
            QCOMPARE(linesStartingWith(lines, QStringLiteral("/* Clausula WHERE */")), 1);
            QVERIFY(lines.contains(
                QStringLiteral("WHERE Upper(CAST(\"CPF/CNPJ\" AS VARCHAR)) LIKE :PESQUISA")));
            d->reject();
        });
}

void TestSearchDialogs::titleClickKeepsConditionAndSortsAscending()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            QTableView *grid = gridOf(d);
            // Names fit their column on opening; searches and re-sorts keep
            // the widths.
            const int nameWidth = grid->columnWidth(1);
            // The name column is at least as wide as the longest name shown.
            QVERIFY(nameWidth >= grid->fontMetrics().horizontalAdvance(
                                     QStringLiteral("TRANSPORTES SILVA LTDA")));
            child<QRadioButton>(d, "RadioMaiuscula")->setChecked(true);
            setSearchText(d, QStringLiteral("silva"));
            QTest::keyClick(searchText(d), Qt::Key_F3);
            QCOMPARE(orderedCodes(d, 0), QList<int>({2, 1})); // by name, from the caller

            // Clicking 'Código' sorts ascending, and a second click keeps it ascending in this
            // generation, whereas firstGeneration alternates.
            clickTitle(grid, 0);
            QCOMPARE(orderedCodes(d, 0), QList<int>({1, 2}));
            clickTitle(grid, 0); // always ascending
            QCOMPARE(orderedCodes(d, 0), QList<int>({1, 2}));
            QCOMPARE(d->query().sql().last(), QStringLiteral("ORDER BY \"Código\""));

            // Sorting by CPF/CNPJ keeps code 1 before code 2: '12.345…' sorts ahead of '123.456…'.
            clickTitle(grid, 2); // "CPF/CNPJ"
            QCOMPARE(orderedCodes(d, 0), QList<int>({1, 2}));
            clickTitle(grid, 1);
            QCOMPARE(orderedCodes(d, 0), QList<int>({2, 1}));
            QCOMPARE(d->query().sql().last(), QStringLiteral("ORDER BY \"Razão Social\""));
            // The re-sorts kept the width measured on opening and left a single order marker.
            QCOMPARE(grid->columnWidth(1), nameWidth);
            QCOMPARE(linesStartingWith(d->query().sql(), QStringLiteral("/* Clausula ORDER BY */")),
                     1);

            // A new search keeps the order of the last click.
            setSearchText(d, QStringLiteral("a"));
            QTest::keyClick(searchText(d), Qt::Key_F3);
            // Under the kept order by name, 'Auto Peças Souza' comes first.
            QCOMPARE(d->rows().value(0, 1).toString(), QStringLiteral("Auto Peças Souza"));
            QCOMPARE(d->query().sql().last(), QStringLiteral("ORDER BY \"Razão Social\""));
            d->reject();
        });
    QVERIFY(m_messages->entries().isEmpty());
}

void TestSearchDialogs::hostileSearchTextIsOnlyCompared_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // the single code found, or 0 for none
    struct Case
    {
        const char *name;
        const char *option;
        int op;
        const char *text;
        int expected;
    };
    // Operator 4 is '=' and 3 is Contendo. Only the first two cases can match: customer 4's name
    // itself holds a quote, a semicolon and comment marks, and 'ávila; --' upper-cased is
    // contained in it. The rest must find no row.
    const Case cases[] = {
        {"quote and semicolon, exact", "RadioIdentico", 4, "D'ÁVILA; --/* CARGAS */", 4},
        {"quote and comment, contained", "RadioMaiuscula", 3, "'ávila; --", 4},
        {"drop table", "RadioMaiuscula", 3, "'; DROP TABLE KORVA_VEN.ENTIDADE; --", 0},
        {"or always true", "RadioIdentico", 4, "x' OR '1'='1", 0},
        {"double quote", "RadioMaiuscula", 3, "\" OR 1=1 --", 0},
        {"closing comment", "RadioMaiuscula", 3, "*/ OR 1=1 /*", 0},
        {"parameter name", "RadioIdentico", 4, ":PESQUISA", 0},
    };
    for (const Case &c : cases) {
        QTest::newRow(c.name) << QString::fromLatin1(c.option) << c.op << QString::fromUtf8(c.text)
                              << c.expected;
    }
}

void TestSearchDialogs::hostileSearchTextIsOnlyCompared()
{
    USE_ENGINE();
    QFETCH(QString, option);
    QFETCH(int, op);
    QFETCH(QString, text);
    QFETCH(int, expected);
    TF_PesquisaGlobal5 *d = m_d5.get();
    int rowsFound = -1;
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, op, pgWordSearch); },
        [&] {
            child<QRadioButton>(d, option.toLatin1().constData())->setChecked(true);
            setSearchText(d, text);
            // The edit holds exactly what was typed, so the search really receives the hostile
            // text.
            QCOMPARE(searchText(d)->text(), text);
            QTest::keyClick(searchText(d), Qt::Key_Enter);
            if (d->isVisible()) {
                rowsFound = d->rows().rowCount();
                // The statement carries the parameter, never the text.
                const QStringList lines = d->query().sql();
                QCOMPARE(linesStartingWith(lines, QStringLiteral("WHERE")), 1);
                // The only WHERE line may hold just the column, the operator and :PESQUISA; any
                // piece of the typed text in it fails the check.
                const QString where =
                    lines.at(lines.indexOf(QRegularExpression(QStringLiteral("^WHERE.*"))));
                QVERIFY2(
                    QRegularExpression(
                        QStringLiteral("^WHERE (Upper\\(CAST\\(\"Razão Social\" AS VARCHAR\\)\\)|"
                                       "\"Razão Social\") (LIKE|=) :PESQUISA$"))
                        .match(where)
                        .hasMatch(),
                    qPrintable(where));
                d->reject();
            }
        });
    QVERIFY2(m_messages->entries().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    // 0 means no row: the dialog stayed open, found nothing and was cancelled, so the result is
    // Null.
    if (expected) {
        QCOMPARE(result.toInt(), expected);
    } else {
        QCOMPARE(rowsFound, 0);
        QVERIFY(result.isNull());
    }
    // The table still holds all six customers.
    QCOMPARE(customerCount(), 6);
}

void TestSearchDialogs::callerStatementErrorRaisesBeforeShowing()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    bool shown = false;
    // If Open showed the dialog before failing, this zero-delay timer would see a modal widget.
    QTimer::singleShot(0, this, [&] { shown = QApplication::activeModalWidget() != nullptr; });
    QVERIFY_THROWS_EXCEPTION(
        DatabaseError,
        d->Open(QStringLiteral("SELECT NADA FROM KORVA_VEN.NAO_EXISTE"), 1, 1, 3, pgWordSearch));
    // Lets the pending timer run before the checks.
    QTest::qWait(20);
    QVERIFY(!shown);
    QVERIFY(!d->isVisible());
    QVERIFY(!d->query().isActive());
    QVERIFY(m_messages->entries().isEmpty());

    // The dialog serves the next use as usual.
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgSingle); },
        [&] { QTest::keyClick(gridOf(d), Qt::Key_Enter); });
    QCOMPARE(result.toInt(), 5); // first by name: "Auto Peças Souza"
}

void TestSearchDialogs::searchConditionErrorIsReportedAndReplaced()
{
    USE_ENGINE();
    if (m_current->engine() != korva::db::Engine::PostgreSQL)
        QSKIP("SQLite compares a number with any text without an error");
    TF_PesquisaGlobal5 *d = m_d5.get();
    // ResultField 2 is the name; field 1 'Código' with operator 5 '<'. Identical compares the
    // integer column with 'abc', which PostgreSQL rejects.
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomers, 2, 1, 5, pgWordSearch); },
        [&] {
            child<QRadioButton>(d, "RadioIdentico")->setChecked(true);
            setSearchText(d, QStringLiteral("abc"));
            QTest::keyClick(searchText(d), Qt::Key_Enter);
            // One error message, after which the dialog stays usable: no columns or rows, the
            // query closed, the wait cursor gone and the focus back in the text.
            QCOMPARE(m_messages->entries().size(), 1);
            QCOMPARE(m_messages->entries().first().kind, MessageService::Kind::Error);
            QVERIFY(d->isVisible());
            QCOMPARE(d->rows().columnCount(), 0);
            QCOMPARE(d->rows().rowCount(), 0);
            QVERIFY(!d->query().isActive());
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(QApplication::focusWidget(), searchText(d));

            // Index 3 is '=' in this list; '5' finds one customer, so the dialog closes and
            // returns that customer's name.
            child<QComboBox>(d, "ComboBox2")->setCurrentIndex(3); // "="
            setSearchText(d, QStringLiteral("5"));
            QTest::keyClick(searchText(d), Qt::Key_Enter);
            QVERIFY(!d->isVisible());
        });
    QCOMPARE(result.toString(), QStringLiteral("Auto Peças Souza"));
    // The earlier error is still the only message.
    QCOMPARE(m_messages->entries().size(), 1);
}

void TestSearchDialogs::keysByFocusPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("outcome");
    struct Case
    {
        const char *place;
        int key;
        int style;
        const char *outcome;
    };
    // Each case sets a focus place and key, or a click, double click or close, and names the
    // outcome: confirm returns row 1's code, cancel returns Null, search leaves the two 'silva'
    // rows, and nothing leaves all six rows unfiltered.
    const Case cases[] = {
        {"DBGrid1", Qt::Key_Enter, pgWordSearch, "confirm"},
        {"DBGrid1", Qt::Key_Return, pgWordSearch, "confirm"},
        {"DBGrid1", Qt::Key_F3, pgWordSearch, "search"},
        {"DBGrid1", Qt::Key_Escape, pgWordSearch, "cancel"},
        {"DBGrid1", Qt::Key_F3, pgSingle, "nothing"},
        {"DBGrid1", Qt::Key_Enter, pgSingle, "confirm"},
        {"DBGrid1", Qt::Key_Escape, pgSingle, "cancel"},
        {"Word_Search", Qt::Key_Enter, pgWordSearch, "search"},
        {"Word_Search", Qt::Key_F3, pgWordSearch, "search"},
        {"Word_Search", Qt::Key_Escape, pgWordSearch, "cancel"},
        {"ComboBox1", Qt::Key_Enter, pgWordSearch, "confirm"},
        {"ComboBox1", Qt::Key_F3, pgWordSearch, "search"},
        {"ComboBox2", Qt::Key_Escape, pgWordSearch, "cancel"},
        {"RadioIdentico", Qt::Key_Enter, pgWordSearch, "confirm"},
        {"RadioMinuscula", Qt::Key_F3, pgWordSearch, "search"},
        {"double click", 0, pgWordSearch, "confirm"},
        {"B_Cancela", 0, pgWordSearch, "cancel"},
        {"B_OK", 0, pgWordSearch, "confirm"},
        {"window close", 0, pgWordSearch, "cancel"},
        {"B_OK on empty grid", 0, pgWordSearch, "cancel"},
    };
    for (const Case &c : cases) {
        // Row names join the place, the key name and the style, for example 'DBGrid1 F3 single'.
        const QString keyName = c.key ? QKeySequence(c.key).toString() : QString();
        QTest::addRow("%s %s %s", c.place, qPrintable(keyName),
                      c.style == pgSingle ? "single" : "word search")
            << QString::fromLatin1(c.place) << c.key << c.style << QString::fromLatin1(c.outcome);
    }
}

void TestSearchDialogs::keysByFocusPlace()
{
    QFETCH(QString, place);
    QFETCH(int, key);
    QFETCH(int, style);
    QFETCH(QString, outcome);
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    int rowsAfter = -1;
    QVariant expectedValue;
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, static_cast<pgStyle>(style)); },
        [&] {
            child<QRadioButton>(d, "RadioMaiuscula")->setChecked(true);
            // In single style there is no search text, so the grid holds all six rows.
            if (style == pgWordSearch)
                setSearchText(d, QStringLiteral("silva"));
            QTableView *grid = gridOf(d);
            // Row 1 is made current, so a confirm can be told apart from taking the first row.
            grid->setCurrentIndex(grid->model()->index(1, 1));
            expectedValue = d->rows().value(1, 0);
            if (key) {
                QWidget *target = d->findChild<QWidget *>(place);
                QVERIFY(target);
                target->setFocus();
                QTest::keyClick(target, Qt::Key(key));
            } else if (place == QLatin1String("double click")) {
                const QRect cell = grid->visualRect(grid->currentIndex());
                // The second click of a double click arrives as a press
                // followed by the double-click event.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            } else if (place == QLatin1String("window close")) {
                d->close();
            } else if (place == QLatin1String("B_OK on empty grid")) {
                setSearchText(d, QStringLiteral("zzz"));
                QTest::keyClick(searchText(d), Qt::Key_F3);
                QCOMPARE(d->rows().rowCount(), 0);
                QTest::mouseClick(child<QToolButton>(d, "B_OK"), Qt::LeftButton);
            } else {
                QTest::mouseClick(child<QToolButton>(d, place.toLatin1().constData()),
                                  Qt::LeftButton);
            }
            // If the dialog is still visible, the rows are counted and it is cancelled, so
            // rowsAfter stays -1 only when the action itself closed the dialog.
            if (d->isVisible()) {
                rowsAfter = d->rows().rowCount();
                d->reject();
            }
        });
    if (outcome == QLatin1String("confirm")) {
        QVERIFY(expectedValue.isValid());
        QCOMPARE(result, expectedValue);
    } else if (outcome == QLatin1String("cancel")) {
        QVERIFY(result.isNull());
        QCOMPARE(rowsAfter, -1);
    } else if (outcome == QLatin1String("search")) {
        QCOMPARE(rowsAfter, 2);
        QVERIFY(result.isNull());
    } else {
        // F3 in single style must not filter: six rows, and no WHERE line in the statement kept
        // after Open.
        QCOMPARE(rowsAfter, 6);
        QVERIFY(linesStartingWith(d->query().sql(), QStringLiteral("WHERE")) == 0);
    }
    // The query is closed and the grid empty once Open returns.
    QVERIFY(!d->query().isActive());
    QCOMPARE(d->rows().rowCount(), 0);
}

void TestSearchDialogs::whatSurvivesBetweenUses()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            // The first use changes every setting and searches, then cancels.
            setSearchText(d, QStringLiteral("silva"));
            child<QRadioButton>(d, "RadioMinuscula")->setChecked(true);
            child<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
            child<QComboBox>(d, "ComboBox2")->setCurrentIndex(4);
            QTest::keyClick(searchText(d), Qt::Key_F3);
            d->reject();
        });
    runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            // Kept: the text (selected), the case option, the button state.
            QLineEdit *text = searchText(d);
            QCOMPARE(text->text(), QStringLiteral("silva"));
            QCOMPARE(text->selectedText(), QStringLiteral("silva"));
            QCOMPARE(QApplication::focusWidget(), text);
            QVERIFY(child<QRadioButton>(d, "RadioMinuscula")->isChecked());
            QVERIFY(child<QToolButton>(d, "B_Localiza")->isEnabled());
            // Reset: column, operator, statement and rows.
            QCOMPARE(child<QComboBox>(d, "ComboBox1")->currentText(),
                     QStringLiteral("Razão Social"));
            QCOMPARE(child<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Contendo"));
            QCOMPARE(linesStartingWith(d->query().sql(), QStringLiteral("WHERE")), 0);
            QCOMPARE(d->rows().rowCount(), 6);
            d->reject();
        });
    runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgSingle); },
        [&] {
            // Single style hides the search panel and button and starts with the focus in the
            // grid.
            QVERIFY(!child<QWidget>(d, "Panel1")->isVisible());
            QVERIFY(!child<QToolButton>(d, "B_Localiza")->isVisible());
            QCOMPARE(QApplication::focusWidget(), gridOf(d));
            d->reject();
        });
}

void TestSearchDialogs::menusOpenOnRightClick()
{
    USE_ENGINE();
    TF_PesquisaGlobal5 *d = m_d5.get();
    // Sends a mouse context-menu event at (5, 5) straight to the widget, as a right click would
    // raise.
    auto rightClick = [](QWidget *w) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                w->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w, &event);
    };
    auto *popup1 = d->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
    auto *popup2 = d->findChild<QMenu *>(QStringLiteral("PopupMenu2"));
    QVERIFY(popup1 && popup2);
    auto *search = popup1->findChild<QAction *>(QStringLiteral("Pesquisar1"));
    QVERIFY(search);
    runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgSingle); },
        [&] {
            rightClick(gridOf(d)->viewport());
            QTRY_VERIFY(popup1->isVisible());
            // In single style the search entry is disabled but keeps F3 as its shortcut.
            QVERIFY(!search->isEnabled());
            QCOMPARE(search->shortcut(), QKeySequence(Qt::Key_F3));
            popup1->close();
            d->reject();
        });
    QVariant first;
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            // The same entry is enabled once the dialog opens in word-search style.
            QVERIFY(search->isEnabled());
            rightClick(searchText(d));
            QTRY_VERIFY(popup2->isVisible());
            popup2->close();
            // Choosing "OK" in the grid's menu confirms the current row.
            first = d->rows().value(0, 0);
            rightClick(gridOf(d)->viewport());
            QTRY_VERIFY(popup1->isVisible());
            popup1->findChild<QAction *>(QStringLiteral("OK1"))->trigger();
            popup1->close();
            QVERIFY(!d->isVisible());
        });
    QVERIFY(first.isValid());
    QCOMPARE(result, first);
}

// ------------------------------------------------------------ second generation

void TestSearchDialogs::secondGeneration()
{
    USE_ENGINE();
    TF_PesquisaGlobal2 *d = m_d2.get();
    // ResultField 2, DefaultField 3, operator 3. Without ROWID handling, column 0 is the visible
    // ROWID, so field numbers count it, the codes sit in column 1, and the result is the code.
    const QVariant result = runModal(
        d, [&] { return d->Open(kCustomersWithRowid, 2, 3, 3, pgWordSearch); },
        [&] {
            // Its own operator order: 3 is "Finalizado". No ROWID handling.
            auto *operators = child<QComboBox>(d, "ComboBox2");
            QCOMPARE(operators->currentText(), QStringLiteral("Finalizado"));
            QCOMPARE(SearchDialogBase::operatorsOf(operators).first(), QStringLiteral("Contendo"));
            auto *columns = child<QComboBox>(d, "ComboBox1");
            QCOMPARE(columns->count(), 4);
            QCOMPARE(columns->currentText(), QStringLiteral("Razão Social"));
            QVERIFY(!gridOf(d)->isColumnHidden(0));
            QCOMPARE(QApplication::focusWidget(), searchText(d));

            child<QRadioButton>(d, "RadioMaiuscula")->setChecked(true);
            setSearchText(d, QStringLiteral("silva"));
            // Enter in the panel searches and moves on to the grid, even
            // with a single row found.
            QTest::keyClick(child<QPushButton>(d, "B_Pesquisa"), Qt::Key_Enter);
            QVERIFY(d->isVisible());
            // Finalizado with 'silva' finds only 'JOSÉ DA SILVA', code 2.
            QCOMPARE(codes(d, 1), QList<int>({2}));
            QCOMPARE(QApplication::focusWidget(), gridOf(d));

            clickTitle(gridOf(d), 1);
            QCOMPARE(d->query().sql().last(), QStringLiteral("ORDER BY \"Código\""));
            QCOMPARE(codes(d, 1), QList<int>({2}));
            QTest::keyClick(gridOf(d), Qt::Key_Enter);
        });
    QCOMPARE(result.toInt(), 2);

    // Esc anywhere in the panel cancels; F3 there searches.
    const QVariant cancelled = runModal(
        d, [&] { return d->Open(kCustomers, 1, 2, 1, pgWordSearch); },
        [&] {
            // Operator 1 is Contendo in this generation's order.
            QCOMPARE(child<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Contendo"));
            setSearchText(d, QStringLiteral("oliveira"));
            // F3 with the focus on a combo box searches: 'oliveira' finds code 3, and Esc on a
            // radio button then cancels.
            QTest::keyClick(child<QComboBox>(d, "ComboBox1"), Qt::Key_F3);
            QCOMPARE(codes(d, 0), QList<int>({3}));
            QTest::keyClick(child<QRadioButton>(d, "RadioIdentico"), Qt::Key_Escape);
        });
    QVERIFY(cancelled.isNull());
}

// ------------------------------------------------------------ first generation

void TestSearchDialogs::firstGeneration()
{
    USE_ENGINE();
    TF_PesquisaGlobal *d = m_d1.get();
    // The first generation takes its statement, with the :WordSearch parameter, from its query
    // before Open; ResultField and WordSearch are set as fields.
    d->query().setSql(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE AS \"Código\", E.NOME AS \"Nome\", E.FANTASIA AS \"Fantasia\"\n"
        "FROM KORVA_VEN.ENTIDADE E\n"
        "WHERE Upper(E.FANTASIA) LIKE :WordSearch"));
    d->ResultField = 1;
    d->WordSearch = true;
    QVariant chosenName;
    const QVariant result = runModal(
        d, [&] { return d->Open(); },
        [&] {
            QLineEdit *text = searchText(d);
            QTableView *grid = gridOf(d);
            // The empty text matches every non-null trade name.
            QCOMPARE(text->text(), QString());
            QCOMPARE(QApplication::focusWidget(), text);
            // Customers 2 and 3 have no trade name and drop out.
            QCOMPARE(codes(d, 0), QList<int>({1, 4, 5, 10}));

            child<QRadioButton>(d, "RadioButton1")->setChecked(true); // "Conteúdo"
            // 'Conteúdo' with 'pe' upper-cased matches 'Souza Peças' and 'PEREIRA TRANSPORTES'
            // (codes 5 and 10), and the focus moves to the grid.
            typeText(text, QStringLiteral("pe"));
            QTest::keyClick(text, Qt::Key_Enter);
            QCOMPARE(codes(d, 0), QList<int>({5, 10}));
            QCOMPARE(QApplication::focusWidget(), grid);

            // F3 and Esc do nothing in its panel.
            text->setFocus();
            typeText(text, QStringLiteral("zzz"));
            QTest::keyClick(text, Qt::Key_F3);
            QTest::keyClick(text, Qt::Key_Escape);
            QVERIFY(d->isVisible());
            QCOMPARE(codes(d, 0), QList<int>({5, 10}));

            // "Iniciado por"; the text is upper-cased.
            child<QRadioButton>(d, "RadioButton2")->setChecked(true);
            // Trimmed and upper-cased, '  souza ' becomes 'SOUZA', which only 'Souza Peças' starts
            // with.
            setSearchText(d, QStringLiteral("  souza "));
            QTest::mouseClick(child<QPushButton>(d, "B_Pesquisa"), Qt::LeftButton);
            QCOMPARE(codes(d, 0), QList<int>({5}));
            // Hostile text is a value like any other.
            setSearchText(d, QStringLiteral("'; DROP TABLE KORVA_VEN.ENTIDADE; --"));
            QTest::keyClick(text, Qt::Key_Enter);
            QCOMPARE(d->rows().rowCount(), 0);
            QCOMPARE(customerCount(), 6);

            child<QRadioButton>(d, "RadioButton3")->setChecked(true); // "Finalizado por"
            // Trade names ending in S: 'SILVA CARGAS', 'Souza Peças' and 'PEREIRA TRANSPORTES';
            // 'DAVILA' ends in A.
            setSearchText(d, QStringLiteral("s"));
            QTest::keyClick(text, Qt::Key_Enter);
            QCOMPARE(codes(d, 0), QList<int>({1, 5, 10}));

            // Title clicks alternate ascending and descending; the
            // condition stays.
            clickTitle(grid, 0);
            QCOMPARE(orderedCodes(d, 0), QList<int>({1, 5, 10}));
            clickTitle(grid, 0);
            QCOMPARE(orderedCodes(d, 0), QList<int>({10, 5, 1}));
            clickTitle(grid, 0);
            QCOMPARE(orderedCodes(d, 0), QList<int>({1, 5, 10}));
            // Sorting by name puts 'Auto Peças Souza' first; the rewritten statement keeps the
            // condition, now in lower-case ' where'.
            clickTitle(grid, 1);
            QCOMPARE(column(d, 1).first().toString(), QStringLiteral("Auto Peças Souza"));
            QVERIFY(d->query().sqlText().contains(QStringLiteral(" where Upper(E.FANTASIA)")));

            // By name, the rows are Auto Peças Souza (5), JOÃO PEREIRA (10) and TRANSPORTES SILVA
            // LTDA (1), so row 1 is code 10.
            grid->setCurrentIndex(grid->model()->index(1, 0));
            chosenName = d->rows().value(1, 1);
            QTest::keyClick(grid, Qt::Key_Enter);
        });
    QCOMPARE(result.toInt(), 10);
    QCOMPARE(chosenName.toString(), QStringLiteral("JOÃO PEREIRA"));
    // GetResults(n) reads the confirmed row by 1-based field: code, name, trade name. Field 4 is
    // beyond the three columns and gives Null.
    QCOMPARE(d->GetResults(1).toInt(), 10);
    QCOMPARE(d->GetResults(2), chosenName);
    QCOMPARE(d->GetResults(3).toString(), QStringLiteral("PEREIRA TRANSPORTES"));
    QVERIFY(d->GetResults(4).isNull());

    // Cancelled: Null, and GetResults still gives the last confirmed row.
    const QVariant cancelled = runModal(
        d, [&] { return d->Open(); },
        [&] {
            QCOMPARE(searchText(d)->text(), QString());                   // emptied on showing
            QVERIFY(child<QRadioButton>(d, "RadioButton3")->isChecked()); // kept
            QTest::keyClick(gridOf(d), Qt::Key_Escape);
        });
    QVERIFY(cancelled.isNull());
    QCOMPARE(d->GetResults(1).toInt(), 10);
    QCOMPARE(d->GetResults(2), chosenName);

    // Without WordSearch: no panel, F3 does nothing.
    d->query().setSql(QStringLiteral("SELECT E.CODIGO_ENTIDADE AS \"Código\" FROM "
                                     "KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE < 3"));
    // Codes below 3 leave two rows; B_OK confirms the current row, and GetResults(1) matches the
    // returned value.
    d->WordSearch = false;
    const QVariant plain = runModal(
        d, [&] { return d->Open(); },
        [&] {
            QVERIFY(!child<QWidget>(d, "Panel1")->isVisible());
            QTest::keyClick(gridOf(d), Qt::Key_F3);
            QCOMPARE(d->rows().rowCount(), 2);
            QTest::mouseClick(child<QToolButton>(d, "B_OK"), Qt::LeftButton);
        });
    QVERIFY(!plain.isNull());
    QCOMPARE(d->GetResults(1), plain);
    QVERIFY(m_messages->entries().isEmpty());
}

void TestSearchDialogs::firstGenerationFilterErrorFallsBack()
{
    USE_ENGINE();
    TF_PesquisaGlobal *d = m_d1.get();
    // The "order by" of the window function is taken for the statement's.
    const QString sql = QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE AS \"Código\", ROW_NUMBER() OVER (ORDER BY E.NOME) AS \"N\" "
        "FROM KORVA_VEN.ENTIDADE E");
    // ResultField 2 is the 'N' column, and there is no search panel.
    d->query().setSql(sql);
    d->ResultField = 2;
    d->WordSearch = false;
    const QVariant result = runModal(
        d, [&] { return d->Open(); },
        [&] {
            QCOMPARE(d->rows().rowCount(), 6);
            // The title click builds a statement that fails: one message 'Erro no filtro!'
            // follows, the statement falls back to the original text, and the six rows remain.
            clickTitle(gridOf(d), 0);
            QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Erro no filtro!")});
            QCOMPARE(m_messages->entries().first().kind, MessageService::Kind::Error);
            QCOMPARE(d->query().sqlText(), sql);
            QCOMPARE(d->rows().rowCount(), 6);
            QVERIFY(d->isVisible());
            QVERIFY(!QApplication::overrideCursor());
            QTableView *grid = gridOf(d);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            QTest::keyClick(grid, Qt::Key_Enter);
        });
    QVERIFY(result.isValid());
}

// ------------------------------------------------------------ looks and language

void TestSearchDialogs::languageSwitch()
{
    // No engine is needed, because only texts change.
    LanguageDispatcher dispatcher;
    TF_PesquisaGlobal5 *d = m_d5.get();
    auto *operators = child<QComboBox>(d, "ComboBox2");
    const int before = operators->currentIndex();
    // Windows hear of the switch through posted LanguageChange events.
    auto switchTo = [&dispatcher](int language) {
        dispatcher.setActiveLanguage(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    };
    // After each switch the texts change while the current operator index stays, and the
    // first-generation dialog is translated too.
    switchTo(3);
    QCOMPARE(child<QToolButton>(d, "B_Cancela")->text(), QStringLiteral("&Cancel"));
    QCOMPARE(operators->itemText(2), QStringLiteral("Contains"));
    QCOMPARE(operators->currentIndex(), before);
    QCOMPARE(child<QRadioButton>(d, "RadioMaiuscula")->text(), QStringLiteral("&Uppercase"));
    QCOMPARE(child<QLabel>(m_d1.get(), "Label1")->text(), QStringLiteral("Search mode:"));
    switchTo(2);
    QCOMPARE(operators->itemText(2), QStringLiteral("Contiene"));
    switchTo(1);
    QCOMPARE(child<QToolButton>(d, "B_Cancela")->text(), QStringLiteral("&Cancela"));
    QCOMPARE(operators->itemText(2), QStringLiteral("Contendo"));
    // The system's name of the entry never changes.
    QCOMPARE(SearchDialogBase::operatorsOf(operators).at(2), QStringLiteral("Contendo"));
}

void TestSearchDialogs::pictureOfCustomerLookup()
{
    USE_ENGINE();
    const QString engine = korva::test::engineName(m_current->engine());
    // Writes '<name>_<engine>.png' next to the executable after checking the font on the dialog
    // and on its grid.
    auto grabTo = [&engine](QDialog *d, const char *name) {
        const QString path =
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("%1_%2.png").arg(QLatin1String(name), engine));
        // The forms' font (made before any form, the dialogs still use it).
        for (const QWidget *w : std::initializer_list<const QWidget *>{d, gridOf(d)}) {
            const QFontInfo font(w->font());
            QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(font.pointSize(), 8);
        }
        const QImage image = d->grab().toImage();
        // The grabbed image is the widget size times the device pixel ratio.
        QCOMPARE(image.size(), d->size() * d->devicePixelRatio());
        QVERIFY(image.save(path));
        qInfo("picture: %s", qPrintable(path));
    };

    TF_PesquisaGlobal5 *d5 = m_d5.get();
    // Each generation is shown in a typical state and cancelled after the grab.
    runModal(
        d5, [&] { return d5->Open(kCustomers, 1, 2, 3, pgWordSearch); },
        [&] {
            child<QRadioButton>(d5, "RadioMaiuscula")->setChecked(true);
            setSearchText(d5, QStringLiteral("a"));
            QTest::keyClick(searchText(d5), Qt::Key_F3);
            QTableView *grid = gridOf(d5);
            grid->setCurrentIndex(grid->model()->index(1, 1));
            grabTo(d5, "search_dialog5");
            d5->reject();
        });
    TF_PesquisaGlobal2 *d2 = m_d2.get();
    runModal(
        d2, [&] { return d2->Open(kCustomers, 1, 2, 1, pgWordSearch); },
        [&] {
            grabTo(d2, "search_dialog2");
            d2->reject();
        });
    TF_PesquisaGlobal *d1 = m_d1.get();
    d1->query().setSql(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE AS \"Código\", E.NOME AS \"Nome\" FROM KORVA_VEN.ENTIDADE E "
        "WHERE Upper(E.NOME) LIKE :WordSearch"));
    d1->ResultField = 1;
    d1->WordSearch = true;
    runModal(
        d1, [&] { return d1->Open(); },
        [&] {
            grabTo(d1, "search_dialog1");
            d1->reject();
        });
}

QTEST_MAIN(TestSearchDialogs)
#include "test_search_dialogs.moc"
