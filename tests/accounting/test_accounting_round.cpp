// The accounting-inconsistency round over a real database: the error dialog
// hands it posting errors, the listing shows and prints this session's rows,
// and the round clears them whatever happened.

#include "support/TestDatabase.h"

#include "accounting/AccountingRound.h"
#include "accounting/GridFooter.h"
#include "accounting/U_ProcessarContabilizacaoInconsistencia.h"
#include "core/DatabaseComponent.h"
#include "core/Errors.h"
#include "core/Query.h"
#include "engine/EngineTestSupport.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PngOutput.h"
#include "errors/U_Erro.h"
#include "session/ModuleApplication.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace korva;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

// What the user saw while the round ran.
struct Seen
{
    // Times the inconsistency listing form was found as the active modal window.
    int listings = 0;
    QStringList errors;      // memo texts of the error dialogs shown
    QStringList technical;   // their raw texts
    // Only visible columns, in the order the header shows them.
    QList<QStringList> rows; // grid rows of the listing, as shown
    // Footer text under the first visible column.
    QString footer;
    // The listing's company and period header texts as they were while it was shown.
    QString empresa, periodo;
};

// The upper-case CTB_ONLINE text is what starts the round; markerRunsTheRoundAndClearsIt shows
// that lower case does not.
const QString kMarkerError =
    QStringLiteral("ORA-20001: CTB_ONLINE: contabilização on-line não realizada");

// A description of 300 characters with an empty line in it; the tail after
// the 250th character ends in a word found nowhere else.
QString longDescription()
{
    // Begins with a sentence, an empty line and a second sentence, so the report test can find
    // both and measure the gap. It is padded with " ação" to at least 289 characters, cut to 289
    // and ended with the 11-character " FIMDOTEXTO", 300 in all, so the marker lies past character
    // 250.
    QString d = QStringLiteral("Conta contábil do cliente não encontrada.\n\nVerifique o "
                               "cadastro:");
    while (d.size() < 289)
        d += QStringLiteral(" ação"); // accented, so characters and bytes differ
    d = d.left(289) + QStringLiteral(" FIMDOTEXTO");
    return d;
}

} // namespace

class TestAccountingRound : public QObject
{
    Q_OBJECT

private slots:
    // Every test below runs once for each database engine row added here.
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init();
    void cleanup();

    void markerRunsTheRoundAndClearsIt();
    void realPostingIsRecordedListedAndCleared();
    void nothingRecordedShowsNoWindowButClears();
    void descriptionCutInGridWholeInReport();
    void printingErrorGoesToTheErrorDialog();
    void headerTexts_data();
    void headerTexts();
    void recordingFailsLeavesEverything();
    void creationHandlerFailsRoundGoesOn();
    void twoSessionsEachListAndClearTheirOwn();

private:
    // Runs Translate on `message`, answering every modal window that comes up.
    Seen translate(const QString &message);
    void insertRow(int company, const QString &date, int key, const QString &kind,
                   const QString &document, const QString &description,
                   const QSqlDatabase &connection = {});
    int sessionRows(const QSqlDatabase &connection = {});
    void runPosting(const QSqlDatabase &connection, int company, QString *error);
    void insertCte(int id, int company, int number, const QString &date, bool receivable,
                   bool trip);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ModuleApplication> m_application;
    std::unique_ptr<DatabaseComponent> m_dataBase;
    std::unique_ptr<TF_Erro> m_dialog;
};

void TestAccountingRound::init()
{
    // A fresh database for each test. The DatabaseComponent named Data_Base takes over its
    // connection, and the dialog gets runAccountingRound so marker errors start the round.
    KORVA_OPEN_TEST_DATABASE(m_db);
    m_application = std::make_unique<ModuleApplication>();
    m_dataBase = std::make_unique<DatabaseComponent>(QStringLiteral("Data_Base"));
    m_dataBase->adoptHandle(m_db->connection());
    m_dialog = std::make_unique<TF_Erro>();
    m_dialog->setAccountingRound(runAccountingRound);
    // Exceptions reported to the application go to the same dialog's Translate, where translate()
    // below records them.
    m_application->setOnException(
        [this](const std::exception &error) { m_dialog->Translate(nullptr, error); });
}

void TestAccountingRound::cleanup()
{
    // Windows queued with deleteLater are destroyed first, while the dialog, application and
    // connection still exist. The rest is torn down in the reverse order of init().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dialog.reset();
    m_application.reset();
    m_dataBase.reset();
    m_db.reset();
}

// Translate runs modal loops, so a 10 ms timer firing inside those loops is how each window is
// read and dismissed. Any other modal window is left alone until the next tick.
Seen TestAccountingRound::translate(const QString &message)
{
    Seen seen;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal)) {
            ++seen.listings;
            QTableView *grid = form->cxGrid1DBTableView1();
            QHeaderView *header = grid->horizontalHeader();
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                QStringList row;
                for (int v = 0; v < header->count(); ++v) {
                    // logicalIndex maps a visual position to a model column, so a reordered header
                    // still yields cells in the order shown.
                    const int column = header->logicalIndex(v);
                    if (!grid->isColumnHidden(column))
                        row << grid->model()->index(r, column).data().toString();
                }
                seen.rows << row;
            }
            seen.footer = form->footer()->text(header->logicalIndex(0));
            seen.empresa = form->sEmpresaContabil();
            seen.periodo = form->sPeriodoContabil();
            form->grab().save(QStringLiteral("accounting_listing.png")); // for a look by eye
            // Clicking Sair ends the listing's modal loop so Translate can go on.
            form->B_Sair()->click();
        } else if (modal == m_dialog.get()) {
            seen.errors << m_dialog->Memo1()->toPlainText();
            seen.technical << m_dialog->sMensagemTecnica();
            // A real mouse click on SpeedButton1 dismisses the dialog, as a user would.
            QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("SpeedButton1")),
                              Qt::LeftButton);
        }
    });
    answer.start(10);
    // Returns only after the timer has closed every modal window this opened.
    m_dialog->Translate(nullptr, DatabaseError(message));
    answer.stop();
    return seen;
}

void TestAccountingRound::insertRow(int company, const QString &date, int key, const QString &kind,
                                    const QString &document, const QString &description,
                                    const QSqlDatabase &connection)
{
    QSqlQuery q(connection.isValid() ? connection : m_db->connection());
    q.prepare(QStringLiteral("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                             "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                             "VALUES (?, ?, ?, ?, ?, ?)"));
    // SQLite gets the ISO text and other engines a QDate, so the same string fills the date column
    // on every engine.
    const QVariant day = m_db->engine() == Engine::SQLite
                             ? QVariant(date)
                             : QVariant(QDate::fromString(date, Qt::ISODate));
    // Bound by position, in the column order of the INSERT.
    for (const QVariant &v : {QVariant(company), day, QVariant(key), QVariant(kind),
                              QVariant(document), QVariant(description)})
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

int TestAccountingRound::sessionRows(const QSqlDatabase &connection)
{
    // Counts what this connection sees; twoSessionsEachListAndClearTheirOwn shows two connections
    // getting different counts from the same table.
    Query q(connection.isValid() ? connection : m_db->connection());
    q.setSql(QStringLiteral("SELECT COUNT(*) N FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    q.open();
    return int(q.fieldByName(QStringLiteral("N")).asInteger());
}

void TestAccountingRound::insertCte(int id, int company, int number, const QString &date,
                                    bool receivable, bool trip)
{
    // A trip is linked as ID_CTE_VIAGEM 500 + id, so id 1 gets 501; without a trip the column gets
    // a null of type qlonglong. A receivable adds title 9000 + id.
    m_db->exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, "
                              "NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, SITUACAO, ID_CTE_VIAGEM) "
                              "VALUES (?, ?, ?, 1, ?, 'A', ?)"),
               {id, company, number,
                m_db->engine() == Engine::SQLite ? QVariant(date)
                                                 : QVariant(QDate::fromString(date, Qt::ISODate)),
                trip ? QVariant(500 + id) : QVariant(QMetaType::fromType<qlonglong>())});
    if (receivable)
        m_db->exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER "
                                  "(ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (?, ?)"),
                   {id, 9000 + id});
}

// The posting of March 2026 for a company; its error text, if it failed.
void TestAccountingRound::runPosting(const QSqlDatabase &connection, int company, QString *error)
{
    Query q(connection);
    q.setSql(QStringLiteral(
        "BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA(:empresa, :inicio, :fim); END;"));
    q.setParam(QStringLiteral("empresa"), company);
    q.setParam(QStringLiteral("inicio"), QDate(2026, 3, 1));
    q.setParam(QStringLiteral("fim"), QDate(2026, 3, 31));
    // On success error is left as it was; callers start with an empty string and check it.
    try {
        q.execSql();
    } catch (const Error &e) {
        *error = e.message();
    }
}

void TestAccountingRound::markerRunsTheRoundAndClearsIt()
{
    // Same date: by kind; the keys show the order.
    insertRow(1, QStringLiteral("2026-03-05"), 30, QStringLiteral("NF-E"), QStringLiteral("30/1"),
              QStringLiteral("Nota sem lançamento"));
    insertRow(1, QStringLiteral("2026-03-02"), 20, QStringLiteral("CT-E"), QStringLiteral("20/1"),
              QStringLiteral("CT-e sem título"));
    insertRow(1, QStringLiteral("2026-03-05"), 10, QStringLiteral("CT-E"), QStringLiteral("10/1"),
              QStringLiteral("CT-e sem viagem"));

    // Lower case is no marker: an ordinary error, nothing listed or cleared.
    const Seen ordinary = translate(QStringLiteral("ctb_online: falhou"));
    QCOMPARE(ordinary.listings, 0);
    QCOMPARE(ordinary.errors.size(), 1);
    // The ordinary error left all three rows in place for the marker run that follows.
    QCOMPARE(sessionRows(), 3);

    const Seen seen = translate(kMarkerError);
    // The marker error itself is not shown, because the round shows the listing instead of the
    // error dialog.
    QVERIFY2(seen.errors.isEmpty(), qPrintable(seen.errors.join(QLatin1Char('|'))));
    QCOMPARE(seen.listings, 1);
    const QList<QStringList> expected{
        {QStringLiteral("1"), QStringLiteral("02/03/2026"), QStringLiteral("20"),
         QStringLiteral("CT-E"), QStringLiteral("20/1"), QStringLiteral("CT-e sem título")},
        {QStringLiteral("1"), QStringLiteral("05/03/2026"), QStringLiteral("10"),
         QStringLiteral("CT-E"), QStringLiteral("10/1"), QStringLiteral("CT-e sem viagem")},
        {QStringLiteral("1"), QStringLiteral("05/03/2026"), QStringLiteral("30"),
         QStringLiteral("NF-E"), QStringLiteral("30/1"), QStringLiteral("Nota sem lançamento")}};
    QCOMPARE(seen.rows, expected);
    QCOMPARE(seen.footer, QStringLiteral("Total:3"));
    QCOMPARE(sessionRows(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once deferred deletes have run, the global form pointer is null, so the listing form was
    // deleted after the round.
    QVERIFY(F_ProcessarContabilizacaoInconsistencia.isNull());
}

void TestAccountingRound::realPostingIsRecordedListedAndCleared()
{
    // Company 5 gets three March CT-es: 1 lacks a receivable, 2 lacks a trip and 3 is complete, so
    // the posting fails with two inconsistencies.
    insertCte(1, 5, 101, QStringLiteral("2026-03-10"), false, true); // no receivable
    insertCte(2, 5, 102, QStringLiteral("2026-03-03"), true, false); // no trip
    insertCte(3, 5, 103, QStringLiteral("2026-03-04"), true, true);  // in order
    QString error;
    runPosting(m_db->connection(), 5, &error);
    // The failing posting's error carries the marker, so translating it starts the round.
    QVERIFY2(error.contains(QStringLiteral("CTB_ONLINE")), qPrintable(error));

    const Seen seen = translate(error);
    QVERIFY(seen.errors.isEmpty());
    QCOMPARE(seen.listings, 1);
    QCOMPARE(seen.rows.size(), 2);
    // Sorted by date, CT-e 2 of 03/03 comes before CT-e 1 of 10/03. The document column reads
    // number/series, as in 102/1.
    QCOMPARE(seen.rows[0].mid(0, 5),
             (QStringList{QStringLiteral("5"), QStringLiteral("03/03/2026"), QStringLiteral("2"),
                          QStringLiteral("CT-E"), QStringLiteral("102/1")}));
    QCOMPARE(seen.rows[1].mid(0, 5),
             (QStringList{QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("1"),
                          QStringLiteral("CT-E"), QStringLiteral("101/1")}));
    QVERIFY2(seen.rows[1][5].startsWith(QStringLiteral("Título a receber não encontrado")),
             qPrintable(seen.rows[1].join(QLatin1Char('|'))));
    QCOMPARE(seen.footer, QStringLiteral("Total:2"));
    QCOMPARE(sessionRows(), 0);

    // The posting was forgotten as well: recording again finds nothing.
    Query record(m_db->connection());
    // Running the recording procedure by hand after the round adds nothing, so the round also
    // dropped this session's pending posting.
    record.setSql(
        QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    record.execSql();
    QCOMPARE(sessionRows(), 0);
}

void TestAccountingRound::nothingRecordedShowsNoWindowButClears()
{
    // The posting failed, then the CT-e got its receivable: nothing to record.
    insertCte(1, 5, 101, QStringLiteral("2026-03-10"), false, true);
    QString error;
    runPosting(m_db->connection(), 5, &error);
    QVERIFY(!error.isEmpty());
    // Now that the receivable is present, the round's recording finds no inconsistency, so no
    // listing appears.
    m_db->exec(QStringLiteral("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER "
                              "(ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1)"));

    const Seen seen = translate(error);
    QCOMPARE(seen.listings, 0);
    QVERIFY(seen.errors.isEmpty());

    // The clearing ran: with the receivable gone again, recording finds no
    // posting left to record.
    m_db->exec(QStringLiteral("DELETE FROM KORVA_FIS.CTE_TITULO_RECEBER"));
    Query record(m_db->connection());
    record.setSql(
        QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    record.execSql();
    QCOMPARE(sessionRows(), 0);
}

void TestAccountingRound::descriptionCutInGridWholeInReport()
{
    const QString description = longDescription();
    // 300 characters against the grid limit of 250, so the tail, FIMDOTEXTO included, can be seen
    // only in the report.
    QCOMPARE(description.size(), 300);
    // A description longer than a page: the detail line goes on to the next.
    QStringList lines;
    // Zero-padded numbers (linha 001 to linha 120) make every line unique, and no line is a prefix
    // of another.
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("linha %1 da descrição").arg(i, 3, 10, QLatin1Char('0'));
    insertRow(2, QStringLiteral("2026-03-01"), 1, QStringLiteral("CT-E"), QStringLiteral("1/1"),
              description);
    insertRow(2, QStringLiteral("2026-03-02"), 2, QStringLiteral("CT-E"), QStringLiteral("2/1"),
              lines.join(QLatin1Char('\n')));

    TF_ProcessarContabilizacaoInconsistencia form;
    form.reopenListing();
    const QModelIndex first = form.cxGrid1DBTableView1()->model()->index(0, 0);
    QTableView *grid = form.cxGrid1DBTableView1();
    // Visual column 5 is the sixth shown, the description. Row 0 is the 01/03 row with the long
    // text, since the listing sorts by date.
    const int shown = grid->horizontalHeader()->logicalIndex(5);
    QCOMPARE(grid->model()->index(first.row(), shown).data().toString(), description.left(250));
    QCOMPARE(grid->model()->headerData(shown, Qt::Horizontal).toString(),
             QStringLiteral("Descrição"));

    // The page display list: the whole text, its empty line kept.
    ReportDocument document;
    // The report is laid out into a page display list, so the placed texts and their boxes can be
    // checked without a printer.
    document.build(form.Relatorio());
    const QList<enginetest::PlacedText> all = enginetest::texts(document);
    QStringList printed;
    for (const auto &t : all)
        printed << t.text;
    const QString joined = printed.join(QLatin1Char(' '));
    QVERIFY2(joined.contains(QStringLiteral("FIMDOTEXTO")), qPrintable(joined.left(400)));
    const auto before = enginetest::find(all, QStringLiteral("Conta contábil do cliente não "
                                                             "encontrada."));
    QCOMPARE(before.size(), 1);
    const auto after = std::find_if(all.begin(), all.end(), [](const auto &t) {
        return t.text.startsWith(QStringLiteral("Verifique o cadastro:"));
    });
    QVERIFY(after != all.end());
    // One line between them stays empty: two line steps, not one.
    QVERIFY2(after->box.top() - before[0].box.top() > 1.8 * before[0].box.height(),
             qPrintable(QStringLiteral("%1 %2").arg(after->box.top()).arg(before[0].box.top())));
    // 120 lines do not fit on one page: they go on, each printed once.
    // 120 lines do not fit on one page: the line goes on to the next pages,
    // each line printed once, in order, under each page's header.
    QVERIFY(document.pageCount() >= 2);
    // Every line must appear once, at a rising position in reading order across pages; -1 lets the
    // first line pass.
    double previous = -1;
    for (const QString &line : lines) {
        QCOMPARE(enginetest::find(all, line).size(), 1);
        const double at = enginetest::order(all, line);
        QVERIFY2(at > previous, qPrintable(line));
        previous = at;
    }
    // The first and last lines fall on different pages, so the detail line was continued.
    QVERIFY(enginetest::find(all, lines.first()).first().page <
            enginetest::find(all, lines.last()).first().page);
    // The report title appears once per page, so the page header repeats.
    QCOMPARE(enginetest::find(all, QStringLiteral("Relação Inconsistências Contabilização")).size(),
             document.pageCount());

    // "Imprime" through the printer output into a PDF file: the same text.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    PrintOptions options;
    // No print dialog and a PDF output file, so the click prints without user input and the output
    // can be read back.
    options.showDialog = false;
    options.outputFile = pdf;
    form.setPrintOptions(options);
    form.B_Imprime()->click();
    const QString text = enginetest::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("FIMDOTEXTO")), qPrintable(text.left(600)));
    QVERIFY(text.contains(lines.last()));
    QVERIFY(text.contains(QStringLiteral("Korva - Sistemas Corporativos - RB")));
    // A picture of the first page, for a look by eye.
    PngOutput::write(document, QDir::currentPath(), QStringLiteral("accounting_report"), 100);
}

void TestAccountingRound::printingErrorGoesToTheErrorDialog()
{
    insertRow(2, QStringLiteral("2026-03-01"), 1, QStringLiteral("CT-E"), QStringLiteral("1/1"),
              QStringLiteral("x"));
    TF_ProcessarContabilizacaoInconsistencia form;
    PrintOptions options;
    options.showDialog = false;
    // A folder that does not exist makes the print output fail, and the error must name that path.
    options.outputFile = QStringLiteral("/nonexistent/folder/inconsistencias.pdf");
    form.setPrintOptions(options);
    QString shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        // Only the error dialog is answered; SpeedButton1Click closes it without a mouse event.
        if (QApplication::activeModalWidget() != m_dialog.get())
            return;
        shown = m_dialog->sMensagemTecnica();
        m_dialog->SpeedButton1Click();
    });
    answer.start(10);
    form.B_Imprime()->click();
    answer.stop();
    QVERIFY2(shown.contains(options.outputFile), qPrintable(shown));
    QCOMPARE(sessionRows(), 1); // printing clears nothing
}

void TestAccountingRound::headerTexts_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no current company") << 0 << QStringLiteral("<Todas>");
    QTest::newRow("company 7") << 7 << QStringLiteral("TRANSPORTES SERRA AZUL LTDA");
}

void TestAccountingRound::headerTexts()
{
    QFETCH(int, company);
    QFETCH(QString, expected);
    // Stored in mixed case while the expected text is upper case, so the form shows the name
    // converted.
    m_db->exec(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                              "VALUES (7, 'Transportes Serra Azul Ltda')"));
    // Company 0 sets no current company, which the form shows as <Todas>.
    if (company > 0) {
        Query set(m_db->connection());
        set.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:e); END;"));
        set.setParam(QStringLiteral("e"), company);
        set.execSql();
    }
    insertRow(7, QStringLiteral("2026-03-01"), 1, QStringLiteral("CT-E"), QStringLiteral("1/1"),
              QStringLiteral("x"));
    TF_ProcessarContabilizacaoInconsistencia form;
    QCOMPARE(form.sEmpresaContabil(), expected);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The period runs from today to today, not over the rows' dates.
    QCOMPARE(form.sPeriodoContabil(), today + QStringLiteral(" a ") + today);

    ReportDocument document;
    document.build(form.Relatorio());
    const auto all = enginetest::texts(document);
    QCOMPARE(enginetest::find(all, expected).size(), 1);
    QCOMPARE(enginetest::find(all, today + QStringLiteral(" a ") + today).size(), 1);
}

void TestAccountingRound::recordingFailsLeavesEverything()
{
    insertCte(1, 5, 101, QStringLiteral("2026-03-10"), false, true);
    QString error;
    runPosting(m_db->connection(), 5, &error);
    insertRow(5, QStringLiteral("2026-03-01"), 9, QStringLiteral("CT-E"), QStringLiteral("9/1"),
              QStringLiteral("anterior"));
    // Renaming the receivables table makes the recording inside the round fail.
    m_db->exec(
        QStringLiteral("ALTER TABLE korva_fis.CTE_TITULO_RECEBER RENAME TO CTE_TITULO_RECEBER_X"));

    const Seen seen = translate(error);
    QCOMPARE(seen.listings, 0);
    QCOMPARE(seen.errors.size(), 1);
    // The dialog shows the recording failure, not the marker text.
    QVERIFY2(seen.technical[0].contains(QStringLiteral("cte_titulo_receber"), Qt::CaseInsensitive),
             qPrintable(seen.technical[0]));
    QVERIFY(!seen.technical[0].contains(QStringLiteral("CTB_ONLINE")));
    // The earlier row survives, so a failed recording clears nothing.
    QCOMPARE(sessionRows(), 1); // nothing cleared

    // Nor was the posting forgotten: once the table is back it is recorded.
    m_db->exec(
        QStringLiteral("ALTER TABLE korva_fis.CTE_TITULO_RECEBER_X RENAME TO CTE_TITULO_RECEBER"));
    Query record(m_db->connection());
    record.setSql(
        QStringLiteral("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    record.execSql();
    // The old row plus the posting's one inconsistency, CT-e 1 without a receivable.
    QCOMPARE(sessionRows(), 2);
}

void TestAccountingRound::creationHandlerFailsRoundGoesOn()
{
    Query set(m_db->connection());
    set.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:e); END;"));
    set.setParam(QStringLiteral("e"), 7);
    set.execSql();
    // Company 7 is current and EMPRESA is renamed, so reading the company name for the listing
    // fails.
    m_db->exec(QStringLiteral("ALTER TABLE korva_fis.EMPRESA RENAME TO EMPRESA_X"));
    insertRow(7, QStringLiteral("2026-03-01"), 1, QStringLiteral("CT-E"), QStringLiteral("1/1"),
              QStringLiteral("x"));

    const Seen seen = translate(kMarkerError);
    QCOMPARE(seen.errors.size(), 1); // the company name could not be read
    QVERIFY2(seen.technical[0].contains(QStringLiteral("empresa"), Qt::CaseInsensitive),
             qPrintable(seen.technical[0]));
    // The round still shows the listing with its row and clears it afterwards; the failure costs
    // only the header texts.
    QCOMPARE(seen.listings, 1);
    QCOMPARE(seen.rows.size(), 1);
    QCOMPARE(seen.empresa, QString());
    QCOMPARE(seen.periodo, QString()); // set after the company, so never set
    QCOMPARE(sessionRows(), 0);
    m_db->exec(QStringLiteral("ALTER TABLE korva_fis.EMPRESA_X RENAME TO EMPRESA"));
}

void TestAccountingRound::twoSessionsEachListAndClearTheirOwn()
{
    // A second connection stands for a second session on the same database.
    QSqlDatabase other = m_db->openConnection();
    insertCte(1, 5, 101, QStringLiteral("2026-03-10"), false, true);
    insertCte(2, 5, 102, QStringLiteral("2026-03-03"), true, false);
    // Company 5 posts with two inconsistencies on this connection, and company 6 with one on the
    // other.
    insertCte(3, 6, 201, QStringLiteral("2026-03-20"), false, true);
    QString mine, theirs;
    runPosting(m_db->connection(), 5, &mine);
    runPosting(other, 6, &theirs);
    QVERIFY(mine.contains(QStringLiteral("CTB_ONLINE")));
    QVERIFY(theirs.contains(QStringLiteral("CTB_ONLINE")));
    // The other session's round has recorded its posting and is still
    // showing it while this session's round runs.
    const auto runOn = [](const QSqlDatabase &c, const QString &block) {
        Query q(c);
        q.setSql(block);
        q.execSql();
    };
    runOn(other, QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
                                "END;"));
    // Each connection counts only its own rows: 1 on the other, and 0 here before this round
    // records.
    QCOMPARE(sessionRows(other), 1);
    QCOMPARE(sessionRows(), 0);

    const Seen seen = translate(mine);
    QCOMPARE(seen.rows.size(), 2);
    // Only company 5 rows appear in this session's listing.
    QCOMPARE(seen.rows[0][0], QStringLiteral("5"));
    QCOMPARE(seen.rows[1][0], QStringLiteral("5"));
    QCOMPARE(seen.footer, QStringLiteral("Total:2"));
    QCOMPARE(sessionRows(), 0);
    QCOMPARE(sessionRows(other), 1); // untouched

    // The other round goes on: its listing holds its own row, its clearing
    // empties the table.
    m_dataBase->close();
    // The application's Data_Base is moved to the other connection, so a form built now lists that
    // session's rows.
    m_dataBase->adoptHandle(other);
    {
        // Scoped, so the form is destroyed before the clearing block runs.
        TF_ProcessarContabilizacaoInconsistencia form;
        form.reopenListing();
        QCOMPARE(form.cxGrid1DBTableView1()->model()->rowCount(), 1);
        QCOMPARE(form.footer()->text(0), QStringLiteral("Total:1"));
    }
    // Clears the other session's pending posting and its rows; after that the session table must
    // be empty as well.
    runOn(other, QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    QCOMPARE(sessionRows(other), 0);
    QCOMPARE(
        m_db->scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO_SESSAO"))
            .toInt(),
        0);
}

QTEST_MAIN(TestAccountingRound)
#include "test_accounting_round.moc"
