// The bonus report printed by the net billing window after its own, on both
// engines: both reports written as files, an empty bonus result printing
// nothing and saying nothing, and the hidden bonus form freed also when its
// printing fails.

#include "core/Errors.h"
#include "core/Query.h"
#include "reports/bonus/U_RFaturamentoBrutoGratificacaoMotorista.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "session/MessageService.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/DemoSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace korva;
using Form = TF_RFaturamentoLiquidoComissaoMotorista;

class TestBonusAfterNetBilling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void initTestCase() { m_session = std::make_unique<korva::test::DemoSession>(); }
    void cleanupTestCase() { m_session.reset(); }
    void init()
    {
        QFETCH_GLOBAL(korva::db::Engine, engine);
        KORVA_REQUIRE_ENGINE(engine);
        m_session->use(engine);
        m_form = std::make_unique<Form>();
        m_form->show();
        QVERIFY(m_form->enterCompany(9));
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        m_form->enterChoices(0, 0, 0, true, true);
    }
    void cleanup() { m_form.reset(); }

    // Both reports as files; the bonus report from the window's filters with
    // its header rules, one group per page, and the instance gone afterwards.
    void bothReports()
    {
        QTemporaryDir dir;
        PrintDestination report;
        report.pdfFile = dir.filePath(QStringLiteral("liquido.pdf"));
        PrintDestination bonus;
        bonus.pdfFile = dir.filePath(QStringLiteral("bonus.pdf"));
        m_form->setPrintDestination(report);
        m_form->setBonusPrintDestination(bonus);
        m_form->B_ImprimeClick(m_form->B_Imprime());
        QVERIFY(QFile::exists(report.pdfFile));
        QVERIFY(F_RFaturamentoBrutoGratificacaoMotorista == nullptr);
        const QString text = enginetest::pdfText(bonus.pdfFile);
        QVERIFY(text.contains(QStringLiteral("Relatório de Faturamento Bruto para Gratificação")));
        QVERIFY(text.contains(QStringLiteral("0 - <Todas>")));
        QVERIFY(text.contains(QStringLiteral(" - <Todos>")));
        // Five groups (assessment and driver), one per page; 477.50 in all.
        QVERIFY(text.contains(QStringLiteral("Página 5 de 5")));
        QVERIFY(text.contains(QStringLiteral("477,50")));
        QVERIFY(m_session->messages().texts().isEmpty());
    }

    // BRUNO has CT-es in March but no bonus result: the net billing report
    // prints, the bonus report prints nothing and says nothing.
    void emptyBonusPrintsNothing()
    {
        m_form->enterCode(Form::FilterBox::Motorista, 2);
        QTemporaryDir dir;
        PrintDestination report;
        report.pdfFile = dir.filePath(QStringLiteral("liquido.pdf"));
        PrintDestination bonus;
        bonus.pdfFile = dir.filePath(QStringLiteral("bonus.pdf"));
        m_form->setPrintDestination(report);
        m_form->setBonusPrintDestination(bonus);
        m_form->B_ImprimeClick(m_form->B_Imprime());
        QVERIFY(QFile::exists(report.pdfFile));
        QVERIFY(!QFile::exists(bonus.pdfFile));
        QVERIFY(m_session->messages().texts().isEmpty());
        QVERIFY(F_RFaturamentoBrutoGratificacaoMotorista == nullptr);
    }

    // A bonus file that cannot be written: the error goes on, the instance
    // is freed all the same.
    void instanceFreedWhenPrintingFails()
    {
        QTemporaryDir dir;
        PrintDestination report;
        report.pdfFile = dir.filePath(QStringLiteral("liquido.pdf"));
        PrintDestination bonus;
        bonus.pdfFile = dir.filePath(QStringLiteral("no/such/folder/bonus.pdf"));
        m_form->setPrintDestination(report);
        m_form->setBonusPrintDestination(bonus);
        bool failed = false;
        try {
            m_form->B_ImprimeClick(m_form->B_Imprime());
        } catch (const Error &) {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(QFile::exists(report.pdfFile));
        QVERIFY(F_RFaturamentoBrutoGratificacaoMotorista == nullptr);
        QVERIFY(m_form->findChildren<TF_RFaturamentoBrutoGratificacaoMotorista *>().isEmpty());
    }

private:
    std::unique_ptr<korva::test::DemoSession> m_session;
    std::unique_ptr<Form> m_form;
};

QTEST_MAIN(TestBonusAfterNetBilling)
#include "test_bonus_after_net_billing.moc"
