// The net billing report window driven offscreen on the demo database, on
// SQLite and on PostgreSQL: layout, the filter rows, the exit checks and the
// look-ups through the real search dialog, the bonus and layout modes, and
// pictures of the window in Portuguese and English.

#include "core/Errors.h"
#include "core/Query.h"
#include "framework/TNumEdit.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "reports/shared/CompanyList.h"
#include "reports/shared/DateBox.h"
#include "reports/shared/RadioGroup.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "session/ModuleApplication.h"
#include "tests/support/DemoSession.h"
#include "tests/support/FormDriving.h"
#include "tests/support/ShowCounter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace korva;
using korva::test::child;
using korva::test::clientRect;
using korva::test::columnOf;
using Form = TF_RFaturamentoLiquidoComissaoMotorista;

namespace {

// Sends each character as its own key click carrying the text, with no key code, so a widget sees
// the input keystroke by keystroke, as from a keyboard. For example, "01032026" arrives as eight
// clicks, and dateBoxes then reads "01/03/2026" back from the date box.
void typeInto(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

// Each slot runs once per database engine row, on a fresh form built in init and destroyed in
// cleanup, while the session and one search dialog last for the whole run. Helpers find the form's
// widgets by object name and drive them with real key and mouse events. Results are read from the
// session's message recorder and from the form's filters() snapshot rather than from internal
// state.
class TestNetBillingForm : public QObject
{
    Q_OBJECT

private slots:
    // Global data rows: every test function below runs once per engine row, and init and pictures
    // read the row's engine with QFETCH_GLOBAL.
    void initTestCase_data() { korva::test::addEngineRows(); }
    // Runs once before all rows: creates the session and the shared search dialog.
    void initTestCase();
    void cleanupTestCase();
    // Runs before each row of each test: switches the session to the row's engine and opens a new
    // form.
    void init();
    void cleanup();

    void windowAndInitialState();
    void companyList();
    void dateBoxes();
    // Supplies the rows that periodCheck fetches; the other _data slots pair with their test in
    // the same way.
    void periodCheck_data();
    void periodCheck();
    void exitChecks_data();
    void exitChecks();
    void codesAsGiven_data();
    void codesAsGiven();
    void refusedNeighboursWarnOnce();
    void clickIntoDateBox();
    void assessmentAndDriver();
    void bonusMode();
    void layoutMode();
    void tripSearch();
    void otherSearches();
    void cancelledSearches();
    void databaseErrorReachesErrorHandling();
    void pictures();

private:
    // Looks up a form child by object name; callers holding a QString pass it through qPrintable,
    // as bonusMode does.
    QWidget *w(const char *name) { return child<QWidget>(m_form.get(), QLatin1String(name)); }
    TNumEdit *box(const QString &name) { return child<TNumEdit>(m_form.get(), name); }
    QLabel *label(const QString &name) { return child<QLabel>(m_form.get(), name); }
    DateBox *date(const char *name) { return child<DateBox>(m_form.get(), QLatin1String(name)); }
    RadioGroup *group(const char *name)
    {
        return child<RadioGroup>(m_form.get(), QLatin1String(name));
    }
    QCheckBox *check(const char *name)
    {
        return child<QCheckBox>(m_form.get(), QLatin1String(name));
    }
    CompanyList *companies()
    {
        return child<CompanyList>(m_form.get(), QStringLiteral("cmbEmpresa"));
    }

    // Types a code into a box and leaves it with Tab.
    void enterCode(const QString &boxName, const QString &code);
    // Pastes text over a box's contents and leaves it with Tab.
    void pasteCode(const QString &boxName, const QString &text);
    // Sets both dates through setDate, without typing and without the date boxes' exit check, so
    // any pair, including reversed or empty dates, can be put in place.
    void setPeriod(const QDate &from, const QDate &to);
    // Runs trigger, which is to open the search dialog; act works on the open
    // dialog, which is cancelled afterwards if still open.
    void withSearch(const std::function<void()> &trigger,
                    const std::function<void(TF_PesquisaGlobal5 *)> &act);
    // Closes an open search dialog through its cancel tool button, as a user would.
    static void cancel(TF_PesquisaGlobal5 *d);
    // Picks the first row whose value in column equals value and confirms it with OK.
    static void choose(TF_PesquisaGlobal5 *d, int column, const QVariant &value);
    // Only the Warning entries recorded by the session; the period check reports with Information,
    // so periodCheck reads entries() directly.
    QStringList warnings() const;

    // Owns the demo databases and the message recorder that every assertion on messages reads.
    std::unique_ptr<korva::test::DemoSession> m_session;
    // Points at the database of the current row's engine, set in init;
    // databaseErrorReachesErrorHandling runs schema statements through it.
    korva::test::TestDatabase *m_current = nullptr;
    // One search dialog for all tests, reached by the form through the global set in initTestCase.
    std::unique_ptr<TF_PesquisaGlobal5> m_search;
    // Recreated for each test row so that no filter, focus or mode carries over from a previous
    // test.
    std::unique_ptr<Form> m_form;
};

void TestNetBillingForm::initTestCase()
{
    // The session comes first so that the dialog and the forms built later find a database.
    m_session = std::make_unique<korva::test::DemoSession>();
    m_search = std::make_unique<TF_PesquisaGlobal5>();
    // Publishes this instance through the global, so code that opens the search dialog through
    // F_PesquisaGlobal5 reaches the dialog the tests inspect.
    F_PesquisaGlobal5 = m_search.get();
}

void TestNetBillingForm::cleanupTestCase()
{
    // The global is cleared before the dialog is destroyed, so it never points at a deleted
    // object; teardown runs in the reverse order of setup.
    F_PesquisaGlobal5 = nullptr;
    m_search.reset();
    m_session.reset();
}

void TestNetBillingForm::init()
{
    QFETCH_GLOBAL(korva::db::Engine, engine);
    KORVA_REQUIRE_ENGINE(engine);
    // The pointer stays valid for the whole test, because the database belongs to the session.
    m_current = &m_session->use(engine);
    // The form is shown and waited for until active, so that focus changes and key events sent
    // later reach its widgets.
    m_form = std::make_unique<Form>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestNetBillingForm::cleanup()
{
    // Destroys the form after each row, before init builds the next one.
    m_form.reset();
}

void TestNetBillingForm::enterCode(const QString &boxName, const QString &code)
{
    // Delegates to the shared support helper, handing it the box found by name.
    test::enterCode(box(boxName), code);
}

void TestNetBillingForm::pasteCode(const QString &boxName, const QString &text)
{
    // Selecting everything first makes the paste replace the old code rather than insert into it;
    // Tab then leaves the box and runs its exit check. For example, pasting "Cód 1011" ends with
    // customer 1011 shown, as codesAsGiven expects.
    TNumEdit *b = box(boxName);
    b->setFocus(Qt::TabFocusReason);
    b->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(b, Qt::Key_Tab);
}

void TestNetBillingForm::setPeriod(const QDate &from, const QDate &to)
{
    // Start first, then end; neither call shows a message, whatever the dates.
    date("edtDataInicial")->setDate(from);
    date("edtDataFinal")->setDate(to);
}

void TestNetBillingForm::withSearch(const std::function<void()> &trigger,
                                    const std::function<void(TF_PesquisaGlobal5 *)> &act)
{
    // Delegates to the shared helper with this run's dialog and the current form as the dialog's
    // owner.
    test::withSearch(m_search.get(), m_form.get(), trigger, act);
}

void TestNetBillingForm::cancel(TF_PesquisaGlobal5 *d)
{
    QTest::mouseClick(child<QToolButton>(d, QStringLiteral("B_Cancela")), Qt::LeftButton);
}

void TestNetBillingForm::choose(TF_PesquisaGlobal5 *d, int column, const QVariant &value)
{
    // Compares as strings, so an int 2 given by a test matches a qlonglong 2 held by the result
    // rows.
    for (int r = 0; r < d->rows().rowCount(); ++r) {
        if (d->rows().value(r, column).toString() == value.toString()) {
            // Makes the matching cell current before OK, so the dialog returns that row.
            d->grid()->setCurrentIndex(d->grid()->model()->index(r, column));
            QTest::mouseClick(child<QToolButton>(d, QStringLiteral("B_OK")), Qt::LeftButton);
            return;
        }
    }
    // Reached only when no row matched; the message names the missing value.
    QFAIL(qPrintable(QStringLiteral("no row with ") + value.toString()));
}

QStringList TestNetBillingForm::warnings() const
{
    QStringList out;
    // Walks every recorded entry in order and keeps the text of each warning, so the list also
    // shows how often one message came.
    for (const MessageRecorder::Entry &e : m_session->messages().entries())
        if (e.kind == MessageService::Kind::Warning)
            out << e.text;
    return out;
}

// ---------------------------------------------------------------- the window

void TestNetBillingForm::windowAndInitialState()
{
    // Checks title, size, button set, geometry, tab order, initial values and the look of a code
    // row, all before any input.
    Form *f = m_form.get();
    // The title is in Portuguese, the language that pictures sets again at its end.
    QCOMPARE(f->windowTitle(), QStringLiteral("Relatório de Faturamento Liquido para Comissão"));
    // The form's size is pinned, together with the client-area positions in places below.
    QCOMPARE(f->size(), QSize(634, 415));
    // Only view, print and quit are offered; export and send stay hidden on this report.
    QVERIFY(f->B_Visualiza()->isVisible() && f->B_Imprime()->isVisible() &&
            f->B_Sair()->isVisible());
    QVERIFY(!f->B_Exportar()->isVisible() && !f->B_Envia()->isVisible());

    // Rows at the positions of the stored layout (client-area coordinates).
    const struct
    {
        const char *name;
        QRect rect;
    } places[] = {
        {"cmbEmpresa", {137, 71, 371, 21}},     {"edtDataInicial", {137, 96, 93, 21}},
        {"edtDataFinal", {248, 96, 93, 21}},    {"edtCliente", {137, 121, 70, 21}},
        {"btnCliente", {208, 121, 21, 21}},     {"lblCliente", {235, 121, 379, 21}},
        {"edtViagem", {137, 146, 70, 21}},      {"edtCTe", {137, 171, 70, 21}},
        {"EdtApuracao", {137, 195, 70, 21}},    {"BtnApuracao", {208, 195, 21, 21}},
        {"edtMotorista", {137, 220, 70, 21}},   {"edtVeiculo", {137, 247, 70, 21}},
        {"txtVeiculo", {235, 247, 379, 21}},    {"rdgFiltroCTE", {128, 274, 249, 17}},
        {"rdgFiltroData", {128, 297, 486, 17}}, {"rdgTipoRelatorio", {128, 320, 249, 17}},
    };
    // clientRect gives a widget's rectangle relative to the form's client area, so the comparison
    // does not depend on the window frame.
    for (const auto &p : places)
        QCOMPARE(clientRect(f, w(p.name)), p.rect);
    // For the two check boxes only the top-left corner is pinned.
    QCOMPARE(clientRect(f, w("ckbImprimirBonus")).topLeft(), QPoint(133, 343));
    QCOMPARE(clientRect(f, w("ckbImprimirMotoristaPagina")).topLeft(), QPoint(133, 363));
    // Captions end at x = 129.
    for (const char *caption : {"Label1", "lblPeriodo", "lblBem", "lblViagem", "Label3", "Label7",
                                "Label2", "lblVeiculo", "Label4", "Label5", "Label6"})
        QCOMPARE(clientRect(f, w(caption)).right() + 1, 129);

    // Tab order: company, the dates, the six code boxes, the groups, the boxes.
    const QStringList order{"cmbEmpresa",
                            "edtDataInicial",
                            "edtDataFinal",
                            "edtCliente",
                            "edtViagem",
                            "edtCTe",
                            "edtMotorista",
                            "edtVeiculo",
                            "rdgFiltroCTE_0",
                            "rdgFiltroData_0",
                            "rdgTipoRelatorio_0",
                            "ckbImprimirBonus",
                            "ckbImprimirMotoristaPagina"};
    // The walk starts at the company list and presses Tab once for each of the 12 names after it,
    // recording the focus widget each time; the radio groups are visited through their first
    // buttons, named with _0.
    w("cmbEmpresa")->setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order); // the disabled assessment box is skipped

    // Initial state.
    QVERIFY(date("edtDataInicial")->isEmpty() && date("edtDataFinal")->isEmpty());
    // Both a cleared state and empty text: no mask characters are shown before typing.
    QVERIFY(date("edtDataInicial")->text().isEmpty());
    // A value of 0 in a code box means no filter on that field.
    for (const char *name :
         {"edtCliente", "edtViagem", "edtCTe", "EdtApuracao", "edtMotorista", "edtVeiculo"})
        QCOMPARE(box(QLatin1String(name))->value(), 0.0);
    for (const char *name : {"lblCliente", "txtViagem", "txtCTe", "lblMotorista", "txtVeiculo"})
        QCOMPARE(label(QLatin1String(name))->text(), QStringLiteral("<Todos>"));
    // The assessment label uses the feminine form "<Todas>", unlike the other labels.
    QCOMPARE(label(QStringLiteral("lblApuracao"))->text(), QStringLiteral("<Todas>"));
    // The assessment row stays disabled until bonus mode is ticked; bonusMode tests the change.
    QVERIFY(!w("EdtApuracao")->isEnabled() && !w("BtnApuracao")->isEnabled());
    QCOMPARE(group("rdgFiltroCTE")->itemIndex(), 0);
    QCOMPARE(group("rdgFiltroData")->itemIndex(), 0);
    QCOMPARE(group("rdgTipoRelatorio")->itemIndex(), 0);
    QVERIFY(!check("ckbImprimirBonus")->isChecked());
    QVERIFY(!check("ckbImprimirMotoristaPagina")->isChecked());

    // The look of a code row.
    auto *button = child<QToolButton>(f, QStringLiteral("btnCliente"));
    // An icon-only raised button with no focus, so Tab never stops on it and the walk above
    // reaches edtViagem right after edtCliente.
    QVERIFY(button->autoRaise() && button->text().isEmpty() && !button->icon().isNull());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QLabel *name = label(QStringLiteral("lblCliente"));
    QVERIFY(name->font().bold());
    // Name labels are bold and navy, RGB 0, 0, 128.
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    // filters() is a snapshot of the form's state: the session's company 9, no period, customer
    // code 0, the driver's name taken from its label, and the first date choice read as Issue.
    const NetBillingFilters filters = f->filters();
    QCOMPARE(filters.company, qint64(9));
    QVERIFY(!filters.startDate.isValid() && filters.startText.isEmpty());
    QCOMPARE(filters.customer.code, qint64(0));
    QCOMPARE(filters.driver.name, QStringLiteral("<Todos>"));
    QCOMPARE(filters.dateField, int(NetBillingFilters::Issue));
}

void TestNetBillingForm::companyList()
{
    // Companies 1, 2, 3 and 9 are granted (4 is not), "( 00) < Todas >" first.
    CompanyList *list = companies();
    // Each entry shows the code padded to two digits in parentheses; the "all companies" entry has
    // code 00 and comes first.
    const QStringList expected{
        QStringLiteral("( 00) < Todas >"),
        QStringLiteral("( 01) TRANSPORTES VALE DO SOL LTDA"),
        QStringLiteral("( 02) Rodoviária Serra Azul Ltda"),
        QStringLiteral("( 03) TRANSLOG CARGAS PESADAS S/A"),
        QStringLiteral("( 09) KORVA DEMONSTRAÇÃO TRANSPORTES LTDA"),
    };
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    QCOMPARE(shown, expected);
    // The form opens on the session's company, the last entry.
    QCOMPARE(list->currentText(), expected.last()); // the session's company 9
    // Key 0 selects the "all companies" entry, and filters() reports both its key and its text.
    list->setKeyValue(0);
    QCOMPARE(m_form->filters().company, qint64(0));
    QCOMPARE(m_form->filters().companyText, expected.first());

    // A company the user may not see is not selected.
    list->setKeyValue(4);
    // An ungranted key leaves no entry selected rather than keeping the previous one.
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(list->keyValue().isNull());
    QVERIFY(m_form->filters().company.isNull()); // never read as 0 (all companies)
}

void TestNetBillingForm::dateBoxes()
{
    // Types real keystrokes and Tabs out to test the date boxes' exit check: valid, impossible,
    // half-typed and cleared input.
    DateBox *start = date("edtDataInicial");
    DateBox *end = date("edtDataFinal");
    start->setFocus(Qt::TabFocusReason);
    // Only digits are typed; the box itself shows the slashes, as text() below proves.
    typeInto(start, QStringLiteral("01032026"));
    QTest::keyClick(start, Qt::Key_Tab);
    // A valid date lets Tab move on to the end box.
    QCOMPARE(QApplication::focusWidget(), end);
    QCOMPARE(start->date(), QDate(2026, 3, 1));
    QCOMPARE(start->text(), QStringLiteral("01/03/2026"));

    // An impossible date is refused and keeps the focus; the text stays.
    typeInto(end, QStringLiteral("31022026"));
    QTest::keyClick(end, Qt::Key_Tab);
    // The warning quotes the text as shown, slashes included, and it is the only one.
    QCOMPARE(warnings(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida.")});
    QCOMPARE(QApplication::focusWidget(), end);
    QVERIFY(!end->date().isValid());
    // The typed text stays, so the box is not empty even though its date is invalid.
    QVERIFY(!end->isEmpty());
    // So is a half-typed one.
    m_session->messages().clear();
    // Select all and Backspace empties the box before new input.
    end->selectAll();
    QTest::keyClick(end, Qt::Key_Backspace);
    typeInto(end, QStringLiteral("1203"));
    QTest::keyClick(end, Qt::Key_Tab);
    // An incomplete year is shown with underscores in the quoted text and refused like an
    // impossible date.
    QCOMPARE(warnings(), QStringList{QStringLiteral("'12/03/____' não é uma data válida.")});
    QCOMPARE(QApplication::focusWidget(), end);
    // Clearing it is allowed.
    m_session->messages().clear();
    end->selectAll();
    QTest::keyClick(end, Qt::Key_Backspace);
    // An empty box passes its check, so Tab may leave it.
    QTest::keyClick(end, Qt::Key_Tab);
    QVERIFY(warnings().isEmpty());
    QVERIFY(QApplication::focusWidget() != end);
    QVERIFY(end->isEmpty() && !end->date().isValid());
    QVERIFY(end->text().isEmpty());

    // The start date can be cleared again too.
    start->setFocus(Qt::TabFocusReason);
    start->selectAll();
    QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClick(start, Qt::Key_Tab);
    QVERIFY(start->isEmpty());
    // With both boxes cleared, filters() carries neither date.
    const NetBillingFilters filters = m_form->filters();
    QVERIFY(!filters.startDate.isValid() && !filters.endDate.isValid());
}

void TestNetBillingForm::periodCheck_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // Two messages apply: a missing date on either side, or a start after the end.
    QTest::addColumn<QString>("message"); // empty: the check passes
    const QString missing =
        QStringLiteral("ATENÇÃO: É necessário informar o início e o fim do período!");
    const QString reversed =
        QStringLiteral("ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!");
    QTest::newRow("both empty") << QDate() << QDate() << missing;
    QTest::newRow("no end") << QDate(2026, 3, 1) << QDate() << missing;
    QTest::newRow("no start") << QDate() << QDate(2026, 3, 31) << missing;
    QTest::newRow("end before start") << QDate(2026, 3, 2) << QDate(2026, 3, 1) << reversed;
    // Equal dates pass, so only a start later than the end is refused.
    QTest::newRow("equal dates") << QDate(2026, 3, 16) << QDate(2026, 3, 16) << QString();
}

void TestNetBillingForm::periodCheck()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    // The dates go in without typing; the check under test runs when a lookup button is pressed.
    setPeriod(from, to);
    // The focus starts elsewhere, so the later focus comparison proves that the refusal moved it
    // to the start date.
    box(QStringLiteral("edtCliente"))->setFocus(Qt::TabFocusReason);
    // Counts show events on the shared dialog, proving that a refused period never opens the
    // search.
    korva::test::ShowCounter shows;
    m_search->installEventFilter(&shows);
    // The CT-e lookup checks the period first; in bonus mode the assessment lookup does too.
    for (const char *button : {"btnCTe", "BtnApuracao"}) {
        if (QLatin1String(button) == QLatin1String("BtnApuracao"))
            check("ckbImprimirBonus")->click();
        m_session->messages().clear();
        // A passing period opens the dialog; withSearch cancels it, and no message may have been
        // recorded.
        if (message.isEmpty()) {
            withSearch([&] { child<QToolButton>(m_form.get(), QLatin1String(button))->click(); },
                       cancel);
            QVERIFY(m_session->messages().entries().isEmpty());
            continue;
        }
        child<QToolButton>(m_form.get(), QLatin1String(button))->click();
        // A refusal is exactly one Information entry, which warnings() would not show, with the
        // row's text.
        QCOMPARE(m_session->messages().entries().size(), 1);
        QCOMPARE(m_session->messages().entries().first().kind, MessageService::Kind::Information);
        QCOMPARE(m_session->messages().lastText(), message);
        QCOMPARE(QApplication::focusWidget(), date("edtDataInicial"));
        QCOMPARE(shows.shows, 0);
    }
}

void TestNetBillingForm::exitChecks_data()
{
    // Each row enters one code into one box under one company and gives the label and the warning
    // expected after Tab.
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");   // the label afterwards
    QTest::addColumn<QString>("message"); // the warning, empty for none

    const QString todos = QStringLiteral("<Todos>");
    QTest::newRow("customer") << "edtCliente"
                              << "lblCliente" << 9 << "1011"
                              << "COOPERATIVA AGRÍCOLA TERRA FIRME" << QString();
    QTest::newRow("unknown customer")
        << "edtCliente"
        << "lblCliente" << 9 << "999" << todos << "Cliente inválido ou não cadastrado.";
    QTest::newRow("trip") << "edtViagem"
                          << "txtViagem" << 9 << "1"
                          << "Emissão: 02/03/2026 - Entrega: 05/03/2026" << QString();
    // A trip without a delivery date still shows the label, with nothing after "Entrega: ".
    QTest::newRow("trip without delivery date") << "edtViagem"
                                                << "txtViagem" << 9 << "901"
                                                << "Emissão: 25/03/2026 - Entrega: " << QString();
    // A cancelled trip is refused like an unknown one.
    QTest::newRow("cancelled trip")
        << "edtViagem"
        << "txtViagem" << 9 << "5" << todos << "Viagem inválida ou não cadastrada.";
    // The label names the internal id after "Chave:", not the document number 1001.
    QTest::newRow("CT-e, sender pays")
        << "edtCTe"
        << "txtCTe" << 9 << "1"
        << "Série: 1 -  Chave: 1 -  Tomador: COOPERATIVA AGRÍCOLA TERRA FIRME" << QString();
    QTest::newRow("CT-e, consignee pays")
        << "edtCTe"
        << "txtCTe" << 9 << "2"
        << "Série: 1 -  Chave: 2 -  Tomador: TRADING ATLÂNTICO EXPORTAÇÃO LTDA" << QString();
    QTest::newRow("CT-e, shipper pays")
        << "edtCTe"
        << "txtCTe" << 9 << "6"
        << "Série: 1 -  Chave: 6 -  Tomador: CEREALISTA GRÃO DE OURO LTDA" << QString();
    QTest::newRow("CT-e, receiver pays")
        << "edtCTe"
        << "txtCTe" << 9 << "8"
        << "Série: 1 -  Chave: 8 -  Tomador: PORTO GRANELEIRO SUL S/A" << QString();
    // CT-e 901 is refused under company 9 but found under company 0 in the next row, so the CT-e
    // check depends on the chosen company.
    QTest::newRow("CT-e of another company")
        << "edtCTe"
        << "txtCTe" << 9 << "901" << todos << "CTe inválido ou não cadastrado.";
    QTest::newRow("company 0 lifts the company")
        << "edtCTe"
        << "txtCTe" << 0 << "901"
        << "Série: 2 -  Chave: 901 -  Tomador: INDÚSTRIA DE RAÇÕES PAMPA LTDA" << QString();
    // The description is cut to 30 characters: "RANDON SR GRANELEIRO 3 EIXOS -" is exactly 30,
    // counting the spaces.
    QTest::newRow("vehicle, description cut to 30")
        << "edtVeiculo"
        << "txtVeiculo" << 9 << "2"
        << "RANDON SR GRANELEIRO 3 EIXOS -" << QString();
    // A vehicle with two default drivers is still one label and no warning.
    QTest::newRow("vehicle with two default drivers") << "edtVeiculo"
                                                      << "txtVeiculo" << 9 << "1"
                                                      << "SCANIA R 450 A6X4 - 2022" << QString();
    QTest::newRow("unknown vehicle")
        << "edtVeiculo"
        << "txtVeiculo" << 9 << "99" << todos << "Veículo inválido ou não cadastrado.";
    // Without an assessment any employee passes.
    QTest::newRow("driver without assessment") << "edtMotorista"
                                               << "lblMotorista" << 9 << "7"
                                               << "GILMAR DONIZETE ALVES" << QString();
    // An unknown driver gets the plain wording; with an assessment the wording changes, as
    // assessmentAndDriver shows.
    QTest::newRow("unknown driver")
        << "edtMotorista"
        << "lblMotorista" << 9 << "999" << todos << "Motorista inválido ou não cadastrado.";
    // The assessment box is disabled in normal mode; its checks are in assessmentAndDriver.
}

void TestNetBillingForm::exitChecks()
{
    QFETCH(QString, boxName);
    QFETCH(QString, labelName);
    QFETCH(int, company);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    // The company is set before the code, because the CT-e check reads it when the box is left.
    companies()->setKeyValue(company);
    enterCode(boxName, code);
    QCOMPARE(label(labelName)->text(), shown);
    // On success no message at all may have been recorded, and Tab must have moved the focus on.
    if (message.isEmpty()) {
        QVERIFY(m_session->messages().entries().isEmpty());
        QVERIFY(QApplication::focusWidget() != box(boxName));
        return;
    }
    // On refusal the label has already been compared above and is reset, so the warning must come
    // alone.
    QCOMPARE(warnings(), QStringList{message});
    // The rejected code stays, and the focus is back in its box.
    QCOMPARE(box(boxName)->text(), code);
    QCOMPARE(QApplication::focusWidget(), box(boxName));
}

// Codes as a clerk may type or paste them. Customer, driver and vehicle
// codes are 32-bit columns on PostgreSQL, trip and CT-e ids 64-bit: a code no
// record can have is refused like any unknown code, on both engines, with the
// check's own message, the label reset (a name shown before never stays
// beside it), the focus back, and a report that finds nothing.
void TestNetBillingForm::codesAsGiven_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("known"); // a code entered first, whose name shows
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");   // the label afterwards
    QTest::addColumn<QString>("message"); // the warning, empty for none

    const QString todos = QStringLiteral("<Todos>");
    const QString customer = QStringLiteral("Cliente inválido ou não cadastrado.");
    const QString terraFirme = QStringLiteral("COOPERATIVA AGRÍCOLA TERRA FIRME");
    const QString cliente = QStringLiteral("edtCliente");
    const QString lblCliente = QStringLiteral("lblCliente");
    // Code 0 clears the filter: the name goes, and no warning comes.
    QTest::newRow("0") << cliente << lblCliente << "1011"
                       << "0" << false << todos << QString();
    QTest::newRow("valid") << cliente << lblCliente << "1012"
                           << "1011" << false << terraFirme << QString();
    QTest::newRow("unknown") << cliente << lblCliente << "1011"
                             << "999" << false << todos << customer;
    // 2147483647 is the largest 32-bit value; no record has it, so the plain unknown-code warning
    // comes.
    QTest::newRow("2^31-1") << cliente << lblCliente << "1011"
                            << "2147483647" << false << todos << customer;
    // 2147483648 is one past the 32-bit range; it is still refused with the check's own message.
    QTest::newRow("2^31 typed") << cliente << lblCliente << "1011"
                                << "2147483648" << false << todos << customer;
    QTest::newRow("2^31 driver") << "edtMotorista"
                                 << "lblMotorista"
                                 << "1"
                                 << "2147483648" << false << todos
                                 << "Motorista inválido ou não cadastrado.";
    QTest::newRow("2^31 vehicle") << "edtVeiculo"
                                  << "txtVeiculo"
                                  << "1"
                                  << "2147483648" << false << todos
                                  << "Veículo inválido ou não cadastrado.";
    // 9223372036854775807 is the largest 64-bit signed value, pasted because it is long.
    QTest::newRow("2^63-1 pasted") << cliente << lblCliente << "1011"
                                   << "9223372036854775807" << true << todos << customer;
    QTest::newRow("2^63-1 trip") << "edtViagem"
                                 << "txtViagem"
                                 << "1"
                                 << "9223372036854775807" << true << todos
                                 << "Viagem inválida ou não cadastrada.";
    QTest::newRow("2^63-1 CT-e") << "edtCTe"
                                 << "txtCTe"
                                 << "1"
                                 << "9223372036854775807" << true << todos
                                 << "CTe inválido ou não cadastrado.";
    // 9223372036854775808 is one past the 64-bit range and is refused the same way.
    QTest::newRow("2^63 pasted") << cliente << lblCliente << "1011"
                                 << "9223372036854775808" << true << todos << customer;
    // Rounded, 1011,6 would be customer 1012 (CEREALISTA GRÃO DE OURO LTDA).
    QTest::newRow("decimal pasted") << cliente << lblCliente << "1012"
                                    << "1011,6" << true << todos << customer;
    // Letters that come by the clipboard are skipped when the code is read.
    QTest::newRow("text with a code pasted") << cliente << lblCliente << "1012"
                                             << "Cód 1011" << true << terraFirme << QString();
    // Text with no digits reads as no code: the label resets and no warning comes.
    QTest::newRow("text without a code pasted") << cliente << lblCliente << "1011"
                                                << "TERRA FIRME" << true << todos << QString();
}

void TestNetBillingForm::codesAsGiven()
{
    QFETCH(QString, boxName);
    QFETCH(QString, labelName);
    QFETCH(QString, known);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    // Company 9 and March are set so that every known code of the table is accepted first.
    companies()->setKeyValue(9);
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    enterCode(boxName, known);
    // Guards the row itself: a known code that failed would make the reset check below
    // meaningless.
    QVERIFY(label(labelName)->text() != QLatin1String("<Todos>"));
    QVERIFY(m_session->messages().entries().isEmpty());

    // Long and mixed values go by clipboard, the rest by typing.
    if (pasted)
        pasteCode(boxName, text);
    else
        enterCode(boxName, text);
    QCOMPARE(label(labelName)->text(), shown);
    if (message.isEmpty()) {
        QVERIFY(m_session->messages().entries().isEmpty());
        return;
    }
    // Exactly the check's warning: no database error.
    QCOMPARE(m_session->messages().entries().size(), 1);
    QCOMPARE(warnings(), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), box(boxName));
    // Coming back into the box kept what was given, digit for digit.
    QCOMPARE(box(boxName)->text(), text);

    // The refused code stays in the box; printing with it finds nothing.
    m_session->messages().clear();
    // The report prints to a PDF file in a temporary directory, which is removed when the test
    // ends.
    QTemporaryDir dir;
    PrintDestination pdf;
    pdf.pdfFile = dir.filePath(QStringLiteral("report.pdf"));
    m_form->setPrintDestination(pdf);
    try {
        // Printing must end by throwing SilentAbort after its no-data message; finishing normally
        // reaches the QFAIL below.
        m_form->B_ImprimeClick(m_form->B_Imprime());
        QFAIL("the report ran with a refused code");
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        // Any other exception fails the row with its own text.
        QFAIL(e.what());
    }
    QCOMPARE(m_session->messages().entries().size(), 1);
    // The only message is the form's no-data text, and no file was written.
    QCOMPARE(m_session->messages().entries().first().text, Form::noDataMessage());
    QVERIFY(!QFile::exists(pdf.pdfFile));
}

// The real message boxes, answered as they come: two refused boxes next to
// each other (an assessment refused for the empty period, then a driver the
// assessment does not hold) give one warning, and the focus goes back to the
// assessment; they never warn in turn.
void TestNetBillingForm::refusedNeighboursWarnOnce()
{
    // Bonus mode enables the assessment box; with no period set, any assessment code is refused.
    check("ckbImprimirBonus")->click();
    // Driver 1 is accepted before an assessment exists, so it sits next to the assessment box when
    // that box is refused.
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("1"));
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(),
             QStringLiteral("ANTONIO CARLOS PEREIRA"));

    // Swaps in the service that shows real message boxes; the scope guard puts the previous one
    // back even when an assertion returns early.
    auto previous = MessageService::replace(std::make_unique<BoxMessageService>());
    const auto restore = qScopeGuard([&] { MessageService::replace(std::move(previous)); });
    QStringList shown;
    QTimer answer;
    // Every 20 ms the timer answers whatever modal message box is active and records its text.
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown << box->text();
        // More than four boxes means the two checks keep warning in turn; emptying both lets the
        // test end and fail on the list of texts.
        if (shown.size() > 4) { // a loop: end it by emptying both boxes
            m_form->findChild<TNumEdit *>(QStringLiteral("EdtApuracao"))->clear();
            m_form->findChild<TNumEdit *>(QStringLiteral("edtMotorista"))->clear();
        }
        box->button(QMessageBox::Ok)->click();
        // As a window manager may: the window is active again before the
        // check that showed the warning goes on.
        QApplication::setActiveWindow(m_form.get());
    });
    answer.start(20);

    TNumEdit *assessment = box(QStringLiteral("EdtApuracao"));
    assessment->setFocus(Qt::TabFocusReason);
    // Assessment 5 is refused for the empty period; the wait of 200 ms gives the timer about ten
    // chances to answer further boxes.
    QTest::keyClicks(assessment, QStringLiteral("5"));
    QTest::keyClick(assessment, Qt::Key_Tab);
    QTest::qWait(200);
    // One warning only: the driver box next to it never warned.
    QCOMPARE(shown, QStringList{"Apuração inválida ou não localizada no Perído Informado."});
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // After re-activating, the focus must be back in the refused assessment box.
    QCOMPARE(QApplication::focusWidget(), assessment);
    // The driver already accepted keeps its name.
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(),
             QStringLiteral("ANTONIO CARLOS PEREIRA"));
}

// A click anywhere into an empty date box starts typing at its first
// position, also when the focus arrives after the click (as some window
// managers activate the window); in a filled box the click places the caret.
void TestNetBillingForm::clickIntoDateBox()
{
    DateBox *start = date("edtDataInicial");
    DateBox *end = date("edtDataFinal");
    // The click lands in the middle of the empty box, not at its start.
    const QPoint middle = start->rect().center();
    QTest::mouseClick(start, Qt::LeftButton, {}, middle);
    QCOMPARE(QApplication::focusWidget(), start);
    // Typed from a middle click, "01112026" still yields 1 November 2026, so typing began at the
    // first position.
    typeInto(start, QStringLiteral("01112026"));
    QTest::keyClick(start, Qt::Key_Tab);
    QVERIFY(warnings().isEmpty());
    QCOMPARE(start->date(), QDate(2026, 11, 1));

    // Click first, focus afterwards: the press and release reach the box
    // while it does not have the focus, then the window hands it over.
    QCOMPARE(QApplication::focusWidget(), end);
    // Leaving the empty end box passes, so the click below reaches an unfocused box.
    QTest::keyClick(end, Qt::Key_Tab); // leaves the empty box
    const QPoint rightEdge(end->width() - 4, end->height() / 2);
    // Press and release are built by hand at 4 pixels from the right edge, so QTest gives the box
    // no focus on the way.
    QMouseEvent press(QEvent::MouseButtonPress, rightEdge, end->mapToGlobal(rightEdge),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, rightEdge, end->mapToGlobal(rightEdge),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // QWidget::event is protected, and QObject::event is public, hence the cast; the events reach
    // the box directly, without focus handling.
    static_cast<QObject *>(end)->event(&press);
    static_cast<QObject *>(end)->event(&release);
    // Focus arrives only after the click, with the reason a window activation gives.
    end->setFocus(Qt::ActiveWindowFocusReason);
    typeInto(end, QStringLiteral("30112026"));
    QTest::keyClick(end, Qt::Key_Tab);
    QVERIFY(warnings().isEmpty());
    QCOMPARE(end->date(), QDate(2026, 11, 30));

    // A filled box: the caret goes where the click was.
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 4, middle.y()));
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 4, middle.y()));
    QCOMPARE(start->cursorPosition(), start->text().size());
}

void TestNetBillingForm::assessmentAndDriver()
{
    // The assessment label shows its start and end dates joined by "à".
    const QString period = QStringLiteral("01/03/2026 à 31/03/2026");
    // Ticking bonus mode enables the assessment box that the rest of this test fills.
    check("ckbImprimirBonus")->click();
    QVERIFY(w("EdtApuracao")->isEnabled());

    // With the period empty the assessment check finds nothing.
    enterCode(QStringLiteral("EdtApuracao"), QStringLiteral("1"));
    QCOMPARE(warnings(), QStringList{QStringLiteral(
                             "Apuração inválida ou não localizada no Perído Informado.")});
    QCOMPARE(label(QStringLiteral("lblApuracao"))->text(), QStringLiteral("<Todas>"));
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("EdtApuracao")));

    // With March and company 9 it is found, and it clears the driver.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Driver 1 is accepted before any assessment, so the next step can show that choosing an
    // assessment clears it.
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("1"));
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(),
             QStringLiteral("ANTONIO CARLOS PEREIRA"));
    m_session->messages().clear();
    enterCode(QStringLiteral("EdtApuracao"), QStringLiteral("1"));
    QVERIFY(m_session->messages().entries().isEmpty());
    QCOMPARE(label(QStringLiteral("lblApuracao"))->text(), period);
    QCOMPARE(box(QStringLiteral("edtMotorista"))->value(), 0.0);
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(), QStringLiteral("<Todos>"));

    // Driver 7 has no result in assessment 1: refused with the assessment wording.
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("7"));
    QCOMPARE(warnings(),
             QStringList{QStringLiteral("Motorista inválido ou não foi feito a Apuração de "
                                        "Gratificação para o Perído Informado.")});
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(), QStringLiteral("<Todos>"));
    QCOMPARE(box(QStringLiteral("edtMotorista"))->text(), QStringLiteral("7"));
    m_session->messages().clear();
    // Driver 5 has a result in assessment 1 and is accepted silently.
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("5"));
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(), QStringLiteral("EDSON LUIZ MARTINS"));
    QVERIFY(m_session->messages().entries().isEmpty());

    // Each case sets a period and a company, then enters an assessment; found means no message.
    // The comments tell why each one passes or fails against the period.
    const struct
    {
        const char *code;
        QDate from, to;
        int company;
        bool found;
    } cases[] = {
        {"3", {2026, 3, 1}, {2026, 3, 31}, 9, true},  // one driver only
        {"2", {2026, 3, 1}, {2026, 3, 31}, 9, false}, // starts in February
        {"2", {2026, 2, 15}, {2026, 3, 31}, 9, true}, // inside this period
        {"4", {2026, 3, 1}, {2026, 3, 31}, 9, false}, // no driver result
        {"1", {2026, 3, 1}, {2026, 3, 30}, 9, false}, // ends after the period
        {"1", {2026, 3, 1}, {2026, 3, 31}, 0, true},  // 0: the companies the user may see
    };
    for (const auto &c : cases) {
        m_session->messages().clear();
        setPeriod(c.from, c.to);
        companies()->setKeyValue(c.company);
        enterCode(QStringLiteral("EdtApuracao"), QLatin1String(c.code));
        // No message exactly when the case expects a find; the assessment code labels a failure.
        QVERIFY2(m_session->messages().entries().isEmpty() == c.found, c.code);
    }
    // The last case found assessment 1 under company 0, so the label shows March again.
    QCOMPARE(label(QStringLiteral("lblApuracao"))->text(), period);
}

void TestNetBillingForm::bonusMode()
{
    // Fills every code row and picks the second date choice, so ticking bonus mode has values to
    // clear and choices to force.
    companies()->setKeyValue(9);
    enterCode(QStringLiteral("edtCliente"), QStringLiteral("1011"));
    enterCode(QStringLiteral("edtViagem"), QStringLiteral("1"));
    enterCode(QStringLiteral("edtCTe"), QStringLiteral("1"));
    enterCode(QStringLiteral("edtVeiculo"), QStringLiteral("1"));
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("3"));
    group("rdgFiltroData")->button(1)->click();
    QVERIFY(m_session->messages().entries().isEmpty());

    const QStringList fourBoxes{"edtCliente", "edtViagem", "edtCTe", "edtVeiculo"};
    const QStringList fourButtons{"btnCliente", "btnViagem", "btnCTe", "btnVeiculo"};
    const QStringList fourLabels{"lblCliente", "txtViagem", "txtCTe", "txtVeiculo"};

    // Ticking bonus mode forces the date choice to index 3 and the CT-e choice to index 1 and
    // disables both groups.
    check("ckbImprimirBonus")->click();
    QCOMPARE(group("rdgFiltroData")->itemIndex(), 3);
    QCOMPARE(group("rdgFiltroCTE")->itemIndex(), 1);
    QVERIFY(!group("rdgFiltroData")->isEnabled() && !group("rdgFiltroCTE")->isEnabled());
    QVERIFY(w("EdtApuracao")->isEnabled() && w("BtnApuracao")->isEnabled());
    // Customer, trip, CT-e and vehicle are cleared to 0, disabled with their buttons, and their
    // labels reset.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(box(fourBoxes[i])->value(), 0.0);
        QVERIFY(!w(qPrintable(fourBoxes[i]))->isEnabled());
        QVERIFY(!w(qPrintable(fourButtons[i]))->isEnabled());
        QCOMPARE(label(fourLabels[i])->text(), QStringLiteral("<Todos>"));
    }
    // The driver is left alone.
    QCOMPARE(box(QStringLiteral("edtMotorista"))->value(), 3.0);
    QVERIFY(w("edtMotorista")->isEnabled());
    // The forced choices read as TripReturn and TripDates in filters(), and the driver's name
    // comes from the label set earlier.
    const NetBillingFilters bonus = m_form->filters();
    QVERIFY(bonus.printBonus);
    QCOMPARE(bonus.dateField, int(NetBillingFilters::TripReturn));
    QCOMPARE(bonus.documentBase, int(NetBillingFilters::TripDates));
    QCOMPARE(bonus.driver.code, qint64(3));
    QCOMPARE(bonus.driver.name, QStringLiteral("CLAUDIO ROBERTO LIMA"));

    // A disabled lookup does nothing.
    korva::test::ShowCounter shows;
    m_search->installEventFilter(&shows);
    // A disabled QAbstractButton ignores click(), so the shared dialog is never shown.
    child<QToolButton>(m_form.get(), QStringLiteral("btnCliente"))->click();
    QCOMPARE(shows.shows, 0);

    // Unticking: usable again, still 0, the groups stay where they are.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    enterCode(QStringLiteral("EdtApuracao"), QStringLiteral("1"));
    QCOMPARE(label(QStringLiteral("lblApuracao"))->text(),
             QStringLiteral("01/03/2026 à 31/03/2026"));
    // Unticking clears the assessment and disables its row again; the groups are enabled but keep
    // indexes 3 and 1, and the four boxes are enabled but stay at 0.
    check("ckbImprimirBonus")->click();
    QCOMPARE(box(QStringLiteral("EdtApuracao"))->value(), 0.0);
    QCOMPARE(label(QStringLiteral("lblApuracao"))->text(), QStringLiteral("<Todas>"));
    QVERIFY(!w("EdtApuracao")->isEnabled() && !w("BtnApuracao")->isEnabled());
    QCOMPARE(group("rdgFiltroData")->itemIndex(), 3);
    QCOMPARE(group("rdgFiltroCTE")->itemIndex(), 1);
    QVERIFY(group("rdgFiltroData")->isEnabled() && group("rdgFiltroCTE")->isEnabled());
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(box(fourBoxes[i])->value(), 0.0);
        QVERIFY(w(qPrintable(fourBoxes[i]))->isEnabled());
        QVERIFY(w(qPrintable(fourButtons[i]))->isEnabled());
    }
    QVERIFY(m_session->messages().entries().isEmpty());
}

void TestNetBillingForm::layoutMode()
{
    QCheckBox *perPage = check("ckbImprimirMotoristaPagina");
    RadioGroup *mode = group("rdgTipoRelatorio");
    // Ticked first, so switching to the second layout must untick it.
    perPage->click();
    QVERIFY(perPage->isChecked());
    // The second layout, Synthetic, unticks the per-page box and disables it.
    mode->button(1)->click();
    QVERIFY(!perPage->isChecked() && !perPage->isEnabled());
    QCOMPARE(m_form->filters().layout, int(NetBillingFilters::Synthetic));
    // Back to the first layout the box is enabled again but stays unticked until clicked.
    mode->button(0)->click();
    QVERIFY(!perPage->isChecked() && perPage->isEnabled());
    perPage->click();
    QVERIFY(m_form->filters().driverPerPage);
}

// ------------------------------------------------------------------ searches

void TestNetBillingForm::tripSearch()
{
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnViagem"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   // The dialog's query text must carry this marker comment.
                   QVERIFY(d->query().sqlText().contains(QLatin1String("/*PRG #9143*/")));
                   const QVariantList codes = columnOf(d, 0);
                   // Fixture trips 1-13 except the cancelled 5 (11 is not a trip),
                   // newest id first after the fleet's trips.
                   QVERIFY(!codes.contains(QVariant(5)) && !codes.contains(QVariant(qlonglong(5))));
                   // Only ids below 100 are fixtures; their order shows newest first.
                   QList<qlonglong> fixtures;
                   for (const QVariant &v : codes)
                       if (v.toLongLong() < 100)
                           fixtures << v.toLongLong();
                   QCOMPARE(fixtures, (QList<qlonglong>{13, 12, 10, 9, 8, 7, 6, 4, 3, 2, 1}));
                   // Ids above 10000 come first in the list, before the fixtures.
                   QCOMPARE(codes.first().toLongLong() > 10000, true);
                   // Trip 1 is the smallest fixture id and so the last row.
                   const int row1 = int(codes.size()) - 1;
                   QCOMPARE(d->rows().value(row1, 3).toString(),
                            QStringLiteral("KORVA DEMONSTRAÇÃO TRANSPORTES LTDA"));
                   QCOMPARE(d->rows().value(row1, 4).toString(), QStringLiteral("QRS-4521"));
                   // Drivers 1 and 2 in that order: the first is listed.
                   QCOMPARE(d->rows().value(row1, 5).toString(),
                            QStringLiteral("ANTONIO CARLOS PEREIRA"));
                   QCOMPARE(d->rows().value(row1, 6).toString(), QStringLiteral("ATIVO"));
                   QVERIFY(d->rows().value(row1, 7).toString().isEmpty());
                   // CT-es 1-8, 19, 21 and 22 belong to trip 1.
                   QCOMPARE(d->rows().value(row1, 8).toInt(), 11);
                   // The 11 fixtures fill the last 11 rows, so trip 13, the first of them, is at
                   // size - 11.
                   const int row13 = int(codes.size()) - 11;
                   QCOMPARE(d->rows().value(row13, 0).toLongLong(), 13);
                   QCOMPARE(d->rows().value(row13, 7).toString(),
                            QStringLiteral("TRANSPORTES AUTÔNOMOS UNIDOS LTDA"));
                   // Trip 9 is the fourth fixture, 13, 12, 10, 9, so its row is size - 11 + 3 =
                   // size - 8.
                   const int row9 = int(codes.size()) - 8; // driver 4, inactive
                   QCOMPARE(d->rows().value(row9, 0).toLongLong(), 9);
                   QCOMPARE(d->rows().value(row9, 6).toString(), QStringLiteral("INATIVO"));
                   // Choosing trip 2 closes the dialog and puts it in the box with its dates in
                   // the label.
                   choose(d, 0, 2);
               });
    QCOMPARE(box(QStringLiteral("edtViagem"))->text(), QStringLiteral("2"));
    QCOMPARE(label(QStringLiteral("txtViagem"))->text(),
             QStringLiteral("Emissão: 10/03/2026 - Entrega: 13/03/2026"));
}

void TestNetBillingForm::otherSearches()
{
    // The CT-e and assessment searches are limited to the period, so March is set first.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));

    // CT-es of March: company 9's 25 of the period (23 is of February, 25 of
    // April); company 0 adds CT-e 901 and the fleet's of March.
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnCTe"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   // Column 2 holds the CT-e ids, listed from the highest down.
                   const QVariantList ids = columnOf(d, 2);
                   QCOMPARE(ids.size(), 25);
                   QCOMPARE(ids.first().toLongLong(), 27);
                   QCOMPARE(ids.last().toLongLong(), 1);
                   QVERIFY(!ids.contains(QVariant(23)) && !ids.contains(QVariant(qlonglong(23))));
                   // With ids descending to 3, 2, 1, the third row from the end is CT-e 3.
                   QCOMPARE(d->rows().value(int(ids.size()) - 3, 4).toString(),
                            QStringLiteral("INDÚSTRIA DE RAÇÕES PAMPA LTDA")); // CT-e 3
                   choose(d, 2, 3);
               });
    QCOMPARE(box(QStringLiteral("edtCTe"))->text(), QStringLiteral("3"));
    QCOMPARE(label(QStringLiteral("txtCTe"))->text(),
             QStringLiteral("Série: 1 -  Chave: 3 -  Tomador: INDÚSTRIA DE RAÇÕES PAMPA LTDA"));
    // With company 0 the CT-e search widens to more than company 9's 25 rows and includes CT-e
    // 901.
    companies()->setKeyValue(0);
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnCTe"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   const QVariantList ids = columnOf(d, 2);
                   QVERIFY(ids.size() > 26);
                   QVERIFY(ids.contains(QVariant(901)) || ids.contains(QVariant(qlonglong(901))));
               });

    // Assessments of company 9 inside March with driver results: 1 and 3.
    companies()->setKeyValue(9);
    // Bonus mode enables the assessment button.
    check("ckbImprimirBonus")->click();
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("BtnApuracao"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   QList<qlonglong> ids;
                   for (const QVariant &v : columnOf(d, 0))
                       ids << v.toLongLong();
                   // Sorted, because only the set of ids is asserted, not the dialog's order.
                   std::sort(ids.begin(), ids.end());
                   QCOMPARE(ids, (QList<qlonglong>{1, 3}));
                   for (int r = 0; r < 2; ++r) {
                       QCOMPARE(d->rows().value(r, 1).toString(), QStringLiteral("01/03/2026"));
                       QCOMPARE(d->rows().value(r, 2).toString(), QStringLiteral("31/03/2026"));
                       QCOMPARE(d->rows().value(r, 4).toString(),
                                d->rows().value(r, 0).toInt() == 3
                                    ? QStringLiteral("CLAUDIO ROBERTO LIMA")
                                    : QStringLiteral("<Todos>"));
                   }
                   choose(d, 0, 1);
               });
    QCOMPARE(label(QStringLiteral("lblApuracao"))->text(),
             QStringLiteral("01/03/2026 à 31/03/2026"));

    // Drivers with a result in assessment 1, by name.
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnMotorista"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   QList<qlonglong> codes;
                   for (const QVariant &v : columnOf(d, 0))
                       codes << v.toLongLong();
                   // Drivers 1, 3, 5 and 6 have a result in assessment 1; their names put them in
                   // this order.
                   QCOMPARE(codes, (QList<qlonglong>{1, 3, 5, 6}));
                   choose(d, 0, 6);
               });
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(), QStringLiteral("FABIO AUGUSTO ROCHA"));
    // Leaving bonus mode enables the vehicle lookup again.
    check("ckbImprimirBonus")->click();

    // A plate typed as the report prints it finds its vehicle: one row,
    // taken at once.
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnVeiculo"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   // Searches the plate column with the equals operator; a single match is taken
                   // at once and closes the dialog.
                   child<QComboBox>(d, QStringLiteral("ComboBox1"))
                       ->setCurrentText(QStringLiteral("Placa"));
                   auto *operators = child<QComboBox>(d, QStringLiteral("ComboBox2"));
                   operators->setCurrentIndex(operators->findData(QStringLiteral("=")));
                   auto *text = child<QLineEdit>(d, QStringLiteral("Word_Search"));
                   text->setText(QStringLiteral("QRS-4521"));
                   QTest::keyClick(text, Qt::Key_Enter);
                   // Still open means nothing matched; cancelling lets the vehicle comparison
                   // below report it.
                   if (d->isVisible())
                       cancel(d); // not found: the check below fails
               });
    QCOMPARE(box(QStringLiteral("edtVeiculo"))->text(), QStringLiteral("1"));

    // Vehicles: each once, descriptions cut, plates as the report prints them.
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnVeiculo"))->click(); },
               [&](TF_PesquisaGlobal5 *d) {
                   const QVariantList codes = columnOf(d, 0);
                   // Vehicles 1 and 2 come first, with plate and cut description as printed.
                   QCOMPARE(codes.at(0).toInt(), 1);
                   QCOMPARE(codes.at(1).toInt(), 2);
                   QCOMPARE(d->rows().value(0, 2).toString(), QStringLiteral("QRS-4521"));
                   QCOMPARE(d->rows().value(1, 1).toString(),
                            QStringLiteral("RANDON SR GRANELEIRO 3 EIXOS -"));
                   // Vehicle 5's description fits in the label uncut.
                   choose(d, 0, 5);
               });
    QCOMPARE(label(QStringLiteral("txtVeiculo"))->text(),
             QStringLiteral("MERCEDES-BENZ ATEGO 2430 TRUCK"));

    // Customers by name; the chosen code lands in the box.
    withSearch([&] { child<QToolButton>(m_form.get(), QStringLiteral("btnCliente"))->click(); },
               [&](TF_PesquisaGlobal5 *d) { choose(d, 0, 1016); });
    QCOMPARE(label(QStringLiteral("lblCliente"))->text(), QStringLiteral("JOÃO BATISTA FERREIRA"));
    // No look-up through the dialog may have raised a message.
    QVERIFY(m_session->messages().entries().isEmpty());
}

void TestNetBillingForm::cancelledSearches()
{
    // March is set, and trip 2 and CT-e 6 are accepted, so the cancelled searches have values to
    // keep.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    enterCode(QStringLiteral("edtViagem"), QStringLiteral("2"));
    enterCode(QStringLiteral("edtCTe"), QStringLiteral("6"));
    const QString trip = label(QStringLiteral("txtViagem"))->text();
    const QString cte = label(QStringLiteral("txtCTe"))->text();

    // F3 in the trip and CT-e boxes, cancelled: box and label unchanged, no check.
    for (const char *name : {"edtViagem", "edtCTe"}) {
        TNumEdit *b = box(QLatin1String(name));
        b->setFocus(Qt::TabFocusReason);
        withSearch([&] { QTest::keyClick(b, Qt::Key_F3, Qt::ShiftModifier); }, cancel);
    }
    QCOMPARE(box(QStringLiteral("edtViagem"))->text(), QStringLiteral("2"));
    QCOMPARE(box(QStringLiteral("edtCTe"))->text(), QStringLiteral("6"));
    QCOMPARE(label(QStringLiteral("txtViagem"))->text(), trip);
    QCOMPARE(label(QStringLiteral("txtCTe"))->text(), cte);

    // A rejected trip, then a cancelled search: no second message.
    enterCode(QStringLiteral("edtViagem"), QStringLiteral("5"));
    QCOMPARE(warnings().size(), 1);
    withSearch([&] { QTest::keyClick(box(QStringLiteral("edtViagem")), Qt::Key_F3); }, cancel);
    QCOMPARE(warnings().size(), 1);
    // Empties the trip box before the customer steps.
    enterCode(QStringLiteral("edtViagem"), QString());

    // A rejected customer: a cancelled search checks it again.
    m_session->messages().clear();
    // Unlike the trip, the refused customer is checked again when its search is cancelled, giving
    // the same warning twice and the focus back in the box.
    enterCode(QStringLiteral("edtCliente"), QStringLiteral("999"));
    QCOMPARE(warnings().size(), 1);
    withSearch([&] { QTest::keyClick(box(QStringLiteral("edtCliente")), Qt::Key_F3); }, cancel);
    QCOMPARE(warnings(), QStringList(2, QStringLiteral("Cliente inválido ou não cadastrado.")));
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("edtCliente")));
}

void TestNetBillingForm::databaseErrorReachesErrorHandling()
{
    // A statement the database refuses ends in the module's exception hook,
    // where the error dialog sits; the form stays usable.
    ModuleApplication app;
    QStringList caught;
    app.setOnException([&](const std::exception &e) {
        // Only database errors are collected; any other exception reaching the hook is ignored
        // here.
        if (const auto *db = dynamic_cast<const DatabaseError *>(&e))
            caught << db->message();
    });
    // A name shown before must not stay beside a code the look-up failed on.
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("7"));
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(),
             QStringLiteral("GILMAR DONIZETE ALVES"));
    // Renaming the employee table makes the next driver look-up fail in the database.
    m_current->exec(QStringLiteral("ALTER TABLE KORVA_RH.FUNCIONARIO RENAME TO FUNCIONARIO_X"));
    {
        // The scope guard renames the table back when the block ends, even if enterCode throws, so
        // later tests and rows see the schema intact.
        const auto restore = qScopeGuard([this] {
            m_current->exec(
                QStringLiteral("ALTER TABLE KORVA_RH.FUNCIONARIO_X RENAME TO FUNCIONARIO"));
        });
        enterCode(QStringLiteral("edtMotorista"), QStringLiteral("1"));
    }
    // One database error reached the hook, and its message names the table, in any case.
    QCOMPARE(caught.size(), 1);
    QVERIFY(caught.first().contains(QLatin1String("funcionario"), Qt::CaseInsensitive));
    // The name of driver 7 did not stay, and nothing went through the message service.
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(), QStringLiteral("<Todos>"));
    QVERIFY(m_session->messages().entries().isEmpty());
    // With the table back, the same look-up succeeds, so the form stayed usable.
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("1"));
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(),
             QStringLiteral("ANTONIO CARLOS PEREIRA"));
}

// ------------------------------------------------------------------ pictures

void TestNetBillingForm::pictures()
{
    // Pictures are taken on the SQLite row only; the other engine skips.
    QFETCH_GLOBAL(korva::db::Engine, engine);
    if (engine != korva::db::Engine::SQLite)
        QSKIP("pictures once");
    // Some rows are filled so that the pictures show names next to codes.
    setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    enterCode(QStringLiteral("edtMotorista"), QStringLiteral("1"));
    enterCode(QStringLiteral("edtViagem"), QStringLiteral("1"));
    enterCode(QStringLiteral("edtVeiculo"), QStringLiteral("4"));
    // Name labels have a fixed width and cut what does not fit; the rest must fit.
    const QStringList nameLabels{"lblCliente",  "txtViagem",    "txtCTe",
                                 "lblApuracao", "lblMotorista", "txtVeiculo"};
    LanguageDispatcher languages;
    // Languages 1, 2 and 3 in turn, each saved to its own file.
    for (const auto &[language, file] :
         {std::pair{1, "net_billing_pt.png"}, std::pair{2, "net_billing_es.png"},
          std::pair{3, "net_billing_en.png"}}) {
        languages.setActiveLanguage(language);
        // Lets the language change reach the widgets before they are measured and grabbed.
        QCoreApplication::processEvents();
        // Nothing clipped: every caption, radio item and check box fits.
        for (QWidget *control : m_form->findChildren<QWidget *>()) {
            // Hidden widgets are skipped; only visible check boxes, radio buttons and captions
            // placed directly on the form's body are checked.
            if (!control->isVisible())
                continue;
            const bool text =
                qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control) ||
                (qobject_cast<QLabel *>(control) && control->parentWidget() == m_form->body() &&
                 !nameLabels.contains(control->objectName()));
            // A size hint wider than the widget means its text is cut; the object name tells which
            // widget.
            if (text)
                QVERIFY2(control->sizeHint().width() <= control->width(),
                         qPrintable(control->objectName()));
        }
        // Saves the grabbed window next to the test executable.
        QVERIFY(m_form->grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                    QLatin1String(file)));
    }
    // Language 3 was last, so title, captions and the "<All>" label are in English; the driver's
    // name is data and stays as it is.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Net Billing Report for Commission"));
    QCOMPARE(label(QStringLiteral("Label1"))->text(), QStringLiteral("Company"));
    QCOMPARE(label(QStringLiteral("lblCliente"))->text(), QStringLiteral("<All>"));
    QCOMPARE(label(QStringLiteral("lblMotorista"))->text(),
             QStringLiteral("ANTONIO CARLOS PEREIRA"));
    QCOMPARE(group("rdgFiltroData")->button(2)->text(), QStringLiteral("Service"));
    // Sets language 1 again before leaving.
    languages.setActiveLanguage(1);
}

// Creates the application, runs every slot for every engine row, and exits with the result; the
// moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestNetBillingForm)
#include "test_net_billing_form.moc"
