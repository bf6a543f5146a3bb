// The net billing window's print handler driven offscreen through its
// buttons, on the demo fixtures (company 9, March 2026) on both engines: the
// period check, the no-data message, the page rules of one driver per page,
// the preview and its export, printing to files, and printing through the
// print dialog however long the clerk takes in it.

#include "core/PostgresCursor.h"
#include "core/Query.h"
#include "engine/generation/Report.h"
#include "framework/TF_RelatorioExportar.h"
#include "framework/preview/TF_Preview.h"
#include "reports/changes/PaidWorkbook.h"
#include "reports/netbilling/NetBillingReports.h"
#include "reports/netbilling/U_RFaturamentoLiquidoComissaoMotorista.h"
#include "session/MessageService.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/DemoSession.h"
#include "tests/support/XlsxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace korva;
using Form = TF_RFaturamentoLiquidoComissaoMotorista;

namespace {

// Plays the clerk in front of each print dialog: reads it for `readMs`,
// notes every other window that shows meanwhile, then prints into the next
// of `files` (or cancels the dialog once none is left).
class PrintDialogClerk : public QObject
{
public:
    PrintDialogClerk(QStringList files, int readMs) : m_files(std::move(files)), m_readMs(readMs)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start(50);
    }

    int dialogs = 0;
    QStringList jobNames;     // the printer's document name in each dialog
    QStringList offeredFiles; // what each dialog offered to print into
    QStringList intruders;    // windows shown while a dialog was up
    std::function<void()> afterConfirming;

private:
    void look()
    {
        if (!m_dialog) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<QPrintDialog *>(w); d && d->isVisible()) {
                    m_dialog = d;
                    m_reading.start();
                    ++dialogs;
                    jobNames << d->printer()->docName();
                    const auto *file = d->findChild<QLineEdit *>(QStringLiteral("filename"));
                    offeredFiles << (file ? file->text() : QString());
                }
            }
            return;
        }
        if (m_reading.elapsed() < m_readMs)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w != m_dialog && w != m_dialog->parentWidget()->window())
                intruders << w->metaObject()->className() + QStringLiteral(" ") + w->windowTitle();
        }
        QPointer<QPrintDialog> dialog = m_dialog;
        m_dialog = nullptr;
        if (m_files.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(m_files.takeFirst());
        dialog->accept();
        if (afterConfirming)
            QTimer::singleShot(0, this, afterConfirming);
    }

    QStringList m_files;
    int m_readMs;
    QTimer m_poll;
    QPointer<QPrintDialog> m_dialog;
    QElapsedTimer m_reading;
};

} // namespace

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
    // open; the query is closed once the window is gone, and the focus is
    // back on the control the clerk was on.
    void preview()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        auto *customer = m_form->findChild<QWidget *>(QStringLiteral("edtCliente"));
        customer->setFocus();
        QCOMPARE(m_form->focusWidget(), customer);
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
        QCOMPARE(m_form->focusWidget(), customer);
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

    // "Imprime" with "Imprimir Bônus": the print dialog of each report read
    // for over a second (the progress window waits half a second), nothing
    // else on screen meanwhile, then printed into files: each PDF holds its
    // report, each dialog offered the report's title as job and file name.
    void printDialogTakesItsTime()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        m_form->enterChoices(0, 0, 0, true, false);
        const QString report = m_dir.filePath(QStringLiteral("dialogo-liquido.pdf"));
        const QString bonus = m_dir.filePath(QStringLiteral("dialogo-bonus.pdf"));
        PrintDialogClerk clerk({report, bonus}, 1200);
        m_form->B_Imprime()->click();
        QVERIFY2(m_session->messages().texts().isEmpty(),
                 qPrintable(m_session->messages().lastText()));
        QCOMPARE(clerk.dialogs, 2);
        QCOMPARE(clerk.intruders, QStringList());
        const QStringList titles{
            QStringLiteral("Relatório de Faturamento Liquido para Comissão (Analítico)"),
            QStringLiteral("Relatório de Faturamento Bruto para Gratificação (Analítico)")};
        QCOMPARE(clerk.jobNames, titles);
        for (int i = 0; i < 2; ++i) {
            const QFileInfo offered(clerk.offeredFiles.at(i));
            QCOMPARE(offered.fileName(), titles.at(i) + QStringLiteral(".pdf"));
            QVERIFY2(offered.dir().exists(), qPrintable(offered.absolutePath()));
        }
        const QString printed = enginetest::pdfText(report);
        QVERIFY(printed.contains(titles.at(0)));
        QVERIFY(printed.contains(QStringLiteral("Página 2 de 2")));
        const QString printedBonus = enginetest::pdfText(bonus);
        QVERIFY(printedBonus.contains(titles.at(1)));
        QVERIFY(printedBonus.contains(QStringLiteral("477,50")));
    }

    // A dialog cancelled after a while prints nothing and says nothing, and
    // the bonus report's dialog does not follow.
    void printDialogCancelled()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        m_form->enterChoices(0, 0, 0, true, false);
        PrintDialogClerk clerk({}, 700);
        m_form->B_Imprime()->click();
        QCOMPARE(clerk.dialogs, 1);
        QCOMPARE(clerk.intruders, QStringList());
        QCOMPARE(m_session->messages().texts(), QStringList());
    }

    // The progress window's "Cancelar", once the dialog is confirmed, still
    // stops the run: no file, and the clerk is told.
    void progressCancelAfterDialog()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        const QString file = m_dir.filePath(QStringLiteral("cancelado.pdf"));
        PrintDialogClerk clerk({file}, 100);
        bool progressSeen = false;
        clerk.afterConfirming = [&] {
            if (auto *progress = m_form->findChild<QProgressDialog *>()) {
                progressSeen = true;
                progress->cancel();
            }
        };
        m_form->B_Imprime()->click();
        QVERIFY(progressSeen);
        QCOMPARE(
            m_session->messages().texts(),
            QStringList{QStringLiteral("Impressão cancelada: nada foi impresso nem gravado.")});
        QVERIFY(!QFile::exists(file));
    }

    // A table another session holds locked: "Visualiza" waits, a window
    // says the database is being waited for, and its "Cancelar" ends the
    // wait at once (long before the bound): no error, no preview, and the
    // next "Visualiza" after the lock is gone shows the report.
    void lockedTableWaitCancelled()
    {
        QFETCH_GLOBAL(korva::db::Engine, engine);
        if (engine != korva::db::Engine::PostgreSQL)
            QSKIP("a wait for the server is cancelled on PostgreSQL");
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        QSqlDatabase locker = m_database->openConnection();
        QSqlQuery lock(locker);
        QVERIFY(lock.exec(QStringLiteral("BEGIN")));
        QVERIFY(
            lock.exec(QStringLiteral("LOCK TABLE korva_fis.cte_veiculo IN ACCESS EXCLUSIVE MODE")));
        QString waitText;
        QTimer clerk;
        connect(&clerk, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *wait = qobject_cast<QProgressDialog *>(w);
                if (wait && wait->isVisible() &&
                    wait->windowTitle() == QStringLiteral("Banco de dados")) {
                    waitText = wait->labelText();
                    wait->cancel();
                }
            }
        });
        clerk.start(100);
        QElapsedTimer waited;
        waited.start();
        m_form->B_Visualiza()->click();
        clerk.stop();
        QVERIFY2(waited.elapsed() < 10000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(waitText, QStringLiteral("Aguardando o banco de dados..."));
        QCOMPARE(m_session->messages().texts(), QStringList());
        QVERIFY(!F_Preview);
        QVERIFY(!m_form->QryRelatorioFaturamento().isActive());
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));

        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            if (TF_Preview *p = F_Preview) {
                shown = true;
                p->B_Sair()->click();
            }
        });
        m_form->B_Visualiza()->click();
        QVERIFY(shown);
        QCOMPARE(m_session->messages().texts(), QStringList());
    }

    // "Exportar" in the preview: the workbook is the one the batch command
    // writes (same cells, and a stamp that --compare accepts), and the PDF
    // holds the preview's pages.
    void exportFromPreview()
    {
        m_form->enterPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QVERIFY(m_form->enterCompany(9));
        PrintDestination batch;
        batch.xlsxFile = m_dir.filePath(QStringLiteral("lote.xlsx"));
        m_form->setPrintDestination(batch);
        m_form->B_Imprime()->click();
        QVERIFY(QFile::exists(batch.xlsxFile));

        const QString workbook = m_dir.filePath(QStringLiteral("exportado.xlsx"));
        const QString pdf = m_dir.filePath(QStringLiteral("exportado"));
        bool exported = false;
        QTimer::singleShot(0, this, [&] {
            TF_Preview *p = F_Preview;
            if (!p)
                return;
            QVERIFY(p->B_Exportar()->isVisible());
            QTimer::singleShot(0, this, [&] {
                auto *dialog =
                    qobject_cast<TF_RelatorioExportar *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                for (const auto &[format, path] : {std::pair{0, workbook}, std::pair{1, pdf}}) {
                    dialog->cxComboFormaExportar()->setCurrentIndex(format);
                    dialog->caminho()->setText(path);
                    m_session->messages().queueAnswer(false); // not opening the workbook
                    dialog->B_Localiza()->click();
                }
                exported = true;
                dialog->close();
            });
            p->B_Exportar()->click();
            p->B_Sair()->click();
        });
        m_session->messages().clear();
        m_form->B_Visualiza()->click();
        QVERIFY(exported);

        korva::test::XlsxReader written(workbook);
        korva::test::XlsxReader expected(batch.xlsxFile);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(written.entry(QStringLiteral("xl/worksheets/sheet1.xml")),
                 expected.entry(QStringLiteral("xl/worksheets/sheet1.xml")));
        PaidWorkbook paid;
        QVERIFY2(paid.read(workbook), qPrintable(paid.error()));
        QCOMPARE(paid.filters().company.toLongLong(), 9LL);
        const QString text = enginetest::pdfText(pdf + QStringLiteral(".pdf"));
        QVERIFY(text.contains(QStringLiteral("Página 2 de 2")));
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
