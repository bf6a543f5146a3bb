// The net billing window's print handler driven offscreen through its
// buttons, on the demo fixtures (company 9, March 2026) on both engines: the
// period check, the no-data message, the page rules of one driver per page,
// the preview, and printing to files.

#include "core/PostgresCursor.h"
#include "core/Query.h"
#include "engine/generation/Report.h"
#include "framework/preview/TF_Preview.h"
#include "reports/netbilling/NetBillingReports.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "session/MessageService.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/DemoSession.h"
#include "tests/support/XlsxReader.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace korva;
using Form = TF_RFaturamentoLiquidoComissaoMotorista;

class TestNetBillingPrinting : public QObject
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
        m_database = &m_session->use(engine);
        m_form = std::make_unique<Form>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void periodMissing()
    {
        PrintDestination pdf;
        pdf.pdfFile = m_dir.filePath(QStringLiteral("sem-periodo.pdf"));
        m_form->setPrintDestination(pdf);
        m_form->B_Imprime()->click();
        QCOMPARE(m_session->messages().texts(),
                 QStringList{QStringLiteral(
                     "ATENÇÃO: É necessário informar o início e o fim do período!")});
        QVERIFY(!m_form->QryRelatorioFaturamento().isActive());
        QVERIFY(!QFile::exists(pdf.pdfFile));
    }

    void noData()
    {
        m_form->enterPeriod(QDate(2030, 1, 1), QDate(2030, 1, 31));
        PrintDestination pdf;
        pdf.pdfFile = m_dir.filePath(QStringLiteral("sem-dados.pdf"));
        m_form->setPrintDestination(pdf);
        for (QToolButton *button : {m_form->B_Imprime(), m_form->B_Visualiza()}) {
            m_session->messages().clear();
            button->click();
            // The message keeps its trailing blank; nothing is printed or shown.
            QCOMPARE(m_session->messages().texts(),
                     QStringList{QStringLiteral("Não há dados para a Impressão do Relatório! ")});
            QVERIFY(!QFile::exists(pdf.pdfFile));
            QVERIFY(!F_Preview);
        }
    }

    // One driver per page on and off, printed to PDF files; the query stays
    // open after printing.
    void printDriverPerPage()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        m_form->enterChoices(0, 0, 0, false, true);
        PrintDestination pdf;
        pdf.pdfFile = m_dir.filePath(QStringLiteral("por-motorista.pdf"));
        m_form->setPrintDestination(pdf);
        m_form->B_Imprime()->click();
        QVERIFY2(m_session->messages().texts().isEmpty(),
                 qPrintable(m_session->messages().lastText()));
        QVERIFY(m_form->QryRelatorioFaturamento().isActive());
        Report &report = m_form->reports().ppRelatorio();
        QVERIFY(report.group(QStringLiteral("ppGroup2")).newPage);
        QVERIFY(report.band(QStringLiteral("ppGroupFooterBand2")).visible);
        QCOMPARE(report.band(QStringLiteral("ppGroupFooterBand2")).height, 0.2187);
        QCOMPARE(report.band(QStringLiteral("ppGroupFooterBand1")).height, 0.0);
        const QString text = enginetest::pdfText(pdf.pdfFile);
        // Six drivers, one page each, each closed by its "TOTAL" line.
        QVERIFY(text.contains(QStringLiteral("Página 6 de 6")));
        QCOMPARE(text.count(QStringLiteral("TOTAL")), 6);

        m_form->enterChoices(0, 0, 0, false, false);
        pdf.pdfFile = m_dir.filePath(QStringLiteral("continuo.pdf"));
        m_form->setPrintDestination(pdf);
        m_form->B_Imprime()->click();
        QVERIFY(!report.group(QStringLiteral("ppGroup2")).newPage);
        QVERIFY(!report.band(QStringLiteral("ppGroupFooterBand2")).visible);
        QCOMPARE(report.band(QStringLiteral("ppGroupFooterBand2")).height, 0.0);
        const QString continuous = enginetest::pdfText(pdf.pdfFile);
        QVERIFY(continuous.contains(QStringLiteral("Página 2 de 2")));
        QVERIFY(!continuous.contains(QStringLiteral("TOTAL")));
        QVERIFY(continuous.contains(QStringLiteral("224,00"))); // driver 1's bonus total
    }

    // The synthetic layout to PDF and its query's rows to a workbook.
    void printSyntheticToFiles()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        m_form->enterChoices(1, 0, 1, false, false);
        PrintDestination files;
        files.pdfFile = m_dir.filePath(QStringLiteral("sintetico.pdf"));
        files.xlsxFile = m_dir.filePath(QStringLiteral("sintetico.xlsx"));
        m_form->setPrintDestination(files);
        m_form->B_Imprime()->click();
        QVERIFY2(m_session->messages().texts().isEmpty(),
                 qPrintable(m_session->messages().lastText()));
        const QString text = enginetest::pdfText(files.pdfFile, true).simplified();
        QVERIFY(text.contains(QStringLiteral("Documento Base igual Viagem")));
        QVERIFY(text.contains(QStringLiteral("(Sintético)")));
        // By the trips' issue dates March has the documented month's trips
        // (CT-e 25 of trip 2 joins them). Driver 3's trips 6 and 7 (5,000.00
        // / 150.00 each) both count; the bonus total is that of the analytic
        // layout's bonus lines, 788.50 (docs/demo-data.md).
        QVERIFY2(text.contains(QStringLiteral("3 - CLAUDIO ROBERTO LIMA 2 8.000,00 0,00 8.000,00 "
                                              "800,00 10.000,00 300,00")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("38.750,00 788,50")));
        // The workbook holds the same figures.
        const test::XlsxReader::Sheet sheet = test::XlsxReader(files.xlsxFile).sheet(0);
        QMap<QString, int> column;
        for (char c = 'A'; c <= 'Z'; ++c)
            column[sheet.cell(QString(QLatin1Char(c)) + QStringLiteral("1")).value] = c;
        QVERIFY(column.contains(QStringLiteral("GRATIFICACAO_MEDIA")));
        bool claudio = false;
        for (int row = 2; row <= sheet.rowCount(); ++row) {
            const auto cell = [&](const char *title) {
                return sheet.cell(QString(QChar(column.value(QString::fromLatin1(title)))) +
                                  QString::number(row));
            };
            if (cell("CODIGO_MOTORISTA").number() != 3)
                continue;
            claudio = true;
            QCOMPARE(cell("FATURAMENTO_LIQUIDO").number(), 10000.0);
            QCOMPARE(cell("GRATIFICACAO_MEDIA").number(), 300.0);
        }
        QVERIFY(claudio);
    }

    // Preview: a window owned by the form, known to the module while it is
    // open; the query is closed once the window is gone.
    void preview()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        bool seen = false;
        QString status;
        QTimer::singleShot(0, this, [&] {
            TF_Preview *p = F_Preview;
            if (!p)
                return;
            seen = p->parent() == m_form.get();
            // Both pages built: the status line gives the count.
            QTRY_VERIFY_WITH_TIMEOUT(p->L_Status()->text().contains(QStringLiteral(" de 2")),
                                     20000);
            status = p->L_Status()->text();
            p->B_Sair()->click();
        });
        m_form->B_Visualiza()->click();
        QVERIFY(seen);
        QVERIFY2(status.contains(QStringLiteral(" de 2")), qPrintable(status));
        QVERIFY(!F_Preview);
        QVERIFY(!m_form->QryRelatorioFaturamento().isActive());
        QVERIFY(m_session->messages().texts().isEmpty());
    }

    // A preview closed before its pages are all built (rows a row at a
    // time) leaves no cursor either.
    void previewClosedEarlyLeavesNoCursor()
    {
        korva::PostgresCursor::setChunkRows(1);
        const auto restore = qScopeGuard([] { korva::PostgresCursor::setChunkRows(0); });
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            if (TF_Preview *p = F_Preview) {
                seen = true;
                p->B_Sair()->click();
            }
        });
        m_form->B_Visualiza()->click();
        QVERIFY(seen);
        QVERIFY(!m_form->QryRelatorioFaturamento().isActive());
        QCOMPARE(openCursors(), 0);
    }

    // A run that fails once the report's rows are open (the PDF's folder
    // does not exist) closes the query, so no cursor of it stays on the
    // connection, which serves the next run.
    void failedRunLeavesNoCursor()
    {
        korva::PostgresCursor::setChunkRows(2); // the query's cursor stays open after opening
        const auto restore = qScopeGuard([] { korva::PostgresCursor::setChunkRows(0); });
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        PrintDestination pdf;
        pdf.pdfFile = m_dir.filePath(QStringLiteral("sem-pasta/relatorio.pdf"));
        m_form->setPrintDestination(pdf);
        m_form->B_Imprime()->click();
        QCOMPARE(m_session->messages().texts().size(), 1);
        QVERIFY(!QFile::exists(pdf.pdfFile));
        QVERIFY(!m_form->QryRelatorioFaturamento().isActive());
        QCOMPARE(openCursors(), 0);

        pdf.pdfFile = m_dir.filePath(QStringLiteral("depois-da-falha.pdf"));
        m_form->setPrintDestination(pdf);
        m_session->messages().clear();
        m_form->B_Imprime()->click();
        QVERIFY2(m_session->messages().texts().isEmpty(),
                 qPrintable(m_session->messages().lastText()));
        QVERIFY(enginetest::pdfText(pdf.pdfFile).contains(QStringLiteral("Página 2 de 2")));
        QCOMPARE(openCursors(), 0); // read to the end
    }

private:
    int openCursors() const
    {
        QFETCH_GLOBAL(korva::db::Engine, engine);
        if (engine != korva::db::Engine::PostgreSQL)
            return 0;
        return m_database->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_cursors")).toInt();
    }

    korva::test::TestDatabase *m_database = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<korva::test::DemoSession> m_session;
    std::unique_ptr<Form> m_form;
};

QTEST_MAIN(TestNetBillingPrinting)
#include "tst_netbilling_printing.moc"
