// The form bases driven as real windows: the Enter rule, Esc, the click
// guards, exit checks before a report starts, re-sorting a grid by its
// titles, the language switch and the window settings.

#include "core/Errors.h"
#include "core/Query.h"
#include "core/QueryTableModel.h"
#include "core/StatementMarkers.h"
#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_Single_Form5.h"
#include "framework/TNumEdit.h"
#include "session/HandlerGuard.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "session/ModuleApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace korva;

namespace {

// A report form as concrete forms write one: its body, its own print
// handler bound to both buttons, a code box whose exit check fills a label.
class SampleReport : public TF_Print_Form5
{
public:
    QLineEdit *first;
    QPlainTextEdit *memo;
    QTableView *grid;
    TNumEdit *code;
    QLabel *name;
    QStandardItemModel model{2, 3};

    // Each run of the handler appends its sender in click order; tests count these to see which
    // clicks got through.
    QList<QObject *> senders;
    QStringList namesSeen; // the label's text when the handler started
    // Optional hook run at the end of each handler; tests set it to throw, abort or spin a nested
    // event loop.
    std::function<void()> during;

    SampleReport()
    {
        // The controls are created in this order, which makes first, memo, grid, code, name the
        // focus chain that Enter walks.
        auto *layout = new QVBoxLayout(body());
        first = new QLineEdit(body());
        memo = new QPlainTextEdit(body());
        grid = new QTableView(body());
        grid->setModel(&model);
        code = new TNumEdit(body());
        code->setObjectName(QStringLiteral("edtCliente"));
        // No decimals, so typing 5 gives the value 5 and the label "Cliente 5".
        code->setDecimals(0);
        name = new QLabel(QStringLiteral("<Todos>"), body());
        for (QWidget *w : std::initializer_list<QWidget *>{first, memo, grid, code, name})
            layout->addWidget(w);
        setClientSize(480, 420);
        // Both Visualiza and Imprime land in this one handler, each passing its own button as
        // sender.
        bindVisualiza([this](QObject *sender) { B_ImprimeClick(sender); });
        connect(code, &TNumEdit::exited, this, guard([this] {
                    name->setText(code->value() == 0
                                      ? QStringLiteral("<Todos>")
                                      : QStringLiteral("Cliente %1").arg(code->value()));
                }));
    }

    void B_ImprimeClick(QObject *sender) override
    {
        // The base handler runs before anything is recorded. The sender and label are recorded
        // before the hook, so a hook that throws still leaves its click counted.
        TF_Print_Form5::B_ImprimeClick(sender);
        senders << sender;
        namesSeen << name->text();
        if (during)
            during();
    }
};

void showActive(QWidget *w)
{
    w->show();
    // QVERIFY inside a void helper only returns from the helper; the calling test carries on after
    // a failure.
    QVERIFY(QTest::qWaitForWindowActive(w));
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

} // namespace

class TestFormBases : public QObject
{
    Q_OBJECT

private slots:
    void enterMovesOnInSingleLineBoxes();
    void enterInMemoAndGrid();
    void enterWithNoFocusGoesToFirstControl();
    void escapePerBase();
    void escapeEndsModalShowing();
    void visualizaReachesConcreteHandler();
    void secondClickDuringNestedLoopIsDropped();
    void handlerErrorsResetTheGuard();
    void exitCheckRunsBeforeTheHandler();
    void accelerators();
    void titleOrderLines_data();
    void titleOrderLines();
    void cliqueTituloReordersTheGrid();
    void cliqueTituloReportsReopenErrors();
    void languageSwitchRetranslates();
    void windowSettings();
    void modalFormStaysWithItsOpener();
    void printerDialogOffersPageRange();
    void localizaTakesFocusOff();
};

void TestFormBases::enterMovesOnInSingleLineBoxes()
{
    // Records beeps and messages for as long as it lives; the checks below read it.
    MessageRecorder recorder;
    SampleReport form;
    showActive(&form);
    form.first->setFocus();
    form.first->setText(QStringLiteral("abc"));
    QTest::keyClick(form.first, Qt::Key_Return);
    QCOMPARE(focused(), form.memo);
    // Enter moves the focus to the next control and leaves the text untouched.
    QCOMPARE(form.first->text(), QStringLiteral("abc"));

    // The numeric box never sees the Enter (it would beep on it).
    form.code->setFocus();
    // Keypad Enter on the numeric box: it must move the focus on without the box handling the key,
    // so no beep is recorded.
    QTest::keyClick(form.code, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(focused() != form.code);
    QCOMPARE(recorder.beeps(), 0);

    // Same rule on the simple base.
    TF_Single_Form5 single;
    auto *a = new QLineEdit(single.body());
    auto *b = new QLineEdit(single.body());
    auto *layout = new QVBoxLayout(single.body());
    layout->addWidget(a);
    layout->addWidget(b);
    showActive(&single);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(focused(), b);
}

void TestFormBases::enterInMemoAndGrid()
{
    SampleReport form;
    showActive(&form);
    form.memo->setFocus();
    QTest::keyClicks(form.memo, QStringLiteral("a"));
    QTest::keyClick(form.memo, Qt::Key_Return);
    QTest::keyClicks(form.memo, QStringLiteral("b"));
    QCOMPARE(form.memo->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(focused(), form.memo);

    form.grid->setFocus();
    form.grid->setCurrentIndex(form.model.index(1, 1));
    QTest::keyClick(form.grid, Qt::Key_Return);
    QCOMPARE(form.grid->currentIndex(), form.model.index(1, 2));
    QTest::keyClick(form.grid, Qt::Key_Return); // last column wraps
    QCOMPARE(form.grid->currentIndex(), form.model.index(1, 0));
    QCOMPARE(focused(), form.grid);
}

void TestFormBases::enterWithNoFocusGoesToFirstControl()
{
    SampleReport form;
    showActive(&form);
    form.memo->setFocus();
    form.memo->clearFocus();
    QVERIFY(!focused());
    // With no focused widget, Enter sent to the form itself puts the focus on the first control in
    // the chain.
    QTest::keyClick(&form, Qt::Key_Return);
    QCOMPARE(focused(), form.first);
}

void TestFormBases::escapePerBase()
{
    MessageRecorder recorder;
    SampleReport report;
    showActive(&report);
    report.first->setFocus();
    QTest::keyClick(report.first, Qt::Key_Escape);
    QTest::keyClick(&report, Qt::Key_Escape);
    // On the report base Esc closes nothing, whether it is pressed in a box or on the form.
    QVERIFY(report.isVisible());

    TF_Single_Form5 single;
    auto *edit = new QLineEdit(single.body());
    (new QVBoxLayout(single.body()))->addWidget(edit);
    showActive(&single);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    // On the simple base Esc from a box closes the form.
    QVERIFY(!single.isVisible());

    // Esc runs whatever "Sair" is bound to, even with a numeric box focused.
    TF_Consult_Form5 consult;
    auto *code = new TNumEdit(consult.body());
    (new QVBoxLayout(consult.body()))->addWidget(code);
    int sairClicks = 0;
    connect(consult.B_Sair(), &QToolButton::clicked, &consult, [&sairClicks] { ++sairClicks; });
    showActive(&consult);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Escape);
    // Esc clicks B_Sair exactly once, so any handler connected to it runs, and the form closes.
    QCOMPARE(sairClicks, 1);
    QVERIFY(!consult.isVisible());
    QCOMPARE(recorder.beeps(), 0);
}

void TestFormBases::escapeEndsModalShowing()
{
    TF_Single_Form5 single;
    // exec() blocks, so the key press is queued with a zero-delay timer and runs inside exec's own
    // loop.
    QTimer::singleShot(0, &single, [&single] {
        QVERIFY(QTest::qWaitForWindowActive(&single));
        QTest::keyClick(&single, Qt::Key_Escape);
    });
    single.exec(); // returns only when Esc closed it
    QVERIFY(!single.isVisible());

    SampleReport report;
    QTimer::singleShot(0, &report, [&report] { report.B_Sair()->click(); });
    report.exec();
    QVERIFY(!report.isVisible());
}

void TestFormBases::visualizaReachesConcreteHandler()
{
    SampleReport form;
    showActive(&form);
    form.B_Visualiza()->click();
    form.B_Imprime()->click();
    QCOMPARE(form.senders, (QList<QObject *>{form.B_Visualiza(), form.B_Imprime()}));
    // The click flag is back to false once the handler has returned.
    QVERIFY(!form.botaoClicado());
}

void TestFormBases::secondClickDuringNestedLoopIsDropped()
{
    MessageRecorder recorder;
    SampleReport form;
    showActive(&form);
    bool flagSeen = false;
    form.during = [&form, &flagSeen] {
        // Cleared first so the hook spins only once; the click at the end of the test then runs a
        // plain handler.
        form.during = nullptr;
        flagSeen = form.botaoClicado();
        // The handler lets events through (a modal preview would); a
        // second click arrives meanwhile.
        QEventLoop loop;
        QTimer::singleShot(0, &form, [&form] { form.B_Imprime()->click(); });
        QTimer::singleShot(0, &form, [&form] { form.B_Visualiza()->click(); });
        // Thirty milliseconds lets both queued clicks arrive while the first handler is still
        // running.
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    };
    form.B_Imprime()->click();
    QVERIFY(flagSeen);
    // Only the outer click was recorded; both clicks that arrived during it were dropped.
    QCOMPARE(form.senders.size(), 1);
    QVERIFY(recorder.entries().isEmpty()); // dropped without a word
    QVERIFY(!form.botaoClicado());
    form.B_Imprime()->click();
    QCOMPARE(form.senders.size(), 2);
}

void TestFormBases::handlerErrorsResetTheGuard()
{
    MessageRecorder recorder;
    ModuleApplication app;
    QStringList hooked;
    app.setOnException(
        [&hooked](const std::exception &e) { hooked << QString::fromUtf8(e.what()); });
    SampleReport form;
    showActive(&form);

    // The Error reaches the hook with its text, and the guard still clears the click flag.
    form.during = [] { throw Error(QStringLiteral("Falha no relatório")); };
    form.B_Imprime()->click();
    QCOMPARE(hooked, QStringList{QStringLiteral("Falha no relatório")});
    QVERIFY(!form.botaoClicado());

    // abortSilently reaches neither the hook nor the recorder, yet the flag is still cleared.
    form.during = [] { abortSilently(); };
    form.B_Visualiza()->click();
    QCOMPARE(hooked.size(), 1);
    QVERIFY(recorder.entries().isEmpty());
    QVERIFY(!form.botaoClicado());

    form.during = nullptr;
    form.B_Imprime()->click();
    // Three senders: the two earlier runs were recorded before their hooks threw, plus this plain
    // run.
    QCOMPARE(form.senders.size(), 3);
}

void TestFormBases::exitCheckRunsBeforeTheHandler()
{
    SampleReport form;
    showActive(&form);
    form.code->setFocus();
    QTest::keyClicks(form.code, QStringLiteral("5"));
    // Typing alone does not trigger the exit check; the label only changes when the focus leaves
    // the box.
    QCOMPARE(form.name->text(), QStringLiteral("<Todos>"));
    // A mouse click on the tool-bar button leaves the focus in the box; the
    // guard takes it off first, so the exit check fills the label in time.
    QTest::mouseClick(form.B_Visualiza(), Qt::LeftButton);
    QCOMPARE(form.namesSeen, QStringList{QStringLiteral("Cliente 5")});
    QCOMPARE(form.senders, QList<QObject *>{form.B_Visualiza()});
}

void TestFormBases::accelerators()
{
    SampleReport form;
    showActive(&form);
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_I, Qt::AltModifier);
    // The shortcut may be delivered later, so QTRY_COMPARE polls until the handler has run.
    QTRY_COMPARE(form.senders, QList<QObject *>{form.B_Imprime()});
    QTest::keyClick(form.first, Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(form.senders.size(), 2);
    QCOMPARE(form.senders.last(), form.B_Visualiza());

    // Hidden buttons: their letters do nothing.
    QVERIFY(!form.B_Exportar()->isVisible());
    QVERIFY(!form.B_Envia()->isVisible());
    int clicks = 0;
    connect(form.B_Envia(), &QToolButton::clicked, &form, [&clicks] { ++clicks; });
    QTest::keyClick(form.first, Qt::Key_E, Qt::AltModifier);
    // Waits 150 ms so a late shortcut would have had time to click; zero clicks shows the hidden
    // button's letter is inert.
    QTest::qWait(150);
    QCOMPARE(clicks, 0);

    QTest::keyClick(form.first, Qt::Key_S, Qt::AltModifier);
    // Alt+S goes to Sair and hides the form.
    QTRY_VERIFY(!form.isVisible());
}

void TestFormBases::titleOrderLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QString w = WhereMarker;
    const QString o = OrderByMarker;
    // No marker: WhereMarker, OrderByMarker and the quoted ORDER BY are appended.
    QTest::newRow("no marker") << QStringList{"SELECT A", "FROM T"}
                               << QStringList{"SELECT A", "FROM T", w, o, "ORDER BY \"NOME\""};
    // A marker on the first line does not count, so the result is the same as with no marker.
    QTest::newRow("marker only on first line")
        << QStringList{o, "SELECT A FROM T"}
        << QStringList{o, "SELECT A FROM T", w, o, "ORDER BY \"NOME\""};
    // Everything from the marker line to the end is replaced. The indentation is dropped, and the
    // old ORDER BY and LIMIT 5 go too.
    QTest::newRow("own order replaced")
        << QStringList{"SELECT A FROM T", "  " + o, "ORDER BY A DESC", "LIMIT 5"}
        << QStringList{"SELECT A FROM T", o, "ORDER BY \"NOME\""};
    // Only the last marker starts the replacement; the earlier one and the "X" line stay.
    QTest::newRow("last marker counts")
        << QStringList{"SELECT A FROM T", o, "X", o, "ORDER BY B"}
        << QStringList{"SELECT A FROM T", o, "X", o, "ORDER BY \"NOME\""};
}

void TestFormBases::titleOrderLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    replaceOrder(lines, QStringLiteral("NOME"));
    QCOMPARE(lines, expected);
    // Applying it again changes nothing.
    replaceOrder(lines, QStringLiteral("NOME"));
    QCOMPARE(lines, expected);

    QStringList quoted{QStringLiteral("SELECT 1")};
    // The column is double-quoted and an embedded quote is doubled, so A"B becomes "A""B".
    replaceOrder(quoted, QStringLiteral("A\"B"));
    QCOMPARE(quoted.last(), QStringLiteral("ORDER BY \"A\"\"B\""));
}

namespace {

// A small SQLite file in a temporary folder with a table to list.
struct PeopleDatabase
{
    QTemporaryDir dir;
    QSqlDatabase db;

    PeopleDatabase()
    {
        // A named connection, so it does not replace the default one; the destructor removes it by
        // the same name.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("people"));
        db.setDatabaseName(dir.filePath(QStringLiteral("people.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE pessoa (id INTEGER, nome TEXT)")));
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO pessoa VALUES (1, 'Marta'), (2, 'Ana'), (3, 'Zeca'), (4, 'Bruno')")));
    }
    ~PeopleDatabase()
    {
        db.close();
        // Drops this handle before removeDatabase, which Qt expects when no copy of the connection
        // is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("people"));
    }
};

void clickTitle(QTableView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    // The centre of the section, in the header viewport's coordinates, where the mouse click is
    // sent.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

void TestFormBases::cliqueTituloReordersTheGrid()
{
    PeopleDatabase people;
    Query query(people.db);
    query.setSql(QStringList{QStringLiteral("SELECT id AS ID, nome AS NOME"),
                             QStringLiteral("FROM pessoa")});
    query.open();

    TF_Consult_Form5 form;
    auto *grid = new QTableView(form.body());
    (new QVBoxLayout(form.body()))->addWidget(grid);
    QueryTableModel model(&query);
    grid->setModel(&model);
    // Connects the grid's header clicks to the form's re-sorting of the query.
    form.bindTitleClicks(grid);
    form.setClientSize(400, 300);
    showActive(&form);
    QCOMPARE(model.rowCount(), 4);

    // Clicking NOME rewrites the query to the five sorted lines and reopens it: Ana comes first,
    // Zeca last, and the current row is 0.
    clickTitle(grid, 1);
    const QStringList sorted{QStringLiteral("SELECT id AS ID, nome AS NOME"),
                             QStringLiteral("FROM pessoa"), WhereMarker, OrderByMarker,
                             QStringLiteral("ORDER BY \"NOME\"")};
    QCOMPARE(query.sql(), sorted);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Ana"));
    QCOMPARE(model.data(model.index(3, 1)).toString(), QStringLiteral("Zeca"));
    QCOMPARE(grid->currentIndex().row(), 0);

    // Clicking the same title again gives no descending toggle; the lines and order are unchanged.
    clickTitle(grid, 1); // same title again: same lines, still ascending
    QCOMPARE(query.sql(), sorted);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Ana"));

    clickTitle(grid, 0);
    // Still five lines; only the ORDER BY line changes, and sorting by ID puts Marta (id 1) first.
    QCOMPARE(query.sql().size(), 5);
    QCOMPARE(query.sql().last(), QStringLiteral("ORDER BY \"ID\""));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Marta"));
    // The busy cursor set during the reopen is always removed afterwards.
    QVERIFY(!QApplication::overrideCursor());
}

void TestFormBases::cliqueTituloReportsReopenErrors()
{
    MessageRecorder recorder;
    ModuleApplication app;
    QStringList hooked;
    app.setOnException(
        [&hooked](const std::exception &e) { hooked << QString::fromUtf8(e.what()); });
    PeopleDatabase people;
    Query query(people.db);
    query.setSql(QStringLiteral("SELECT nome AS NOME FROM pessoa"));
    query.open();

    TF_Consult_Form5 form;
    auto *grid = new QTableView(form.body());
    (new QVBoxLayout(form.body()))->addWidget(grid);
    QueryTableModel model(&query);
    grid->setModel(&model);
    form.bindTitleClicks(grid);
    showActive(&form);

    // With the table gone, the reopen after a title click fails.
    QSqlQuery(people.db).exec(QStringLiteral("DROP TABLE pessoa"));
    clickTitle(grid, 0);
    // The failure reaches the exception hook once, and the cursor is still restored.
    QCOMPARE(hooked.size(), 1);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(query.sql().last(), QStringLiteral("ORDER BY \"NOME\"")); // keeps the new lines
    // The query keeps the rewritten lines but holds no rows after the failed reopen.
    QCOMPARE(model.rowCount(), 0);
}

void TestFormBases::languageSwitchRetranslates()
{
    LanguageDispatcher dispatcher;
    SampleReport report;
    report.setWindowTitle(QStringLiteral("Relatório de teste"));
    TF_Consult_Form5 consult;
    showActive(&report);

    auto check = [&](const char *caption, const char *hint, const char *sair, const char *title) {
        QCOMPARE(report.B_Visualiza()->text(), QString::fromUtf8(caption));
        QCOMPARE(report.B_Visualiza()->toolTip(), QString::fromUtf8(hint));
        QCOMPARE(report.B_Sair()->text(), QString::fromUtf8(sair));
        // The Exportar caption is the same in every language checked.
        QCOMPARE(report.B_Exportar()->text(), QStringLiteral("E&xportar"));
        QCOMPARE(report.windowTitle(), QString::fromUtf8(title));
    };

    dispatcher.setActiveLanguage(2);
    // Flushes posted events so the forms have retranslated before the checks read their texts.
    QCoreApplication::sendPostedEvents();
    check("&Ver", "Vea el informe en video", "&Salir", "Reporte");
    QCOMPARE(report.B_Imprime()->toolTip(), QStringLiteral("Imprimir el informe"));
    QCOMPARE(consult.B_Localiza()->toolTip(), QStringLiteral("Localiza un registro"));
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Standard message box buttons follow the switch as well.
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sí"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
    }

    dispatcher.setActiveLanguage(3);
    QCoreApplication::sendPostedEvents();
    check("&View", "View the report on video", "E&xit", "Report");
    QCOMPARE(consult.B_Sair()->toolTip(), QStringLiteral("Close the window"));
    // The consultation form's title stays as it is under this language.
    QCOMPARE(consult.windowTitle(), QStringLiteral("F_Consult_Form5"));
    // The new letters work: Alt+P prints.
    report.first->setFocus();
    // The new caption's letter P is now the Imprime accelerator.
    QTest::keyClick(report.first, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(report.senders, QList<QObject *>{report.B_Imprime()});

    dispatcher.setActiveLanguage(1);
    QCoreApplication::sendPostedEvents();
    check("&Visualiza", "Exibir o relatório em vídeo", "&Sair", "Relatorio");
    QCOMPARE(consult.B_Sair()->toolTip(), QStringLiteral("Fechar a janela"));
}

// A modal report form without a parent belongs to the window it was opened
// from (the host's, which it blocks): the window manager keeps it with that
// window, and if it is minimised anyway it comes back.
void TestFormBases::modalFormStaysWithItsOpener()
{
    QWidget host;
    host.setWindowTitle(QStringLiteral("ERP"));
    showActive(&host);
    SampleReport report;
    bool transient = false;
    bool minimised = false;
    QTimer::singleShot(0, &report, [&] {
        // The scope guard clicks Sair even when a QVERIFY below returns early, so exec() below
        // cannot hang.
        const auto close = qScopeGuard([&] { report.B_Sair()->click(); });
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        // The report was given no parent, yet its window is transient for the host's window.
        transient = report.windowHandle()->transientParent() == host.windowHandle();
        report.showMinimized(); // the window manager's key binding
        QTRY_VERIFY(report.isMinimized());
        minimised = true;
        host.activateWindow(); // the clerk clicks on the host's window
        QTRY_VERIFY(!report.isMinimized());
    });
    report.exec();
    QVERIFY(transient);
    QVERIFY(minimised);
    QVERIFY(!report.isMinimized());
}

void TestFormBases::windowSettings()
{
    TF_Print_Form5 report;
    QCOMPARE(report.windowTitle(), QStringLiteral("Relatorio"));
    // The report base has a fixed size of 481 by 199, with no minimise or maximise buttons.
    QCOMPARE(report.minimumSize(), QSize(481, 199));
    QCOMPARE(report.maximumSize(), QSize(481, 199));
    QVERIFY(!(report.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(report.windowFlags() & Qt::WindowMaximizeButtonHint));
    // "MS Sans Serif" resolves to Liberation Sans.
    QCOMPARE(QFontInfo(report.font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(report.font().pointSize(), 8);

    QToolButton *b = report.B_Visualiza();
    QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(b->autoRaise());
    QVERIFY(b->font().bold());
    QCOMPARE(b->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    // Tool buttons take no focus; localizaTakesFocusOff and exitCheckRunsBeforeTheHandler rely on
    // that.
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QVERIFY(!b->icon().isNull());
    const QImage normal = b->icon().pixmap(16, QIcon::Normal).toImage();
    const QImage disabled = b->icon().pixmap(16, QIcon::Disabled).toImage();
    // The disabled icon is drawn differently from the normal one.
    QVERIFY(normal != disabled);

    TF_Single_Form5 single;
    QCOMPARE(single.windowTitle(), QStringLiteral("<Inserir um Título>"));
    QVERIFY(single.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(single.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Unequal size limits mean the simple base can be resized.
    QVERIFY(single.maximumSize() != single.minimumSize()); // sizeable
    QCOMPARE(single.B_Sair()->toolTip(), QStringLiteral("Fechar a tela"));

    TF_Consult_Form5 consult;
    QVERIFY(consult.windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(consult.B_Sair()->toolTip(), QStringLiteral("Fechar a janela"));
    showActive(&consult);
    QVERIFY(!consult.b_grafico()->isVisible());
    QVERIFY(consult.b_imprime()->isVisible());
    // "Sair" first, then the consultation buttons.
    QVERIFY(consult.B_Sair()->x() < consult.B_Localiza()->x());
    // The consultation buttons follow Sair from left to right.
    QVERIFY(consult.B_Localiza()->x() < consult.b_detalhe()->x());

    // Centred on the screen.
    showActive(&report);
    const QPoint centre = report.screen()->availableGeometry().center();
    // Within 4 pixels, allowing for rounding of the window frame.
    QVERIFY((report.frameGeometry().center() - centre).manhattanLength() <= 4);
}

void TestFormBases::printerDialogOffersPageRange()
{
    TF_Print_Form5 report;
    showActive(&report);
    bool pageRange = false;
    bool seen = false;
    QTimer::singleShot(0, &report, [&] {
        // Runs inside the modal wait started by B_ConfiguraClick below, and polls until the dialog
        // is up.
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        // If the modal widget is not a print dialog, seen stays false and the test fails below.
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            seen = true;
            pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            // Rejecting the dialog lets B_ConfiguraClick return.
            dialog->reject();
        }
    });
    report.B_ConfiguraClick(nullptr);
    QVERIFY(seen);
    QVERIFY(pageRange);
}

void TestFormBases::localizaTakesFocusOff()
{
    TF_Consult_Form5 consult;
    auto *code = new TNumEdit(consult.body());
    (new QVBoxLayout(consult.body()))->addWidget(code);
    int exits = 0;
    connect(code, &TNumEdit::exited, &consult, [&exits] { ++exits; });
    showActive(&consult);
    code->setFocus();
    // Tool buttons take no focus, so only the button's own handling moves the focus away. The exit
    // check fires once.
    QTest::mouseClick(consult.B_Localiza(), Qt::LeftButton);
    QCOMPARE(exits, 1);
    QVERIFY(!code->hasFocus());
}

QTEST_MAIN(TestFormBases)
#include "test_form_bases.moc"
