// The bonus report's own screen driven offscreen on the demo database, on
// SQLite and on PostgreSQL: layout and tab order, the two lookups through
// the real search dialog, the exit checks, the period check, printing with
// its no-data message and header texts, and a picture of the window.

#include "core/Query.h"
#include "engine/generation/Report.h"
#include "framework/TNumEdit.h"
#include "framework/preview/TF_Preview.h"
#include "reports/bonus/U_RFaturamentoBrutoGratificacaoMotorista.h"
#include "reports/shared/CompanyList.h"
#include "reports/shared/DateBox.h"
#include "reports/shared/RadioGroup.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "tests/support/DemoSession.h"
#include "tests/support/FormDriving.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace korva;
using korva::test::child;
using korva::test::clientRect;
using korva::test::columnOf;
using Form = TF_RFaturamentoBrutoGratificacaoMotorista;

namespace {

// Turns each value to its text and keeps the order, so a search grid column can be compared with a
// plain QStringList; an empty column gives an empty list.
QStringList texts(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << v.toString();
    return out;
}

} // namespace

// Every slot runs once for each global engine row, one for SQLite and one for PostgreSQL. The
// session and the search dialog live for the whole run, while a fresh form is built before each
// test function and dropped after it.
class TestBonusForm : public QObject
{
    Q_OBJECT

private slots:
    // The global rows give init the engine it reads with QFETCH_GLOBAL.
    void initTestCase_data() { korva::test::addEngineRows(); }
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void windowAndTabOrder();
    void exitChecks();
    void driverBeyondItsColumn();
    void lookups();
    void companyZeroCoversTheUsersCompanies();
    void printing();
    void picture();

private:
    // Both helpers find the control by object name under the current form, so they must only be
    // called between init and cleanup.
    TNumEdit *box(const char *name) { return child<TNumEdit>(m_form.get(), QLatin1String(name)); }
    QLabel *label(const char *name) { return child<QLabel>(m_form.get(), QLatin1String(name)); }
    void enterCode(const char *boxName, const QString &code);
    void setPeriod(const QDate &from, const QDate &to);
    void withSearch(const std::function<void()> &trigger,
                    const std::function<void(TF_PesquisaGlobal5 *)> &act);
    // Presses a tool-bar button; a preview that opens is closed at once.
    void press(QToolButton *button);

    std::unique_ptr<korva::test::DemoSession> m_session;
    // A single search dialog serves every lookup; the form reaches it through the global
    // F_PesquisaGlobal5.
    std::unique_ptr<TF_PesquisaGlobal5> m_search;
    std::unique_ptr<Form> m_form;
    int m_previews = 0;
};

void TestBonusForm::initTestCase()
{
    // The session comes before the dialog and the form, which run their queries through it.
    m_session = std::make_unique<korva::test::DemoSession>();
    m_search = std::make_unique<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5 = m_search.get();
}

void TestBonusForm::cleanupTestCase()
{
    // The global is cleared before the dialog is freed, so it never points at a destroyed dialog.
    F_PesquisaGlobal5 = nullptr;
    m_search.reset();
    m_session.reset();
}

void TestBonusForm::init()
{
    QFETCH_GLOBAL(korva::db::Engine, engine);
    KORVA_REQUIRE_ENGINE(engine);
    // The session switches to this row's engine before the form is built, so the form's queries
    // and lists come from that engine.
    m_session->use(engine);
    m_previews = 0;
    m_form = std::make_unique<Form>();
    m_form->show();
    // Focus checks, key clicks and the tab order walk need the form to be the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestBonusForm::cleanup()
{
    m_form.reset();
}

void TestBonusForm::enterCode(const char *boxName, const QString &code)
{
    // Also used to clear a box: an empty code leaves it blank, which later checks show as a 0
    // value.
    test::enterCode(box(boxName), code);
}

void TestBonusForm::setPeriod(const QDate &from, const QDate &to)
{
    // The two dates are set one after the other without any order check, which lets printing enter
    // a reversed period on purpose.
    child<DateBox>(m_form.get(), QStringLiteral("edtDataInicial"))->setDate(from);
    child<DateBox>(m_form.get(), QStringLiteral("edtDataFinal"))->setDate(to);
}

void TestBonusForm::withSearch(const std::function<void()> &trigger,
                               const std::function<void(TF_PesquisaGlobal5 *)> &act)
{
    // The trigger opens the shared dialog from the form, and act then runs against it while it is
    // shown.
    test::withSearch(m_search.get(), m_form.get(), trigger, act);
}

void TestBonusForm::press(QToolButton *button)
{
    // While a preview is shown modally, the click does not return until the preview closes. This
    // timer fires every 20 ms inside that modal loop, counts the preview and closes it. Because
    // the timer is local, it stops when press returns.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [this] {
        if (auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget())) {
            ++m_previews;
            preview->close();
        }
    });
    closer.start(20);
    button->click();
    // Widgets scheduled with deleteLater during the click, such as a closed preview, are destroyed
    // here, before the next check looks at the active window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The offscreen platform does not give the activation back by itself.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// ---------------------------------------------------------------- the window

void TestBonusForm::windowAndTabOrder()
{
    // The defaults of a new form: company 9, every assessment and driver, and the analytic layout
    // (index 0).
    Form *f = m_form.get();
    QCOMPARE(f->windowTitle(), QStringLiteral("Relatório de Faturamento Bruto para Gratificação"));
    QCOMPARE(f->size(), QSize(625, 247));
    QVERIFY(f->B_Visualiza()->isVisible() && f->B_Imprime()->isVisible());
    QCOMPARE(child<CompanyList>(f, QStringLiteral("cmbEmpresa"))->currentData().toInt(), 9);
    QCOMPARE(label("lblApuracao")->text(), QStringLiteral("<Todas>"));
    QCOMPARE(label("lblMotorista")->text(), QStringLiteral("<Todos>"));
    QCOMPARE(f->rdgTipoRelatorio()->itemIndex(), 0);
    // The width is measured in the box's client area, not its outer frame.
    QCOMPARE(clientRect(f, box("EdtApuracao")).width(), 70);

    // The last entry is the first radio button of the layout group, the point where tabbing enters
    // that group.
    const QStringList order{"cmbEmpresa",  "edtDataInicial", "edtDataFinal",
                            "EdtApuracao", "edtMotorista",   "rdgTipoRelatorio_0"};
    QWidget *w = child<QWidget>(f, order.first());
    // Each step moves to the next widget in the focus chain and skips those that take no focus or
    // are hidden, such as labels. From cmbEmpresa, the next stop must be edtDataInicial.
    for (qsizetype i = 1; i < order.size(); ++i) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisible())
            w = w->nextInFocusChain();
        QCOMPARE(w->objectName(), order.at(i));
    }
}

void TestBonusForm::exitChecks()
{
    // The exit checks look for assessments and results inside this period, so it has to be set
    // before any code is entered.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // A valid assessment shows its period and resets the driver.
    enterCode("edtMotorista", QStringLiteral("5"));
    QCOMPARE(label("lblMotorista")->text(), QStringLiteral("EDSON LUIZ MARTINS"));
    enterCode("EdtApuracao", QStringLiteral("3"));
    QCOMPARE(label("lblApuracao")->text(), QStringLiteral("01/03/2026 à 31/03/2026"));
    // The driver code returns to 0 when the assessment changes, so a driver picked before the
    // change is not kept.
    QCOMPARE(box("edtMotorista")->value(), 0.0);
    QCOMPARE(label("lblMotorista")->text(), QStringLiteral("<Todos>"));
    // EDSON has no result in assessment 3.
    enterCode("edtMotorista", QStringLiteral("5"));
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("Motorista inválido ou não foi feito a Apuração de Gratificação para "
                            "o Perído Informado."));
    QCOMPARE(label("lblMotorista")->text(), QStringLiteral("<Todos>"));
    QCOMPARE(box("edtMotorista")->value(), 5.0);
    // Assessment 2 reaches into February: refused for March.
    enterCode("edtMotorista", QString());
    enterCode("EdtApuracao", QStringLiteral("2"));
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("Apuração inválida ou não localizada no Perído Informado."));
    QCOMPARE(label("lblApuracao")->text(), QStringLiteral("<Todas>"));
    // After a refused assessment the focus stays in its box.
    QVERIFY(box("EdtApuracao")->hasFocus());
}

// A driver code beyond the 32-bit column is refused like any unknown one (no
// database error on PostgreSQL), its label reset, and the report finds
// nothing with it.
void TestBonusForm::driverBeyondItsColumn()
{
    // A known driver is entered first so the test can show that the label is reset and not left
    // with the earlier name.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    enterCode("edtMotorista", QStringLiteral("6"));
    QCOMPARE(label("lblMotorista")->text(), QStringLiteral("FABIO AUGUSTO ROCHA"));
    // Clearing the messages makes the count below prove that exactly one message comes from the
    // oversized code.
    m_session->messages().clear();
    // 2147483648 is 2^31, one more than the largest signed 32-bit value.
    enterCode("edtMotorista", QStringLiteral("2147483648"));
    QCOMPARE(m_session->messages().entries().size(), 1);
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("Motorista inválido ou não cadastrado."));
    QCOMPARE(label("lblMotorista")->text(), QStringLiteral("<Todos>"));
    QVERIFY(box("edtMotorista")->hasFocus());
    // The refused code is still in the box, so the report runs with it, finds no rows and opens no
    // preview.
    press(m_form->B_Visualiza());
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("Para o período informado não há dados para a Impressão do "
                            "Relatório!"));
    QCOMPARE(m_previews, 0);
}

void TestBonusForm::lookups()
{
    // Without a period neither lookup opens.
    box("EdtApuracao")->setFocus();
    // F3 in the assessment box opens its lookup, the same route the later block uses.
    QTest::keyClick(box("EdtApuracao"), Qt::Key_F3);
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("ATENÇÃO: É necessário informar o início e o fim do período!"));
    QVERIFY(!m_search->isVisible());

    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Drivers with a result in an assessment of March: names in order.
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnMotorista"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   // Column 1 of the search grid holds the driver names.
                   QCOMPARE(texts(columnOf(d, 1)),
                            (QStringList{"ANTONIO CARLOS PEREIRA", "CLAUDIO ROBERTO LIMA",
                                         "EDSON LUIZ MARTINS", "FABIO AUGUSTO ROCHA"}));
               });
    // Assessments of March with results (F3 in the box): 1 and 3.
    withSearch(
        [&] {
            box("EdtApuracao")->setFocus();
            QTest::keyClick(box("EdtApuracao"), Qt::Key_F3);
        },
        [&](TF_PesquisaGlobal5 *d) {
            QVariantList ids = columnOf(d, 0);
            // The ids are sorted numerically before comparing, so the dialog's row order does not
            // matter here.
            std::sort(ids.begin(), ids.end(), [](const QVariant &a, const QVariant &b) {
                return a.toLongLong() < b.toLongLong();
            });
            QCOMPARE(texts(ids), (QStringList{"1", "3"}));
            // The row holding id 3 is selected and confirmed with B_OK, and the form then takes 3
            // into the box and fills the label.
            for (int r = 0; r < d->rows().rowCount(); ++r)
                if (d->rows().value(r, 0).toInt() == 3) {
                    d->grid()->setCurrentIndex(d->grid()->model()->index(r, 0));
                    QTest::mouseClick(child<QToolButton>(d, QStringLiteral("B_OK")),
                                      Qt::LeftButton);
                }
        });
    QCOMPARE(box("EdtApuracao")->text(), QStringLiteral("3"));
    QCOMPARE(label("lblApuracao")->text(), QStringLiteral("01/03/2026 à 31/03/2026"));
    // Within assessment 3 the driver lookup lists CLAUDIO only.
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnMotorista"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   // A single row remains, and its column 2 reads ATIVO.
                   QCOMPARE(texts(columnOf(d, 0)), QStringList{"3"});
                   QCOMPARE(d->rows().value(0, 2).toString(), QStringLiteral("ATIVO"));
               });
}

// Company 0 covers every company in the report but the lookups and the
// assessment check compare the company exactly and find nothing.
void TestBonusForm::companyZeroCoversTheUsersCompanies()
{
    // "< Todas >" is every company the user may see: assessment 1 of company
    // 9 is found, and the driver look-up lists its drivers by name.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Company 0 is the "< Todas >" entry of the company list.
    m_form->enterCompany(0);
    enterCode("EdtApuracao", QStringLiteral("1"));
    QVERIFY(m_session->messages().texts().isEmpty());
    QCOMPARE(label("lblApuracao")->text(), QStringLiteral("01/03/2026 à 31/03/2026"));
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnMotorista"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   QList<qint64> codes;
                   for (int r = 0; r < d->rows().rowCount(); ++r)
                       codes << d->rows().value(r, 0).toLongLong();
                   // The codes are compared in the order the dialog lists them.
                   QCOMPARE(codes, (QList<qint64>{1, 3, 5, 6}));
               });
    // With the assessment cleared, the parameters keep company 0, and the analytic query still
    // opens with rows.
    m_form->enterAssessment(0);
    QCOMPARE(m_form->parameters().company, 0);
    QVERIFY(m_form->reports().open(BonusReports::Analytic, m_form->parameters()));
}

void TestBonusForm::printing()
{
    Form *f = m_form.get();
    // The period check first.
    press(f->B_Visualiza());
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("ATENÇÃO: É necessário informar o início e o fim do período!"));
    setPeriod(QDate(2026, 3, 31), QDate(2026, 3, 1));
    press(f->B_Visualiza());
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!"));

    // April holds no assessment of company 9.
    setPeriod(QDate(2026, 4, 1), QDate(2026, 4, 30));
    press(f->B_Visualiza());
    QCOMPARE(m_session->messages().lastText(),
             QStringLiteral("Para o período informado não há dados para a Impressão do "
                            "Relatório!"));
    // The no-data path opens no preview.
    QCOMPARE(m_previews, 0);

    // March, all assessments and drivers: the preview, then the query closed.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    press(f->B_Visualiza());
    // The header texts checked next come from the analytic report that this preview just used.
    QCOMPARE(m_previews, 1);
    Report &analytic = f->reports().ppRelatorio();
    QCOMPARE(analytic.component(QStringLiteral("ppLblDesc_Empresa")).text,
             QStringLiteral("( 09) KORVA DEMONSTRAÇÃO TRANSPORTES LTDA"));
    QCOMPARE(analytic.component(QStringLiteral("ppLblDesc_periodo")).text,
             QStringLiteral("01/03/2026 à 31/03/2026"));
    QCOMPARE(analytic.component(QStringLiteral("ppLbDesc_Apuracao")).text,
             QStringLiteral("0 - <Todas>"));
    QCOMPARE(analytic.component(QStringLiteral("ppLblDesc_Motorista")).text,
             QStringLiteral("0 - <Todos>"));
    // After the preview the form closes its query.
    QVERIFY(!f->qryRelatorio().isActive());

    // Synthetic, assessment 1 and a driver.
    f->rdgTipoRelatorio()->setItemIndex(1);
    enterCode("EdtApuracao", QStringLiteral("1"));
    enterCode("edtMotorista", QStringLiteral("6"));
    QCOMPARE(label("lblMotorista")->text(), QStringLiteral("FABIO AUGUSTO ROCHA"));
    press(f->B_Visualiza());
    QCOMPARE(m_previews, 2);
    Report &synthetic = f->reports().ppRelarorioSintetico();
    QCOMPARE(synthetic.component(QStringLiteral("ppLblSinteticoDesc_Apuracao")).text,
             QStringLiteral("1"));
    QCOMPARE(synthetic.component(QStringLiteral("ppLblSinteticoDesc_Motorista")).text,
             QStringLiteral("6 - FABIO AUGUSTO ROCHA"));
    QVERIFY(!f->qryRelatorioSintetico().isActive());
}

void TestBonusForm::picture()
{
    QFETCH_GLOBAL(korva::db::Engine, engine);
    if (engine != korva::db::Engine::SQLite)
        QSKIP("picture once");
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    enterCode("EdtApuracao", QStringLiteral("1"));
    enterCode("edtMotorista", QStringLiteral("6"));
    LanguageDispatcher languages;
    for (const auto &[language, file] :
         {std::pair{1, "/bonus_form_pt.png"}, std::pair{2, "/bonus_form_es.png"},
          std::pair{3, "/bonus_form_en.png"}}) {
        // Languages 1, 2 and 3 pair with the pt, es and en picture files.
        languages.setActiveLanguage(language);
        // Pending events are handled so the new texts reach the controls before their sizes are
        // measured.
        QCoreApplication::processEvents();
        for (QWidget *control : m_form->findChildren<QWidget *>()) {
            // Only radio buttons and the labels placed directly on the form body are checked: a
            // size hint wider than the control means its text would be cut off. A failure names
            // the control.
            const bool text =
                qobject_cast<QRadioButton *>(control) ||
                (qobject_cast<QLabel *>(control) && control->parentWidget() == m_form->body());
            if (text && control->isVisible())
                QVERIFY2(control->sizeHint().width() <= control->width(),
                         qPrintable(control->objectName()));
        }
        // The picture is written next to the test executable.
        QVERIFY(m_form->grab().save(QCoreApplication::applicationDirPath() + QLatin1String(file)));
    }
    // The screen's own texts follow the language too, not only the shared ones.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Gross Billing Report for Bonus"));
    QCOMPARE(label("Label1")->text(), QStringLiteral("Company"));
    QCOMPARE(m_form->rdgTipoRelatorio()->button(1)->text(), QStringLiteral("Synthetic"));
    // Back to language 1. The title may only change after queued events run, so QTRY_COMPARE keeps
    // retrying until it matches.
    languages.setActiveLanguage(1);
    QTRY_COMPARE(m_form->windowTitle(),
                 QStringLiteral("Relatório de Faturamento Bruto para Gratificação"));
}

// QTEST_MAIN builds main for this class, and the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestBonusForm)
#include "test_bonus_form.moc"
