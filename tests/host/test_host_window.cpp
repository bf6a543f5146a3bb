// The host's window driven as a user drives it, with the real module loaded:
// the current company it sets and changes through the database's routine,
// and a report that cannot open showing its error while the host goes on.

#include "support/TestDatabase.h"

#include "core/Query.h"
#include "host/HostSession.h"
#include "host/HostWindow.h"
#include "host/ModuleLibrary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace korva::host;
using korva::test::TestDatabase;

namespace {

QAction *action(QWidget *window, const QString &name)
{
    auto *a = window->findChild<QAction *>(name);
    if (!a)
        qFatal("no action %s", qPrintable(name));
    return a;
}

int currentCompany(const QSqlDatabase &db)
{
    korva::Query q(db);
    q.setSql(QStringLiteral("select KORVA.PKG_KORVA.GET_EMPRESA EMPRESA from dual"));
    q.open();
    return int(q.field(0).asInteger());
}

// Runs `answer` on the next modal window once it shows.
void onNextModal(const std::function<void(QWidget *)> &answer)
{
    QTimer::singleShot(0, [answer] {
        if (QWidget *w = QApplication::activeModalWidget())
            answer(w);
    });
}

} // namespace

class TestHostWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init();
    void cleanup();
    void companyFromTheHandOverAndTheMenu();
    void reportErrorIsShownAndTheHostGoesOn();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ModuleLibrary> m_module;
    std::unique_ptr<HostSession> m_session;
};

void TestHostWindow::init()
{
    KORVA_OPEN_TEST_DATABASE(m_db);
    m_db->exec(QStringLiteral("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                              "values (1, 'Transportes Vale Verde'), (2, 'Rodo Sul'), "
                              "(3, 'Sem Acesso')"));
    m_db->grantCompanies({1, 2});
    m_module = std::make_unique<ModuleLibrary>();
    QString error;
    QVERIFY2(m_module->load(QStringLiteral(KORVA_MODULE_PATH), &error), qPrintable(error));
    m_session = std::make_unique<HostSession>(
        *m_module, m_db->connection(),
        QList<QPair<QString, QString>>{{QStringLiteral("LANGUAGE"), QStringLiteral("1")}}, 1);
    m_session->synchronise();
}

void TestHostWindow::cleanup()
{
    m_session.reset();
    if (m_module)
        m_module->exit();
    m_module.reset();
    m_db.reset();
}

void TestHostWindow::companyFromTheHandOverAndTheMenu()
{
    // Set on the session before DBSync, and handed over.
    QCOMPARE(currentCompany(m_db->connection()), 1);
    QCOMPARE(m_session->handOverRows().last(),
             qMakePair(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")));
    // DBSync consumed the rows.
    QCOMPARE(m_db->handOverRowCount(), 0);

    HostWindow window(*m_session, QStringLiteral("teste"));
    window.show();
    QVERIFY(window.statusBar()->currentMessage().contains(
        QStringLiteral("1 - TRANSPORTES VALE VERDE")));

    // The menu offers the companies the user may see, and sets the chosen one.
    QStringList offered;
    onNextModal([&offered](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        QVERIFY(dialog);
        offered = dialog->comboBoxItems();
        dialog->setTextValue(offered.value(1));
        dialog->accept();
    });
    action(&window, QStringLiteral("trocarEmpresa"))->trigger();
    QCOMPARE(offered, (QStringList{QStringLiteral("1 - Transportes Vale Verde"),
                                   QStringLiteral("2 - Rodo Sul")}));
    QCOMPARE(currentCompany(m_db->connection()), 2);
    QCOMPARE(m_session->company(), 2);
    QVERIFY(window.statusBar()->currentMessage().contains(QStringLiteral("2 - RODO SUL")));
    QCOMPARE(m_db->handOverRowCount(), 0);

    // Cancelling the choice changes nothing.
    onNextModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    action(&window, QStringLiteral("trocarEmpresa"))->trigger();
    QCOMPARE(currentCompany(m_db->connection()), 2);
}

void TestHostWindow::reportErrorIsShownAndTheHostGoesOn()
{
    HostWindow window(*m_session, QStringLiteral("teste"));
    window.show();
    // The connection drops: the module cannot read the server clock.
    QSqlDatabase lent = m_db->connection();
    lent.close();
    for (const char *name : {"relatorioModal", "relatorioLivre"}) {
        QString shown;
        onNextModal([&shown](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            shown = box->text();
            box->accept();
        });
        action(&window, QString::fromLatin1(name))->trigger();
        QVERIFY2(shown.startsWith(QStringLiteral("Não foi possível abrir o relatório")),
                 qPrintable(shown));
        QVERIFY(window.isVisible());
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QLatin1String("F_RFaturamentoLiquidoComissaoMotorista") ||
                !w->isVisible());
}

QTEST_MAIN(TestHostWindow)
#include "test_host_window.moc"
