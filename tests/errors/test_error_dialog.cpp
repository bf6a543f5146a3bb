// The error dialog over a real database: the database's wording, the
// technical text for support, the posting marker and a failing wording query.

#include "support/TestDatabase.h"

#include "core/DatabaseComponent.h"
#include "core/Errors.h"
#include "errors/U_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace korva;
using korva::test::TestDatabase;

class TestErrorDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs the whole test case once per row that addEngineRows adds, so every test below
    // repeats for each of those rows.
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init();
    void cleanup();
    void showsTheDatabaseWording();
    void postingMarkerStartsTheRoundInstead();
    void failingWordingQueryStillShowsTheError();

private:
    // Runs Translate, answering the dialog with `key` (or a click on OK);
    // returns the memo text seen while the dialog was up ("" when not shown).
    QString translate(const QString &message, bool useEnter = false);

    // Owns the database the component adopts; cleanup destroys it last, after the dialog and the
    // component that use its connection.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<DatabaseComponent> m_dataBase;
    std::unique_ptr<TF_Erro> m_dialog;
};

void TestErrorDialog::init()
{
    KORVA_OPEN_TEST_DATABASE(m_db);
    // The wording row uses % wildcards around the phrase; showsTheDatabaseWording expects any
    // message containing "duplicate key" to come out as this two-line text.
    m_db->exec(QStringLiteral("insert into korva.erro_mensagem (padrao, mensagem, prioridade) "
                              "values (?, ?, 1)"),
               {QStringLiteral("%duplicate key%"),
                QStringLiteral("Registro já cadastrado.\nVerifique o código informado.")});
    m_dataBase = std::make_unique<DatabaseComponent>(QStringLiteral("Data_Base"));
    // The dialog's wording lookup depends on this component's connection; closing it is how
    // failingWordingQueryStillShowsTheError makes that lookup fail.
    m_dataBase->adoptHandle(m_db->connection());
    m_dialog = std::make_unique<TF_Erro>();
}

void TestErrorDialog::cleanup()
{
    // Reverse order of creation: the dialog first, then the component holding the adopted handle,
    // then the database that owns it.
    m_dialog.reset();
    m_dataBase.reset();
    m_db.reset();
}

QString TestErrorDialog::translate(const QString &message, bool useEnter)
{
    QString seen;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (!m_dialog->isVisible())
            return;
        seen = m_dialog->Memo1()->toPlainText();
        // The picture is saved only for inspection; no test reads it.
        m_dialog->grab().save(QStringLiteral("error_dialog.png")); // for a look by eye
        if (useEnter)
            QTest::keyClick(m_dialog.get(), Qt::Key_Return);
        else
            QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("SpeedButton1")),
                              Qt::LeftButton);
    });
    // Ten milliseconds keeps the wait short while still letting the dialog finish showing before a
    // tick reads it.
    closer.start(10);
    m_dialog->Translate(nullptr, DatabaseError(message));
    // Stopped before returning so a later tick cannot close a dialog that the next call shows.
    closer.stop();
    return seen;
}

void TestErrorDialog::showsTheDatabaseWording()
{
    QCOMPARE(translate(QStringLiteral("ERROR: duplicate key value violates unique constraint")),
             QStringLiteral("Registro já cadastrado.\nVerifique o código informado."));
    QVERIFY(!m_dialog->isVisible());
    // The copied text joins the shown and technical messages with CRLF, while the shown text's own
    // \n stays as it is.
    m_dialog->Copiarinformaestcnicas1Click();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("****** Mensagem Exibida ******\r\n"
                            "Registro já cadastrado.\nVerifique o código informado.\r\n"
                            "\r\n"
                            "****** Mensagem Técnica ******\r\n"
                            "ERROR: duplicate key value violates unique constraint\r\n"));

    // A second error replaces the technical text; Enter closes the dialog.
    const QString wording = translate(QStringLiteral("disk I/O error"), true);
    // Only containment is checked: a message with no matching wording row still shows its own
    // text, possibly with more around it.
    QVERIFY2(wording.contains(QStringLiteral("disk I/O error")), qPrintable(wording));
    QCOMPARE(m_dialog->sMensagemTecnica(), QStringLiteral("disk I/O error"));
}

void TestErrorDialog::postingMarkerStartsTheRoundInstead()
{
    int rounds = 0;
    m_dialog->setAccountingRound([&rounds] { ++rounds; });
    translate(QStringLiteral("first error"));
    // The marker message shows no dialog and returns an empty string; the round callback runs once
    // instead, and the technical text from "first error" is left in place.
    QCOMPARE(translate(QStringLiteral("ORA-20001: CTB_ONLINE: conta sem contrapartida")),
             QString());
    QCOMPARE(rounds, 1);
    QCOMPARE(m_dialog->sMensagemTecnica(), QStringLiteral("first error")); // kept

    // The marker is case-sensitive: written otherwise it is an ordinary error.
    QVERIFY(!translate(QStringLiteral("ctb_online falhou")).isEmpty());
    QCOMPARE(rounds, 1);
    QCOMPARE(m_dialog->sMensagemTecnica(), QStringLiteral("ctb_online falhou"));
}

void TestErrorDialog::failingWordingQueryStillShowsTheError()
{
    m_dataBase->close(); // the connection is gone
    QCOMPARE(translate(QStringLiteral("the original error")), QStringLiteral("the original error"));
    // With the connection closed, the dialog still shows the original text. The technical text
    // starts with it plus a newline, and more text follows that newline.
    QVERIFY(m_dialog->sMensagemTecnica().startsWith(QStringLiteral("the original error\n")));
    QVERIFY(m_dialog->sMensagemTecnica().size() > QStringLiteral("the original error\n").size());
}

QTEST_MAIN(TestErrorDialog)
#include "test_error_dialog.moc"
