// The net billing window on a streaming hot standby, opened as the host opens
// it: the session's company set and the hand-over written on the lent
// connection, DBSync, then the report. "Visualiza" with "Imprimir Bônus"
// shows the analytic report and then the bonus report; on the standby both
// previews equal the primary's page for page, with no error dialog, and a
// code box the clerk leaves and its search dialog answer there too.
// PostgreSQL only: skipped without KORVA_TEST_PGCONN and KORVA_TEST_PGSTANDBY.

#include "database/HandOverRows.h"
#include "errors/U_Erro.h"
#include "framework/preview/PreviewViewer.h"
#include "framework/preview/TF_Preview.h"
#include "host/HandOver.h"
#include "module/ModuleLifecycle.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/MessageService.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/FormDriving.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace korva;
using Form = TF_RFaturamentoLiquidoComissaoMotorista;
using korva::test::TestDatabase;

namespace {

using Texts = QList<enginetest::PlacedText>;

// What a preview showed: every text of its pages, the time of printing
// (which differs between two runs of one state) set aside.
Texts shownTexts(TF_Preview &preview)
{
    static const QRegularExpression printedAt(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d$"));
    Texts all = enginetest::texts(preview.ppViewer1()->completeDocument());
    for (enginetest::PlacedText &t : all) {
        if (printedAt.match(t.text).hasMatch())
            t.text = QStringLiteral("(emissão)");
    }
    return all;
}

// One page as text and place, for comparing two previews page for page.
QStringList page(const Texts &all, int number)
{
    QStringList out;
    for (const enginetest::PlacedText &t : all) {
        if (t.page == number)
            out << QStringLiteral("%1 @%2,%3").arg(t.text).arg(t.box.x()).arg(t.box.y());
    }
    return out;
}

int pageCount(const Texts &all)
{
    int pages = 0;
    for (const enginetest::PlacedText &t : all)
        pages = std::max(pages, t.page + 1);
    return pages;
}

// The lines on which `label` is printed, each left to right.
QList<QStringList> linesOf(const Texts &all, const QString &label)
{
    QList<QStringList> out;
    for (const enginetest::PlacedText &anchor : enginetest::find(all, label))
        out << enginetest::line(all, anchor);
    return out;
}

// Plays the clerk in front of the modal windows: reads every preview that
// opens, then closes it; notes and closes the error dialog should it show.
class ModalClerk : public QObject
{
public:
    ModalClerk()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start(50);
    }

    QList<Texts> previews;
    QStringList errors;

private:
    void look()
    {
        if (F_Erro && F_Erro->isVisible()) {
            errors << F_Erro->Memo1()->toPlainText();
            F_Erro->reject();
            return;
        }
        // The report's preview, then the bonus report's; one read already
        // stays known until it is gone.
        auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
        if (!preview || preview == m_read)
            return;
        m_read = preview;
        previews << shownTexts(*preview);
        preview->B_Sair()->click();
    }

    QTimer m_poll;
    QPointer<TF_Preview> m_read;
};

} // namespace

class TestNetBillingStandby : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_db.reset(); }
    void cleanup() { closeModule(); }

    void previewWithBonusEqualsThePrimarys();
    void codeBoxAndSearchAnswerOnTheStandby();

private:
    // The host's steps: its current company on the connection, the
    // hand-over rows, DBSync, the report as a free window.
    Form *openAsTheHost(const QSqlDatabase &lent);
    void closeModule();
    // "Visualiza" on company 9, March 2026, analytic, with "Imprimir Bônus".
    QList<Texts> previewMarch(Form *form);
    // What the error dialog and the message boxes said so far.
    QString said() const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<ModalClerk> m_clerk;
    bool m_loaded = false;
};

void TestNetBillingStandby::initTestCase()
{
    if (!TestDatabase::available(korva::db::Engine::PostgreSQL))
        QSKIP("PostgreSQL half skipped: KORVA_TEST_PGCONN is not set");
    if (!TestDatabase::standbyAvailable())
        QSKIP("standby skipped: KORVA_TEST_PGSTANDBY is not set");
    m_db = std::make_unique<TestDatabase>(korva::db::Engine::PostgreSQL);
    m_db->loadDemo(40);
}

Form *TestNetBillingStandby::openAsTheHost(const QSqlDatabase &lent)
{
    ModuleLifecycle::startUp();
    m_loaded = true;
    m_messages = std::make_unique<MessageRecorder>();
    m_clerk = std::make_unique<ModalClerk>();
    host::setCurrentCompany(lent, 9);
    korva::db::writeHandOver(lent, {{QStringLiteral("LANGUAGE"), QStringLiteral("1")},
                                    {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("9")}});
    ModuleLifecycle::DBSync(lent);
    ModuleLifecycle::openReport(false);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<Form *>(w); form && form->isVisible())
            return form;
    }
    return nullptr;
}

void TestNetBillingStandby::closeModule()
{
    if (!m_loaded)
        return;
    m_clerk.reset();
    m_messages.reset();
    ModuleLifecycle::LibExit();
    ModuleLifecycle::unload();
    m_loaded = false;
}

QList<Texts> TestNetBillingStandby::previewMarch(Form *form)
{
    form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    test::child<QCheckBox>(form, QStringLiteral("ckbImprimirBonus"))->click();
    m_clerk->previews.clear();
    form->B_Visualiza()->click();
    return m_clerk->previews;
}

QString TestNetBillingStandby::said() const
{
    return (m_clerk->errors + m_messages->texts()).join(QLatin1Char('\n'));
}

void TestNetBillingStandby::previewWithBonusEqualsThePrimarys()
{
    Form *form = openAsTheHost(m_db->connection());
    QVERIFY(form);
    const QList<Texts> primary = previewMarch(form);
    QVERIFY2(said().isEmpty(), qPrintable(said()));
    // "Imprimir Bônus" puts the period on the trips' return dates.
    QCOMPARE(form->filters().company.toLongLong(), 9LL);
    QCOMPARE(form->filters().layout, int(NetBillingFilters::Analytic));
    QCOMPARE(form->filters().documentBase, int(NetBillingFilters::TripDates));
    QCOMPARE(form->filters().dateField, int(NetBillingFilters::TripReturn));
    closeModule();

    const QSqlDatabase standby = m_db->openStandby();
    QSqlQuery recovery(standby);
    QVERIFY(recovery.exec(QStringLiteral("SELECT pg_is_in_recovery()")) && recovery.next());
    QVERIFY(recovery.value(0).toBool());
    form = openAsTheHost(standby);
    QVERIFY(form);
    const QList<Texts> replica = previewMarch(form);
    QVERIFY2(said().isEmpty(), qPrintable(said()));

    // The report, then the bonus report; the same pages on both servers.
    QCOMPARE(primary.size(), 2);
    QCOMPARE(replica.size(), 2);
    for (int report = 0; report < 2; ++report) {
        QCOMPARE(pageCount(replica.at(report)), pageCount(primary.at(report)));
        for (int p = 0; p < pageCount(primary.at(report)); ++p)
            QCOMPARE(page(replica.at(report), p), page(primary.at(report), p));
    }

    // What those pages must say, from the fixtures (docs/demo-data.md). The
    // trips that return in March: 1, 6-10, 12 and 13 (trip 2 returns on
    // 02/04, so CT-es 9, 24 and 27 leave; CT-e 23 of trip 12 joins).
    const Texts &report = primary.at(0);
    QVERIFY(
        !enginetest::find(report, QStringLiteral("Relatório de Faturamento Liquido para Comissão "
                                                 "(Analítico)"))
             .isEmpty());
    // Each driver's totals: bonus of his trips, gross and net kg, freight,
    // deduction, %, commission. Driver 1: CT-es 1, 3, 6, 8, 19 (two rows) and
    // 23; freight 3,000 + 1,500 + 2,000 + 1,200 + 700 + 300 + 1,100; trips 1
    // (170.00) and 12 (15.00). Drivers 2-6 as in the CT-e issue month.
    const QList<QStringList> expected{
        {QStringLiteral("Gratificação:"), QStringLiteral("185,00"), QStringLiteral("98.000,000"),
         QStringLiteral("97.870,000"), QStringLiteral("9.800,00"), QStringLiteral("260,00"),
         QStringLiteral("12,00"), QStringLiteral("1.264,80")},
        {QStringLiteral("Gratificação:"), QStringLiteral("170,00"), QStringLiteral("10.000,000"),
         QStringLiteral("10.000,000"), QStringLiteral("1.000,00"), QStringLiteral("0,00"),
         QStringLiteral("15,00"), QStringLiteral("150,00")},
        {QStringLiteral("Gratificação:"), QStringLiteral("300,00"), QStringLiteral("74.000,000"),
         QStringLiteral("73.800,000"), QStringLiteral("8.000,00"), QStringLiteral("0,00"),
         QStringLiteral("10,00"), QStringLiteral("800,00")},
        {QStringLiteral("Gratificação:"), QStringLiteral("4,50"), QStringLiteral("4.000,000"),
         QStringLiteral("4.000,000"), QStringLiteral("500,00"), QStringLiteral("0,00"),
         QStringLiteral("0,00"), QStringLiteral("0,00")},
        {QStringLiteral("Gratificação:"), QStringLiteral("50,00"), QStringLiteral("27.000,000"),
         QStringLiteral("27.000,000"), QStringLiteral("2.700,00"), QStringLiteral("0,00"),
         QStringLiteral("10,00"), QStringLiteral("270,00")},
        {QStringLiteral("Gratificação:"), QStringLiteral("40,00"), QStringLiteral("58.000,000"),
         QStringLiteral("57.800,000"), QStringLiteral("5.700,00"), QStringLiteral("0,00"),
         QStringLiteral("10,00"), QStringLiteral("570,00")},
    };
    QCOMPARE(linesOf(report, QStringLiteral("Gratificação:")), expected);

    // The bonus report of March: assessments 1 and 3, one total per
    // assessment and driver (ANTONIO, CLAUDIO, EDSON, FABIO 52.50 + 22.00;
    // CLAUDIO in assessment 3), counted freight 30,000.00.
    const Texts &bonus = primary.at(1);
    QVERIFY(!enginetest::find(bonus, QStringLiteral("Relatório de Faturamento Bruto para "
                                                    "Gratificação (Analítico)"))
                 .isEmpty());
    QStringList perDriver;
    for (const QStringList &line : linesOf(bonus, QStringLiteral("Total Motorista")))
        perDriver << line.last();
    QCOMPARE(perDriver, (QStringList{QStringLiteral("105,00"), QStringLiteral("120,00"),
                                     QStringLiteral("18,00"), QStringLiteral("74,50"),
                                     QStringLiteral("160,00")}));
    QCOMPARE(linesOf(bonus, QStringLiteral("TOTAL")),
             (QList<QStringList>{{QStringLiteral("TOTAL"), QStringLiteral("30.000,00"),
                                  QStringLiteral("477,50")}}));
}

void TestNetBillingStandby::codeBoxAndSearchAnswerOnTheStandby()
{
    Form *form = openAsTheHost(m_db->openStandby());
    QVERIFY(form);
    // The session's company, set on the standby, is preselected.
    QCOMPARE(form->filters().company.toLongLong(), 9LL);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));

    // Leaving the driver box looks the code up.
    test::enterCode(test::child<TNumEdit>(form, QStringLiteral("edtMotorista")),
                    QStringLiteral("3"));
    QVERIFY2(said().isEmpty(), qPrintable(said()));
    QCOMPARE(form->filters().driver.name, QStringLiteral("CLAUDIO ROBERTO LIMA"));

    // The magnifier beside it lists the employees; the one chosen is checked.
    int listed = 0;
    test::withSearch(
        F_PesquisaGlobal5, form,
        [&] { test::child<QToolButton>(form, QStringLiteral("btnMotorista"))->click(); },
        [&](TF_PesquisaGlobal5 *d) {
            listed = d->rows().rowCount();
            for (int r = 0; r < d->rows().rowCount(); ++r) {
                if (d->rows().value(r, 0).toLongLong() == 1) {
                    d->grid()->setCurrentIndex(d->grid()->model()->index(r, 0));
                    QTest::mouseClick(test::child<QToolButton>(d, QStringLiteral("B_OK")),
                                      Qt::LeftButton);
                    return;
                }
            }
        });
    QVERIFY2(said().isEmpty(), qPrintable(said()));
    QVERIFY(listed >= 8); // the fixtures' employees 1-8 at least
    QCOMPARE(form->filters().driver.code, 1LL);
    QCOMPARE(form->filters().driver.name, QStringLiteral("ANTONIO CARLOS PEREIRA"));
}

QTEST_MAIN(TestNetBillingStandby)
#include "tst_netbilling_standby.moc"
