// Module-wide pieces that need no database: the handler guard, the message
// recorder, the language dispatcher and the grid localizer.

#include "core/Errors.h"
#include "session/GridLocalizer.h"
#include "session/HandlerGuard.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "session/ModalWindowGuard.h"
#include "session/ModuleApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace korva;

class TestSessionPieces : public QObject
{
    Q_OBJECT

private slots:
    void guardSwallowsSilentAbortAndReportsOthers();
    void modalWindowGuardClosesAndRecords();
    void languageSwitchInstallsCatalogues();
    void gridLocalizer_data();
    void gridLocalizer();
};

// A modal box under the guard returns at once instead of waiting for a
// click, and the run learns what it said; without the guard nothing is
// recorded.
void TestSessionPieces::modalWindowGuardClosesAndRecords()
{
    QStringList seen; // a box the guard missed would hang here until the test times out
    {
        const ModalWindowGuard guard;
        BoxMessageService boxes;
        boxes.show(MessageService::Kind::Warning, QStringLiteral("Tabela não encontrada"), nullptr);
        QDialog plain;
        plain.setWindowTitle(QStringLiteral("Outra"));
        QCOMPARE(plain.exec(), int(QDialog::Rejected));
        seen = guard.windows();
    }
    QCOMPARE(seen.size(), 2);
    QVERIFY2(seen[0].endsWith(QStringLiteral(": Tabela não encontrada")), qPrintable(seen[0]));
    QCOMPARE(seen[1], QStringLiteral("Outra"));

    // A window that is not modal is none of the guard's business.
    const ModalWindowGuard guard;
    QWidget free;
    free.show();
    QVERIFY(guard.windows().isEmpty());
}

void TestSessionPieces::guardSwallowsSilentAbortAndReportsOthers()
{
    MessageRecorder recorder;
    runGuarded([] { abortSilently(); });
    QVERIFY(recorder.entries().isEmpty());

    // Before an exception hook is installed a plain error box shows the text.
    ModuleApplication app;
    runGuarded([] { throw Error(QStringLiteral("Falhou")); });
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Falhou")});

    QStringList hooked;
    app.setOnException(
        [&hooked](const std::exception &e) { hooked << QString::fromUtf8(e.what()); });
    runGuarded([] { throw std::runtime_error("boom"); });
    QCOMPARE(hooked, QStringList{QStringLiteral("boom")});
    QCOMPARE(recorder.entries().size(), 1);

    // A guarded slot ignores the signal's arguments it does not take.
    int calls = 0;
    auto slot = guard([&calls] { ++calls; });
    slot(true);
    QCOMPARE(calls, 1);
}

void TestSessionPieces::languageSwitchInstallsCatalogues()
{
    LanguageDispatcher dispatcher;
    const char *context = "korva::MessageService";
    dispatcher.setActiveLanguage(3);
    QCOMPARE(QCoreApplication::translate(context, "Aviso"), QStringLiteral("Warning"));
    dispatcher.setActiveLanguage(2);
    QCOMPARE(QCoreApplication::translate(context, "Aviso"), QStringLiteral("Advertencia"));
    dispatcher.setActiveLanguage(7); // outside the list: the source texts
    QCOMPARE(QCoreApplication::translate(context, "Aviso"), QStringLiteral("Aviso"));
    QCOMPARE(dispatcher.activeLanguage(), 7);
    dispatcher.setActiveLanguage(1);
    QCOMPARE(QCoreApplication::translate(context, "Aviso"), QStringLiteral("Aviso"));
}

void TestSessionPieces::gridLocalizer_data()
{
    QTest::addColumn<QString>("content"); // empty: no file
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("no file") << QString() << false << QString() << "Group";
    QTest::newRow("two languages take position 1")
        << "[English]\nsGroupBy=Group\n[Portuguese]\nsGroupBy=Agrupar\n"
        << true << "Portuguese"
        << "Agrupar";
    QTest::newRow("a single language is taken") << "[Spanish]\nsGroupBy=Agrupar por\n"
                                                << true << "Spanish"
                                                << "Agrupar por";
    QTest::newRow("no language") << "; empty\n" << true << QString() << "Group";
}

void TestSessionPieces::gridLocalizer()
{
    QFETCH(QString, content);
    QFETCH(bool, active);
    QFETCH(QString, language);
    QFETCH(QString, text);
    QTemporaryDir dir;
    if (!content.isNull()) {
        QFile f(dir.filePath(GridLocalizer::fileName()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    GridLocalizer localizer;
    localizer.loadFrom(dir.path());
    QCOMPARE(localizer.isActive(), active);
    QCOMPARE(localizer.language(), language);
    QCOMPARE(localizer.text(QStringLiteral("sGroupBy"), QStringLiteral("Group")), text);
}

QTEST_MAIN(TestSessionPieces)
#include "test_session_pieces.moc"
