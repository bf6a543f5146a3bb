// "All companies" (code 0) is every company the connected user may see, on
// both engines: the four report statements, the look-ups and exit checks that
// take a company, and the windows, whose blank company selection asks for a
// company instead of reading as 0.
//
// Fixture: the documented fixtures of company 9 (docs/demo-data.md, no
// generated fleet) with CT-e 14 (driver 4, trip 9, March) and assessment 3
// (driver 3, March) moved to company 4, which the demo user KORVA is not
// granted (it sees 1, 2, 3 and 9).

#include "core/DatabaseComponent.h"
#include "core/Query.h"
#include "framework/TNumEdit.h"
#include "reports/bonus/BonusLookups.h"
#include "reports/bonus/BonusParameters.h"
#include "reports/bonus/BonusStatements.h"
#include "reports/bonus/U_RFaturamentoBrutoGratificacaoMotorista.h"
#include "reports/netbilling/NetBillingLookups.h"
#include "reports/netbilling/NetBillingParameters.h"
#include "reports/netbilling/NetBillingStatements.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "reports/shared/AssessmentDriverLookups.h"
#include "reports/shared/CompanyList.h"
#include "reports/shared/DateBox.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "tests/support/ShowCounter.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <memory>

using namespace korva;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

const QDate marchStart(2026, 3, 1);
const QDate marchEnd(2026, 3, 31);

// The first column of every row, sorted; `column` names another one.
QList<qint64> column(Query &q, const QString &column = {})
{
    q.open();
    const Field f = column.isEmpty() ? q.field(0) : q.fieldByName(column);
    QList<qint64> out;
    for (; !q.eof(); q.next())
        out << f.asInteger();
    std::sort(out.begin(), out.end());
    return out;
}

QList<qint64> netBilling(const QString &statement, qint64 company, const QString &column_)
{
    Query q;
    q.setSql(statement);
    NetBillingParameters p;
    p.company = company;
    p.start = marchStart;
    p.end = marchEnd;
    bindNetBillingParameters(q, p);
    return column(q, column_);
}

QList<qint64> bonusColumn(const QString &statement, qint64 company, const QString &column_)
{
    Query q;
    q.setSql(statement);
    BonusParameters p;
    p.company = company;
    p.start = marchStart;
    p.end = marchEnd;
    bindBonusParameters(q, p);
    return column(q, column_);
}

// A column of a search statement's rows, by its title.
QList<qint64> search(const QString &statement, const QString &title = QStringLiteral("Código"))
{
    Query q;
    q.setSql(statement);
    return column(q, title);
}

} // namespace

class TestCompanyPermission : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reportStatements_data();
    void reportStatements();
    void lookups();
    void userWithoutGrantGetsNoData();
    void blankSelectionAsksForACompany();
    void bonusFormBlankSelection();

private:
    TestDatabase &database();

    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
    std::unique_ptr<DatabaseComponent> m_component;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<TF_PesquisaGlobal5> m_search;
    QTemporaryDir m_dir;
};

TestDatabase &TestCompanyPermission::database()
{
    QFETCH_GLOBAL(Engine, engine);
    return *m_databases.at(engine);
}

void TestCompanyPermission::initTestCase()
{
    m_component = std::make_unique<DatabaseComponent>(QStringLiteral("Data_Base"));
    m_messages = std::make_unique<MessageRecorder>();
    m_search = std::make_unique<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5 = m_search.get();
}

void TestCompanyPermission::cleanupTestCase()
{
    F_PesquisaGlobal5 = nullptr;
    m_search.reset();
    m_component.reset();
    m_databases.clear();
}

void TestCompanyPermission::init()
{
    QFETCH_GLOBAL(Engine, engine);
    KORVA_REQUIRE_ENGINE(engine);
    auto &db = m_databases[engine];
    if (!db) {
        db = std::make_unique<TestDatabase>(engine);
        db->loadDemo(0);
        db->exec(QStringLiteral("UPDATE korva_fis.CTE SET CODIGO_EMPRESA = 4 WHERE ID_CTE = 14"));
        db->exec(QStringLiteral("UPDATE korva_fis.APURACAO_GRATIFICACAO SET CODIGO_EMPRESA = 4"
                                " WHERE ID_APURACAO_GRATIFICACAO = 3"));
    }
    // Every test starts with the demo grants and company 9 as the session's.
    db->exec(QStringLiteral("DELETE FROM korva.USUARIO_EMPRESA"));
    db->grantCompanies({1, 2, 3, 9});
    m_component->releaseHandle();
    m_component->adoptHandle(db->connection());
    Query setCompany;
    setCompany.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(9); END;"));
    setCompany.execSql();
    m_messages->clear();
}

void TestCompanyPermission::cleanup()
{
    m_component->releaseHandle();
}

void TestCompanyPermission::reportStatements_data()
{
    QTest::addColumn<QList<int>>("grants");
    QTest::addColumn<qint64>("company");
    QTest::addColumn<QList<qint64>>("ctes");      // net billing analytic, ID_CTE
    QTest::addColumn<QList<qint64>>("drivers");   // net billing synthetic, one line each
    QTest::addColumn<QList<qint64>>("bonusRows"); // bonus analytic, ID_APURACAO_GRATIFICACAO
    QTest::addColumn<int>("bonusLines");          // bonus synthetic

    const QList<int> demo{1, 2, 3, 9};
    // March's 17 documented rows less CT-e 14; assessment 1's eight CT-es
    // (ANTONIO 1, 3, 6; CLAUDIO 15, 16; EDSON 10; FABIO 17, 18) in five
    // lines, without assessment 3.
    const QList<qint64> withoutCte14{1, 2, 3, 6, 8, 9, 10, 15, 16, 17, 18, 19, 19, 24, 26, 27};
    QList<qint64> all = withoutCte14;
    all << 14;
    std::sort(all.begin(), all.end());
    const QList<qint64> assessment1(8, 1);
    QTest::newRow("0, demo grants")
        << demo << qint64(0) << withoutCte14 << QList<qint64>{1, 2, 3, 5, 6} << assessment1 << 5;
    QTest::newRow("9, demo grants")
        << demo << qint64(9) << withoutCte14 << QList<qint64>{1, 2, 3, 5, 6} << assessment1 << 5;
    // A company the user may not see gives nothing, even when asked for.
    QTest::newRow("4, demo grants")
        << demo << qint64(4) << QList<qint64>{} << QList<qint64>{} << QList<qint64>{} << 0;
    // Granted company 4 as well: its CT-e and assessment come back.
    QTest::newRow("0, also 4") << (demo + QList<int>{4}) << qint64(0) << all
                               << QList<qint64>{1, 2, 3, 4, 5, 6}
                               << (assessment1 + QList<qint64>{3, 3}) << 6;
    QTest::newRow("4, also 4") << (demo + QList<int>{4}) << qint64(4) << QList<qint64>{14}
                               << QList<qint64>{4} << QList<qint64>{3, 3} << 1;
    // No grant at all: no row, never every company.
    QTest::newRow("0, no grant") << QList<int>{} << qint64(0) << QList<qint64>{} << QList<qint64>{}
                                 << QList<qint64>{} << 0;
}

void TestCompanyPermission::reportStatements()
{
    QFETCH(QList<int>, grants);
    QFETCH(qint64, company);
    database().exec(QStringLiteral("DELETE FROM korva.USUARIO_EMPRESA"));
    database().grantCompanies(grants);

    const QString id = QStringLiteral("ID_CTE");
    QTEST(netBilling(netbilling::analyticStatement(), company, id), "ctes");
    QTEST(netBilling(netbilling::syntheticStatement(), company, QStringLiteral("CODIGO_MOTORISTA")),
          "drivers");
    const QString assessment = QStringLiteral("ID_APURACAO_GRATIFICACAO");
    QTEST(bonusColumn(korva::bonus::analyticStatement(), company, assessment), "bonusRows");
    QTEST(int(bonusColumn(korva::bonus::syntheticStatement(), company, assessment).size()),
          "bonusLines");
}

void TestCompanyPermission::lookups()
{
    // The CT-es issued in March: fixtures 1-22, 24, 26, 27 and CT-e 901 of
    // company 2, less CT-e 14 of company 4.
    QList<qint64> issued;
    for (qint64 id = 1; id <= 22; ++id)
        if (id != 14)
            issued << id;
    issued << 24 << 26 << 27 << 901;
    const QString chave = QStringLiteral("Chave");
    QCOMPARE(search(netbilling::cteSearch(marchStart, marchEnd, 0), chave), issued);
    QCOMPARE(search(netbilling::cteSearch(marchStart, marchEnd, 4), chave), QList<qint64>{});
    QVERIFY(!netbilling::cteLabel(14, 0));
    QVERIFY(!netbilling::cteLabel(14, 4));
    QCOMPARE(netbilling::cteLabel(901, 0).value_or(QString()),
             QStringLiteral("Série: 2 -  Chave: 901 -  Tomador: INDÚSTRIA DE RAÇÕES PAMPA LTDA"));

    // Assessments of March with driver results: 1 (company 9) and 3 (company 4).
    const QString id = QStringLiteral("ID");
    QCOMPARE(search(lookups::assessmentSearch(marchStart, marchEnd, 0), id), QList<qint64>{1});
    QCOMPARE(lookups::assessmentPeriod(1, marchStart, marchEnd, 0).value_or(QString()),
             QStringLiteral("01/03/2026 à 31/03/2026"));
    QVERIFY(!lookups::assessmentPeriod(3, marchStart, marchEnd, 0));
    QVERIFY(!lookups::assessmentPeriod(3, marchStart, marchEnd, 4));
    // The bonus form's driver look-up: assessment 1's drivers; none of 3's.
    QCOMPARE(search(korva::bonus::driverSearch(marchStart, marchEnd, 0, 0)),
             (QList<qint64>{1, 3, 5, 6}));
    QCOMPARE(search(korva::bonus::driverSearch(marchStart, marchEnd, 0, 3)), QList<qint64>{});

    // Granted company 4, the same look-ups find its CT-e and assessment.
    database().grantCompanies({4});
    QCOMPARE(search(netbilling::cteSearch(marchStart, marchEnd, 4), chave), QList<qint64>{14});
    QVERIFY(netbilling::cteLabel(14, 0));
    QCOMPARE(search(lookups::assessmentSearch(marchStart, marchEnd, 0), id), (QList<qint64>{1, 3}));
    QCOMPARE(search(korva::bonus::driverSearch(marchStart, marchEnd, 0, 3)), QList<qint64>{3});
}

void TestCompanyPermission::userWithoutGrantGetsNoData()
{
    database().exec(QStringLiteral("DELETE FROM korva.USUARIO_EMPRESA"));
    TF_RFaturamentoLiquidoComissaoMotorista form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *list = form.findChild<CompanyList *>(QStringLiteral("cmbEmpresa"));
    QCOMPARE(list->count(), 1); // "( 00) < Todas >" only
    QVERIFY(form.enterCompany(0));
    form.enterPeriod(marchStart, marchEnd);
    PrintDestination pdf;
    pdf.pdfFile = m_dir.filePath(QStringLiteral("sem-permissao.pdf"));
    QFile::remove(pdf.pdfFile);
    form.setPrintDestination(pdf);
    form.B_Imprime()->click();
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("Não há dados para a Impressão do Relatório! ")});
    QVERIFY(!QFile::exists(pdf.pdfFile));
}

void TestCompanyPermission::blankSelectionAsksForACompany()
{
    // The session's company is one the user may not see: nothing is selected.
    Query setCompany;
    setCompany.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;"));
    setCompany.execSql();
    TF_RFaturamentoLiquidoComissaoMotorista form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *list = form.findChild<CompanyList *>(QStringLiteral("cmbEmpresa"));
    QCOMPARE(list->currentIndex(), -1);
    QVERIFY(form.filters().company.isNull());
    form.enterPeriod(marchStart, marchEnd);
    const QString message = QStringLiteral("ATENÇÃO: É necessário informar a empresa!");

    // Printing and previewing: the message, the focus on the list, nothing run.
    PrintDestination pdf;
    pdf.pdfFile = m_dir.filePath(QStringLiteral("sem-empresa.pdf"));
    QFile::remove(pdf.pdfFile);
    form.setPrintDestination(pdf);
    for (QToolButton *button : {form.B_Imprime(), form.B_Visualiza()}) {
        m_messages->clear();
        form.findChild<DateBox *>(QStringLiteral("edtDataFinal"))->setFocus();
        button->click();
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(m_messages->entries().first().kind, MessageService::Kind::Information);
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(!form.QryRelatorioFaturamento().isActive());
        QVERIFY(!QFile::exists(pdf.pdfFile));
    }

    // The CT-e look-up asks before any search dialog opens; the CT-e check
    // asks when there is a code to look up, and not for an empty box.
    korva::test::ShowCounter counter;
    m_search->installEventFilter(&counter);
    m_messages->clear();
    form.findChild<QToolButton *>(QStringLiteral("btnCTe"))->click();
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(counter.shows, 0);
    m_search->removeEventFilter(&counter);

    auto *cte = form.findChild<TNumEdit *>(QStringLiteral("edtCTe"));
    m_messages->clear();
    cte->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(cte, QStringLiteral("16"));
    QTest::keyClick(cte, Qt::Key_Tab);
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(QApplication::focusWidget(), list);
    m_messages->clear();
    cte->setFocus(Qt::TabFocusReason);
    cte->selectAll();
    QTest::keyClick(cte, Qt::Key_Backspace);
    QTest::keyClick(cte, Qt::Key_Tab);
    QVERIFY(m_messages->texts().isEmpty());

    // In the other two languages.
    LanguageDispatcher languages;
    const std::pair<int, const char *> translations[] = {
        {2, "ATENCIÓN: ¡Es necesario informar la empresa!"},
        {3, "ATTENTION: The company must be given!"}};
    for (const auto &[language, text] : translations) {
        languages.setActiveLanguage(language);
        m_messages->clear();
        form.B_Imprime()->click();
        QCOMPARE(m_messages->texts(), QStringList{QString::fromUtf8(text)});
    }
    languages.setActiveLanguage(1);

    // Choosing a company (here all the user may see) lets the report run.
    m_messages->clear();
    list->setKeyValue(0);
    form.B_Imprime()->click();
    QVERIFY(m_messages->texts().isEmpty());
    QVERIFY(QFile::exists(pdf.pdfFile));
}

void TestCompanyPermission::bonusFormBlankSelection()
{
    Query setCompany;
    setCompany.setSql(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;"));
    setCompany.execSql();
    TF_RFaturamentoBrutoGratificacaoMotorista form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *list = form.findChild<CompanyList *>(QStringLiteral("cmbEmpresa"));
    QCOMPARE(list->currentIndex(), -1);
    form.findChild<DateBox *>(QStringLiteral("edtDataInicial"))->setDate(marchStart);
    form.findChild<DateBox *>(QStringLiteral("edtDataFinal"))->setDate(marchEnd);
    const QStringList asked{QStringLiteral("ATENÇÃO: É necessário informar a empresa!")};

    form.B_Imprime()->click();
    QCOMPARE(m_messages->texts(), asked);
    QCOMPARE(QApplication::focusWidget(), list);
    m_messages->clear();
    form.findChild<QToolButton *>(QStringLiteral("btnMotorista"))->click();
    QCOMPARE(m_messages->texts(), asked);
}

QTEST_MAIN(TestCompanyPermission)
#include "test_company_permission.moc"
