// The module's boundary driven as the host drives it: start-up, DBSync with
// the hand-over rows, the clock-checked report opening, the company routines
// and LibExit, on SQLite and PostgreSQL.

#include "support/TestDatabase.h"

#include "core/ModuleFormats.h"
#include "core/Query.h"
#include "errors/U_Erro.h"
#include "module/ModuleLifecycle.h"
#include "module/U_Datamodule_Library.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "session/CompanyContext.h"
#include "session/MessageService.h"
#include "session/ModuleApplication.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace korva;
using korva::test::TestDatabase;

namespace {

using ReportWindow = TF_RFaturamentoLiquidoComissaoMotorista;

// Collects every top-level report window, visible or hidden, so tests can check whether any is
// left after closing or exiting.
QList<ReportWindow *> openReports()
{
    QList<ReportWindow *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *r = qobject_cast<ReportWindow *>(w))
            out << r;
    }
    return out;
}

// The server's clock has whole seconds: start a comparison early in a second
// so that two readings a few milliseconds apart see the same value.
void waitForFreshSecond()
{
    // Waits until the milliseconds fall between 50 and 350: at 12.400 s it sleeps in 5 ms steps
    // until 13.050 s, so readings taken a few milliseconds apart see the same whole second.
    while (QTime::currentTime().msec() < 50 || QTime::currentTime().msec() > 350)
        QThread::msleep(5);
}

} // namespace

// Drives the module through ModuleLifecycle the way the host does. init starts the module for each
// test and cleanup ends it with LibExit and unload; m_exited records when a test has already
// called LibExit itself.
class TestModuleBoundary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init();
    void cleanup();

    void startUpStateBeforeSync();
    void handOverBecomesTheParameterList();
    void secondSyncWithoutRowsEmptiesTheList();
    void languageParameter_data();
    void languageParameter();
    void clockCheckOnModalOpening_data();
    void clockCheckOnModalOpening();
    void nonModalOpeningsSkipTheClockAndStayOpen();
    void companyRoutines();
    void singleValueLookup();
    void companyLogo();
    void ownConnectionRunsAfterConnect_data();
    void ownConnectionRunsAfterConnect();
    void libExitFreesTheStartUpObjectsInOrder();

private:
    void writeHandOver(const QList<QPair<QString, QString>> &rows, int firstOrder = 1);
    // Hands over the test database's connection as the host's own, as the exported DBSync does.
    void sync() { ModuleLifecycle::DBSync(m_db->connection()); }
    // The component the data module singleton uses for its connection and parameter list.
    DatabaseComponent &database1() { return TDataModule_Library::instance()->Database1(); }

    std::unique_ptr<TestDatabase> m_db;
    // Set once a test has called LibExit itself, so cleanup does not call it a second time.
    bool m_exited = false;
};

void TestModuleBoundary::init()
{
    KORVA_OPEN_TEST_DATABASE(m_db);
    // Every test starts from a freshly started module, before any sync.
    ModuleLifecycle::startUp();
    m_exited = false;
}

void TestModuleBoundary::cleanup()
{
    // LibExit runs at most once per module; unload always follows.
    if (!m_exited)
        ModuleLifecycle::LibExit();
    ModuleLifecycle::unload();
    m_db.reset();
}

// Inserts rows into the hand-over table with consecutive positions: three rows from firstOrder 10
// get n_value 10, 11 and 12.
void TestModuleBoundary::writeHandOver(const QList<QPair<QString, QString>> &rows, int firstOrder)
{
    int order = firstOrder;
    Query insert(m_db->connection());
    insert.setSql(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) "
                                 "values (:name, :value, :position)"));
    // One prepared insert is reused, with its parameters rebound for each row.
    for (const auto &[name, value] : rows) {
        insert.setParam(QStringLiteral("name"), name);
        insert.setParam(QStringLiteral("value"), value);
        insert.setParam(QStringLiteral("position"), order++);
        insert.execSql();
    }
}

void TestModuleBoundary::startUpStateBeforeSync()
{
    // Start-up alone creates the three search forms, the error form and the data module, before
    // any DBSync.
    QVERIFY(F_PesquisaGlobal5 && F_PesquisaGlobal2 && F_PesquisaGlobal && F_Erro);
    QVERIFY(TDataModule_Library::instance());
    QVERIFY(!database1().connected());
    // Before the first sync the parameter list holds the start-up default company, the language is
    // 1 and no exception hook is installed.
    QVERIFY(database1().params().contains(QStringLiteral("DEFAULT COMPANY=1")));
    QCOMPARE(TDataModule_Library::instance()->siLangDispatcher_Main().activeLanguage(), 1);
    QVERIFY(!ModuleApplication::instance()->hasExceptionHook());
    QCOMPARE(moduleFormats().shortDateFormat, QStringLiteral("dd/MM/yyyy"));
}

// Rows get positions 10 to 14, and the update moves USER NAME to 1. Sync then takes USER NAME (1),
// LANGUAGE (10) and *BDE*X*BDE*Y (12, giving XY) in that order. OUTRA COISA and the lower-case
// *bde* row are not taken, and those two rows stay in the table.
void TestModuleBoundary::handOverBecomesTheParameterList()
{
    // Written out of order: n_value decides. "*BDE*" is removed wherever it
    // stands; rows of other names stay in the table.
    writeHandOver({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")},
                   {QStringLiteral("*BDE*USER NAME"), QStringLiteral("ANA")},
                   {QStringLiteral("*BDE*X*BDE*Y"), QStringLiteral("v")},
                   {QStringLiteral("OUTRA COISA"), QStringLiteral("z")},
                   {QStringLiteral("*bde*MINUSCULA"), QStringLiteral("q")}},
                  10);
    Query update(m_db->connection());
    update.setSql(QStringLiteral("update korva.korva_session set n_value = 1 where name = :name"));
    update.setParam(QStringLiteral("name"), QStringLiteral("*BDE*USER NAME"));
    update.execSql();

    sync();

    QCOMPARE(database1().params(),
             (QStringList{QStringLiteral("USER NAME=ANA"), QStringLiteral("LANGUAGE=3"),
                          QStringLiteral("XY=v")}));
    // The lookup ignores case: "user name" finds the USER NAME line.
    QCOMPARE(database1().paramValue(QStringLiteral("user name")), QStringLiteral("ANA"));
    QCOMPARE(TDataModule_Library::instance()->siLangDispatcher_Main().activeLanguage(), 3);
    QVERIFY(ModuleApplication::instance()->hasExceptionHook());
    QVERIFY(ModuleApplication::instance()->hasMainWindowHandle());
    // Only the two rows that were not taken remain in the table after the sync.
    QCOMPARE(m_db->handOverRowCount(), 2);
    // DBSync also leaves the component connected on the host's connection.
    QVERIFY(database1().connected());
}

void TestModuleBoundary::secondSyncWithoutRowsEmptiesTheList()
{
    writeHandOver({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2")}});
    sync();
    QCOMPARE(TDataModule_Library::instance()->siLangDispatcher_Main().activeLanguage(), 2);

    // A second sync with no rows empties the list and puts the language back to 1 rather than
    // keeping 2.
    sync();
    QVERIFY(database1().params().isEmpty());
    QCOMPARE(TDataModule_Library::instance()->siLangDispatcher_Main().activeLanguage(), 1);
    // The adopted handle still works.
    QCOMPARE(EmpresaAtual().toInt(), 0);
}

void TestModuleBoundary::languageParameter_data()
{
    // A null value means no LANGUAGE row is written; an empty string still writes a row, with an
    // empty value.
    QTest::addColumn<QString>("value"); // null: no row at all
    QTest::addColumn<int>("language");
    QTest::newRow("missing") << QString() << 1;
    QTest::newRow("empty") << QStringLiteral("") << 1;
    QTest::newRow("not a number") << QStringLiteral("ingles") << 1;
    // Anything that is not a whole number, such as "ingles" or "2,5", falls back to language 1,
    // while any whole number, even 9, is passed on as it stands.
    QTest::newRow("decimal") << QStringLiteral("2,5") << 1;
    QTest::newRow("english") << QStringLiteral("3") << 3;
    QTest::newRow("spanish") << QStringLiteral("2") << 2;
    QTest::newRow("outside the list is passed on") << QStringLiteral("9") << 9;
}

void TestModuleBoundary::languageParameter()
{
    QFETCH(QString, value);
    QFETCH(int, language);
    // The USER NAME row at position 1 gives the sync a row even in the "missing" case; LANGUAGE,
    // when present, follows at 2.
    writeHandOver({{QStringLiteral("*BDE*USER NAME"), QStringLiteral("ANA")}});
    if (!value.isNull())
        writeHandOver({{QStringLiteral("*BDE*LANGUAGE"), value}}, 2);
    sync();
    QCOMPARE(TDataModule_Library::instance()->siLangDispatcher_Main().activeLanguage(), language);
}

void TestModuleBoundary::clockCheckOnModalOpening_data()
{
    // The offset is the local clock minus the server clock, in seconds.
    QTest::addColumn<qint64>("offsetSeconds"); // local minus server
    QTest::addColumn<bool>("opens");
    QTest::newRow("same time") << qint64(0) << true;
    // The limit is inclusive: a difference of exactly 10800 seconds still opens, and 10801 does
    // not.
    QTest::newRow("exactly 3 hours ahead") << qint64(3 * 3600) << true;
    QTest::newRow("exactly 3 hours behind") << qint64(-3 * 3600) << true;
    QTest::newRow("3 hours and a second ahead") << qint64(3 * 3600 + 1) << false;
    QTest::newRow("3 hours and a second behind") << qint64(-3 * 3600 - 1) << false;
    QTest::newRow("a day behind") << qint64(-86400) << false;
}

void TestModuleBoundary::clockCheckOnModalOpening()
{
    QFETCH(qint64, offsetSeconds);
    QFETCH(bool, opens);
    sync();
    MessageRecorder recorder;
    // The local clock is built from the server clock plus the offset, so the two differ by exactly
    // the offset whatever the machines' real clocks show.
    ModuleApplication::instance()->setLocalClock(
        [offsetSeconds] { return DataHoraServidor().addSecs(offsetSeconds); });

    // Closes the report as soon as it is on screen.
    bool shown = false;
    // The report runs its own modal loop, so a repeating timer closes it from inside that loop;
    // shown records whether it ever became visible.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&shown] {
        for (ReportWindow *r : openReports()) {
            if (r->isVisible()) {
                shown = true;
                r->close();
            }
        }
    });
    closer.start(10);
    // The injected local clock reads the server again, so both readings must fall in the same
    // server second; a rollover would shift the difference by one and flip the boundary rows.
    waitForFreshSecond();
    ModuleLifecycle::openReport(true);
    QCoreApplication::processEvents();

    if (opens) {
        QVERIFY(recorder.entries().isEmpty());
    } else {
        // A refused opening shows exactly one warning with this text.
        QCOMPARE(recorder.texts(),
                 QStringList{QStringLiteral(
                     "Data/hora do servidor é muito diferente do computador local.")});
        QCOMPARE(recorder.entries().first().kind, MessageService::Kind::Warning);
    }
    closer.stop();
    QCOMPARE(shown, opens);
    // The report object is gone whether or not it opened.
    QVERIFY(openReports().isEmpty()); // freed in both cases
    // Clearing the clock lets later tests use the real local time.
    ModuleApplication::instance()->setLocalClock({});
}

void TestModuleBoundary::nonModalOpeningsSkipTheClockAndStayOpen()
{
    sync();
    MessageRecorder recorder;
    // A day ahead would fail the modal check, yet free windows must open anyway.
    ModuleApplication::instance()->setLocalClock(
        [] { return QDateTime::currentDateTime().addDays(1); });
    ModuleLifecycle::openReport(false);
    // Each non-modal call opens another window: two calls, two visible reports.
    ModuleLifecycle::openReport(false);
    QVERIFY(recorder.entries().isEmpty());
    const QList<ReportWindow *> reports = openReports();
    QCOMPARE(reports.size(), 2);
    for (ReportWindow *r : reports) {
        QVERIFY(r->isVisible());
        QCOMPARE(r->windowTitle(),
                 QStringLiteral("Relatório de Faturamento Liquido para Comissão"));
    }
    // A server clock that cannot be read stops a free window too: the error
    // leaves the export (for the host to show) and no window is left behind.
    database1().close();
    // With the module's database closed, both kinds of opening throw DatabaseError out to the
    // caller; the count still being 2 shows neither left a window behind.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ModuleLifecycle::openReport(false));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, ModuleLifecycle::openReport(true));
    QCOMPARE(openReports().size(), 2);
    sync();

    // They belong to the module's application object and go with it.
    ModuleLifecycle::LibExit();
    m_exited = true;
    ModuleLifecycle::unload();
    QVERIFY(openReports().isEmpty());
    // Restarted because m_exited is reset and cleanup will run LibExit and unload again.
    ModuleLifecycle::startUp(); // cleanup() expects a module
    m_exited = false;
}

void TestModuleBoundary::companyRoutines()
{
    m_db->exec(QStringLiteral("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                              "values (1, 'Transportes Vale Verde Ltda'), (2, 'Rodo Sul S.A.')"));
    sync();
    // The sync itself sets no company, so the current company reads 0.
    QCOMPARE(EmpresaAtual().toInt(), 0); // nothing set on this session yet
    TDataModule_Library::instance()->SetEmpresa(2);
    QCOMPARE(EmpresaAtual().toInt(), 2);
    // The company is returned as an integer variant, not as a double or text.
    QCOMPARE(EmpresaAtual().typeId(), QMetaType::Int);

    // Names come back in upper case; an unknown code such as 99 gives an empty string rather than
    // an error.
    QCOMPARE(NomeEmpresa(1), QStringLiteral("TRANSPORTES VALE VERDE LTDA"));
    QCOMPARE(NomeEmpresa(99), QString());

    // Codes come from numeric boxes as doubles; a whole one with five zeros
    // must reach the database as the integer it is, not as "1e+05".
    m_db->exec(QStringLiteral("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                              "values (100000, 'Cem Mil Cargas')"));
    // The double 100000.0 must reach the query as the integer 100000; a text form such as "1e+05"
    // would not match the code.
    QCOMPARE(NomeEmpresa(100000.0), QStringLiteral("CEM MIL CARGAS"));
    TDataModule_Library::instance()->SetEmpresa(100000.0);
    QCOMPARE(EmpresaAtual().toInt(), 100000);

    // Codes of 0 or less never reach the database: it may even be gone.
    database1().close();
    // Zero and negative codes give "<Todas>" with the database closed, so they are answered before
    // any query; code 1 needs the database and throws.
    QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
    QCOMPARE(NomeEmpresa(-5), QStringLiteral("<Todas>"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, NomeEmpresa(1));

    // The server clock answers close to the local one.
    sync();
    // Five seconds of slack covers the query's round trip and the server's whole-second clock.
    QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestModuleBoundary::singleValueLookup()
{
    m_db->exec(QStringLiteral("insert into KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) "
                              "values (1, 100, 'Frigorífico Boa Carne'), (2, 100000, 'Cem Mil'),"
                              " (3, 2500000, 'Dois Milhões e Meio')"));
    m_db->exec(QStringLiteral("insert into KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SITUACAO, "
                              "DATA_EMISSAO, DATA_ENTREGA) values (7, 'F', ?, ?), (8, 'C', ?, ?),"
                              " (3000000, 'F', ?, ?)"),
               {QDate(2026, 3, 2), QDate(2026, 3, 9), QDate(2026, 3, 2), QDate(2026, 3, 9),
                QDate(2026, 4, 1), QDate(2026, 4, 6)});
    // Rows exist in both tables before the sync so that every lookup below hits the database.
    sync();

    // Typed codes come as doubles: whole ones reach the key as integers
    // (a text form would be "1e+05", which an integer column refuses).
    const QList<QPair<double, QString>> customers{
        {100000.0, QStringLiteral("Cem Mil")}, {2500000.0, QStringLiteral("Dois Milhões e Meio")}};
    // Codes 100000.0 and 2500000.0 are doubles, and must still reach the integer key column as
    // 100000 and 2500000.
    for (const auto &[code, name] : customers) {
        QCOMPARE(BuscaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                 QStringLiteral("CODIGO_ENTIDADE"), QString(), code)
                     .toString(),
                 name);
    }

    QCOMPARE(BuscaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                             QStringLiteral("CODIGO_ENTIDADE"), QString(), 100.0)
                 .toString(),
             QStringLiteral("Frigorífico Boa Carne"));
    // No entity has code 101, so the lookup returns a null variant, not an empty string.
    QVERIFY(BuscaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                            QStringLiteral("CODIGO_ENTIDADE"), QString(), 101)
                .isNull());

    // The field may be an SQL expression, and the filter is added to the key condition: trip 7
    // (situation F) gives its formatted dates, trip 8 (C) is filtered out and reads null, and
    // 3000000.0 matches trip 3000000.
    const QString tripText =
        QStringLiteral("'Emissão: '||TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') ||' - Entrega: '|| "
                       "TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY')");
    const QString notCancelled = QStringLiteral("SITUACAO <> 'C'");
    QCOMPARE(BuscaValorCampo(QStringLiteral("KORVA_FIS.CTE_VIAGEM"), tripText,
                             QStringLiteral("ID_CTE_VIAGEM"), notCancelled, 7)
                 .toString(),
             QStringLiteral("Emissão: 02/03/2026 - Entrega: 09/03/2026"));
    QVERIFY(BuscaValorCampo(QStringLiteral("KORVA_FIS.CTE_VIAGEM"), tripText,
                            QStringLiteral("ID_CTE_VIAGEM"), notCancelled, 8)
                .isNull());
    QCOMPARE(BuscaValorCampo(QStringLiteral("KORVA_FIS.CTE_VIAGEM"), tripText,
                             QStringLiteral("ID_CTE_VIAGEM"), notCancelled, 3000000.0)
                 .toString(),
             QStringLiteral("Emissão: 01/04/2026 - Entrega: 06/04/2026"));

    // A typed key is a value, never SQL: SQLite finds no such code,
    // PostgreSQL refuses the text as a number (as the product database does).
    try {
        // The text is bound as a value: SQLite compares it and finds no code, PostgreSQL rejects
        // it as a number and the error quotes the text; either outcome passes.
        QVERIFY(BuscaValorCampo(QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                QStringLiteral("CODIGO_ENTIDADE"), QString(),
                                QStringLiteral("100 or 1=1"))
                    .isNull());
    } catch (const DatabaseError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("100 or 1=1")), qPrintable(e.message()));
    }
}

void TestModuleBoundary::companyLogo()
{
    // A small valid PNG is built in memory to store as a logo.
    QImage picture(40, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Company 1 has a readable picture, company 2 has none, and company 3 has bytes that do not
    // decode as an image.
    m_db->exec(
        QStringLiteral("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) "
                       "values (1, 'Com logo', ?), (2, 'Sem logo', NULL), (3, 'Ilegível', ?)"),
        {png, QByteArray("not a picture")});
    sync();

    TDataModule_Library::instance()->SetEmpresa(1);
    // The logo is decoded at its stored size of 40 by 16.
    QCOMPARE(LogotipoEmpresa().size(), QSize(40, 16));
    TDataModule_Library::instance()->SetEmpresa(2);
    QVERIFY(LogotipoEmpresa().isNull());
    TDataModule_Library::instance()->SetEmpresa(3);
    // Bytes that do not decode give a null image, not an exception.
    QVERIFY(LogotipoEmpresa().isNull());
    database1().close(); // unreachable database: no logo, no error
    // With the database closed the logo is null, and no exception is raised.
    QVERIFY(LogotipoEmpresa().isNull());
}

void TestModuleBoundary::ownConnectionRunsAfterConnect_data()
{
    // A null value means no DEFAULT COMPANY line is added.
    QTest::addColumn<QString>("defaultCompany"); // null: no line
    QTest::addColumn<int>("company");
    QTest::newRow("missing") << QString() << 1;
    QTest::newRow("given") << QStringLiteral("4") << 4;
    QTest::newRow("not a number") << QStringLiteral("quatro") << 1;
}

void TestModuleBoundary::ownConnectionRunsAfterConnect()
{
    QFETCH(QString, defaultCompany);
    QFETCH(int, company);
    // The role password is set on the test database so the data module's own connection can be
    // checked against it.
    db::setRolePassword(m_db->connection(), QStringLiteral("ROLEPASSWORD123"));

    DeploymentSettings settings;
    settings.rolePassword = QStringLiteral("ROLEPASSWORD123");
    // A data module of its own, as start-up would make it with these settings.
    ModuleLifecycle::LibExit();
    m_exited = true;
    TDataModule_Library dm(settings);
    QStringList params = m_db->connectionParameters();
    if (!defaultCompany.isNull())
        params << QStringLiteral("DEFAULT COMPANY=") + defaultCompany;
    dm.Database1().setParams(params);
    // The connector opens a new named connection from the parameter list instead of adopting the
    // host's.
    dm.Database1().setConnector([](const QStringList &p) {
        return db::openFromParameters(p, QStringLiteral("own-connection"));
    });
    // Opening runs the after-connect step, which sets the company from DEFAULT COMPANY: 4 gives 4,
    // while a missing line or "quatro" gives 1.
    dm.Database1().open();
    QCOMPARE(EmpresaAtual().toInt(), company);
    dm.Database1().close();

    // A wrong role password fails the opening and leaves no connection.
    TDataModule_Library wrong([] {
        DeploymentSettings s;
        s.rolePassword = QStringLiteral("WRONG");
        return s;
    }());
    wrong.Database1().setParams(params);
    wrong.Database1().setConnector([](const QStringList &p) {
        return db::openFromParameters(p, QStringLiteral("own-connection-2"));
    });
    // The wrong password makes the opening throw, and the component is left disconnected.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, wrong.Database1().open());
    QVERIFY(!wrong.Database1().connected());
}

void TestModuleBoundary::libExitFreesTheStartUpObjectsInOrder()
{
    sync();
    QStringList order;
    // Each object appends its name when destroyed, so the list records the order of destruction.
    auto track = [&order](QObject *o, const QString &name) {
        QObject::connect(o, &QObject::destroyed, [&order, name] { order << name; });
    };
    track(F_PesquisaGlobal5, QStringLiteral("5"));
    track(F_PesquisaGlobal2, QStringLiteral("2"));
    track(F_PesquisaGlobal, QStringLiteral("1"));
    track(F_Erro, QStringLiteral("erro"));
    track(TDataModule_Library::instance(), QStringLiteral("dados"));
    QSqlDatabase host = m_db->connection();

    ModuleLifecycle::LibExit();
    m_exited = true;

    // The search forms go first, from 5 down to 1, then the error form, and the data module last.
    QCOMPARE(order, (QStringList{QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("1"),
                                 QStringLiteral("erro"), QStringLiteral("dados")}));
    // The global form pointers and the data module singleton all read null after LibExit.
    QVERIFY(!F_PesquisaGlobal5 && !F_PesquisaGlobal2 && !F_PesquisaGlobal && !F_Erro);
    QVERIFY(!TDataModule_Library::instance());
    // LibExit leaves the host's own connection open.
    QVERIFY(host.isOpen()); // the host's connection stays open
}

QTEST_MAIN(TestModuleBoundary)
#include "test_module_boundary.moc"
