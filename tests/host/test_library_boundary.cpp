// The module as the host sees it: the real shared library loaded at run
// time, its three entry points called in the host's order.

#include "support/TestDatabase.h"

#include "host/PostingDemo.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using korva::test::TestDatabase;

// Loads the module with QLibrary and calls it only through its resolved symbols. Checks the
// exported symbol list, the DBSync, report and LibExit order, and the posting flow on demo data.
class TestLibraryBoundary : public QObject
{
    Q_OBJECT

private slots:
    // One global data row per database engine makes every test run once per engine.
    void initTestCase_data() { korva::test::addEngineRows(); }
    void onlyTheEntryPointsAreExported();
    void hostCallOrder();
    void hostPostingListsItsInconsistencies();
};

void TestLibraryBoundary::onlyTheEntryPointsAreExported()
{
    QFETCH_GLOBAL(korva::db::Engine, engine);
    // The symbol table does not depend on the engine, so only the SQLite row checks it.
    if (engine != korva::db::Engine::SQLite)
        QSKIP("engine-independent");
    QProcess nm;
    // With -D and --defined-only, nm lists only the dynamic symbols the library defines, so
    // imported symbols never show up.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(KORVA_MODULE_PATH)});
    QVERIFY(nm.waitForFinished());
    QStringList exported;
    for (const QString &line :
         QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line such as "<address> T DBSync" splits into three fields; type T marks a symbol in
        // the code section, and its name is kept.
        if (parts.size() == 3 && parts[1] == QLatin1String("T"))
            exported << parts[2];
    }
    // Sorting makes the comparison independent of nm's output order.
    exported.sort();
    QCOMPARE(exported, (QStringList{QStringLiteral("DBSync"),
                                    QStringLiteral("Ex_F_RFaturamentoLiquidoComissaoMotorista"),
                                    QStringLiteral("LibExit")}));
}

void TestLibraryBoundary::hostCallOrder()
{
    std::unique_ptr<TestDatabase> db;
    KORVA_OPEN_TEST_DATABASE(db);
    QSqlDatabase host = db->connection();
    // The host's own SQL into the hand-over table of its connection.
    db->exec(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values "
                            "('*BDE*LANGUAGE', '3', 1)"));
    // Exactly one hand-over row exists before DBSync, so the later count of 0 proves DBSync
    // consumed it.
    QCOMPARE(db->handOverRowCount(), 1);

    QLibrary library(QStringLiteral(KORVA_MODULE_PATH));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    // The signatures are fixed here, so they must match the exported functions; DBSync receives
    // the host's QSqlDatabase through its second pointer.
    auto dbSync = reinterpret_cast<void (*)(void *, void *, void *)>(library.resolve("DBSync"));
    auto report = reinterpret_cast<void (*)(void *, unsigned char)>(
        library.resolve("Ex_F_RFaturamentoLiquidoComissaoMotorista"));
    auto libExit = reinterpret_cast<void (*)()>(library.resolve("LibExit"));
    QVERIFY(dbSync && report && libExit);

    dbSync(nullptr, &host, nullptr);
    QCOMPARE(db->handOverRowCount(), 0);

    // The language row written above carries 3, so the window title checked below is the English
    // one.
    report(nullptr, 0); // non-modal: the window stays open, in English
    QDialog *window = nullptr;
    // The report window is found by object name among the visible top-level widgets, because the
    // call returns no handle to it.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("F_RFaturamentoLiquidoComissaoMotorista") &&
            w->isVisible())
            window = qobject_cast<QDialog *>(w);
    }
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Net Billing Report for Commission"));

    // LibExit must come before unload: once it has run, no report window remains among the
    // top-level widgets.
    libExit();
    QVERIFY(library.unload());
    // The host's connection is still its own and still open.
    QVERIFY(host.isOpen());
    // This query runs on the host's connection, so it shows the connection is still usable and not
    // only open.
    QCOMPARE(db->scalar(QStringLiteral("select 1")).toInt(), 1);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QLatin1String("F_RFaturamentoLiquidoComissaoMotorista"));
}

// The host's "Contabilidade" entry on the demo data: the posting fails, the
// module's error dialog takes the error and the listing shows the posting's
// five inconsistencies (docs/demo-data.md); closing it clears them.
void TestLibraryBoundary::hostPostingListsItsInconsistencies()
{
    std::unique_ptr<TestDatabase> db;
    KORVA_OPEN_TEST_DATABASE(db);
    db->loadDemo(20);
    QSqlDatabase host = db->connection();
    QLibrary library(QStringLiteral(KORVA_MODULE_PATH));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    auto dbSync = reinterpret_cast<void (*)(void *, void *, void *)>(library.resolve("DBSync"));
    auto libExit = reinterpret_cast<void (*)()>(library.resolve("LibExit"));
    dbSync(nullptr, &host, nullptr);

    QMainWindow window;
    korva::host::addAccountingMenu(&window, db->connectionName());
    // The posting action is the first entry of the last menu, which is the one addAccountingMenu
    // just added to the bar.
    QAction *post = window.menuBar()->actions().last()->menu()->actions().first();
    int listed = -1;
    // Several modal windows may appear one after another while the action runs, so a repeating
    // timer answers each in turn; a single shot would only see the first.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // No modal window yet: the next tick tries again.
        if (!modal)
            return;
        // The inconsistency listing is the window expected; its rows are counted before it is
        // closed with its own exit button.
        if (modal->objectName() == QLatin1String("F_ProcessarContabilizacaoInconsistencia")) {
            listed = modal->findChild<QTableView *>()->model()->rowCount();
            modal->findChild<QToolButton *>(QStringLiteral("B_Sair"))->click();
        } else {
            modal->close(); // anything else (an error, a message) ends the check
        }
    });
    answer.start(10);
    post->trigger();
    // The timer stops before the checks so it cannot touch windows opened later.
    answer.stop();
    // listed stays -1 if the listing never appeared.
    QCOMPARE(listed, 5);
    // Closing the listing must leave the inconsistency table empty.
    QCOMPARE(
        db->scalar(QStringLiteral("select count(*) from korva_fis.inconsistencia_contabilizacao"))
            .toInt(),
        0);
    libExit();
    QVERIFY(library.unload());
}

QTEST_MAIN(TestLibraryBoundary)
#include "test_library_boundary.moc"
