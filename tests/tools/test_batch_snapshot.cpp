// One run of korva-report reads one state of the database: another session
// cancels a CT-e of driver 1 between two statements of the run (the report
// is read for the PDF, then again for the statements per driver), and the
// report and the driver's statement still agree on the state the run began
// with. Both engines: PostgreSQL commits the change beside the run, SQLite's
// writer has to wait until the run has read everything.

#include "core/DatabaseFailure.h"
#include "core/Query.h"
#include "tests/support/TestDatabase.h"
#include "tools/korva-report/BatchRun.h"
#include "tools/korva-report/ReportOptions.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using korva::Query;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestBatchSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { korva::test::addEngineRows(); }
    void init()
    {
        KORVA_OPEN_TEST_DATABASE(m_db);
        m_db->loadDemo();
    }
    void cleanup()
    {
        korva::setQueryOpenObserver({});
        m_db.reset();
    }

    void outputsAgreeWhenAnotherSessionCommits();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestBatchSnapshot::outputsAgreeWhenAnotherSessionCommits()
{
    QTemporaryDir out;
    const QString report = out.filePath(QStringLiteral("r.pdf"));
    const QString drivers = out.filePath(QStringLiteral("drivers"));
    korva::batch::ReportOptions options;
    QString error;
    const QStringList database =
        m_db->engine() == Engine::SQLite
            ? QStringList{QStringLiteral("--sqlite"), m_db->sqliteDir()}
            : QStringList{QStringLiteral("--postgres"), m_db->postgresConninfo()};
    QVERIFY2(korva::batch::parseReportOptions(
                 database + QStringList{QStringLiteral("--company"), QStringLiteral("9"),
                                        QStringLiteral("--from"), QStringLiteral("01/03/2026"),
                                        QStringLiteral("--to"), QStringLiteral("31/03/2026"),
                                        QStringLiteral("--pdf"), report,
                                        QStringLiteral("--per-driver-pdf"), drivers,
                                        QStringLiteral("--quiet")},
                 &options, &error),
             qPrintable(error));

    // CT-e 3 (driver 1: 172.80 of commission on 1,440.00) is cancelled by
    // another session as soon as the report's statement has been read once.
    const QSqlDatabase writer = m_db->openConnection();
    QSqlQuery(writer).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    const QString cancel =
        QStringLiteral("UPDATE KORVA_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 3");
    int reportReads = 0;
    bool committed = false;
    bool tried = false;
    korva::setQueryOpenObserver([&](const QString &statement) {
        if (reportReads >= 1 && !tried) {
            tried = true;
            committed = QSqlQuery(writer).exec(cancel);
        }
        if (statement.contains(QLatin1String("VALOR_COMISSAO_MOTORISTA")))
            ++reportReads;
    });
    {
        korva::batch::BatchRun run(m_db->connection(), options);
        QCOMPARE(run.execute(), 0);
    }
    korva::setQueryOpenObserver({});
    QVERIFY(tried);
    // PostgreSQL took the change at once; SQLite's writer was kept out.
    QCOMPARE(committed, m_db->engine() == Engine::PostgreSQL);
    if (!committed)
        QVERIFY(QSqlQuery(writer).exec(cancel));

    // Driver 1's commission as the month stood when the run began: 1,576.80
    // (1,404.00 without CT-e 3), in the report and in his statement.
    const QString whole = pdfText(report);
    const QString own =
        pdfText(QDir(drivers).filePath(QStringLiteral("1 - ANTONIO CARLOS PEREIRA.pdf")));
    QVERIFY2(whole.contains(QStringLiteral("1.576,80")), qPrintable(whole));
    QVERIFY2(own.contains(QStringLiteral("1.576,80")), qPrintable(own));
    QVERIFY(!whole.contains(QStringLiteral("1.404,00")));
    QVERIFY(!own.contains(QStringLiteral("1.404,00")));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 3"))
                 .toString(),
             QStringLiteral("C"));
}

QTEST_MAIN(TestBatchSnapshot)
#include "test_batch_snapshot.moc"
