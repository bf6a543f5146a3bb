// Module-wide pieces that need no database: the handler guard, the message
// recorder, the language dispatcher and the grid localizer.

#include "core/Errors.h"
#include "session/GridLocalizer.h"
#include "session/HandlerGuard.h"
#include "session/LanguageCatalogues.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "session/ModalWindowGuard.h"
#include "session/ModuleApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace korva;

class TestSessionPieces : public QObject
{
    Q_OBJECT

private slots:
    void guardSwallowsSilentAbortAndReportsOthers();
    void modalWindowGuardClosesAndRecords();
    void languageSwitchInstallsCatalogues();
    void qtDialogsFollowTheLanguage_data();
    void qtDialogsFollowTheLanguage();
    void messageBoxesKeepTheirOwnButtons_data();
    void messageBoxesKeepTheirOwnButtons();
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

// Qt's own dialogs (here the file dialog the export uses) speak the
// module's language: Qt's catalogue comes with the language switch.
void TestSessionPieces::qtDialogsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("Portuguese") << 1 << "&Salvar"
                                << "Cancelar"
                                << "&Nome do arquivo:";
    QTest::newRow("Spanish") << 2 << "&Guardar"
                             << "Cancelar"
                             << "&Nombre de fichero:";
    QTest::newRow("English") << 3 << "&Save"
                             << "Cancel"
                             << "File &name:";
}

void TestSessionPieces::qtDialogsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, save);
    QFETCH(QString, cancel);
    QFETCH(QString, fileName);
    LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(language);
    if (!LanguageCatalogues::qtCatalogueName(language).isEmpty())
        QVERIFY2(LanguageCatalogues(language).qtCatalogueLoaded(),
                 "Qt's translations are missing (Debian: qt6-translations-l10n)");

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), save);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), cancel);
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    QVERIFY(label);
    QCOMPARE(label->text(), fileName);
}

// The module's own boxes keep the captions their description gives, whatever
// Qt's catalogue says ("Aceptar", "&Sim"): English words in Portuguese and
// English, the given Spanish ones in Spanish.
void TestSessionPieces::messageBoxesKeepTheirOwnButtons_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");

    QTest::newRow("Portuguese") << 1 << "OK"
                                << "&Yes"
                                << "&No";
    QTest::newRow("Spanish") << 2 << "OK"
                             << "&Sí"
                             << "&No";
    QTest::newRow("English") << 3 << "OK"
                             << "&Yes"
                             << "&No";
}

void TestSessionPieces::messageBoxesKeepTheirOwnButtons()
{
    QFETCH(int, language);
    QFETCH(QString, ok);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(language);
    QStringList seen;
    // Reads the buttons of the box on screen, then answers it.
    const auto answer = [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            seen << b->text();
        box->done(QMessageBox::No);
    };
    BoxMessageService service;
    QTimer::singleShot(0, answer);
    service.show(MessageService::Kind::Information, QStringLiteral("texto"), nullptr);
    QCOMPARE(seen, QStringList{ok});
    seen.clear();
    QTimer::singleShot(0, answer);
    QVERIFY(!service.ask(QStringLiteral("pergunta?"), nullptr));
    seen.sort();
    QStringList expected{yes, no};
    expected.sort();
    QCOMPARE(seen, expected);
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
