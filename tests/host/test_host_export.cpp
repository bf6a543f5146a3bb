// The host's export entry on the demo data: the dialog it opens writes the
// CT-es of company 9 to a workbook and the listing to a PDF.

#include "EngineTestSupport.h"

#include "framework/SpreadsheetOpener.h"
#include "framework/TF_RelatorioExportar.h"
#include "host/HostExport.h"
#include "session/MessageService.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace korva;

class TestHostExport : public QObject
{
    Q_OBJECT

private slots:
    void exportsTheDemoRows();
};

// The export dialog is modal, so it is driven from a zero-delay timer that fires inside the
// dialog's event loop and finds it as the active modal widget.
void TestHostExport::exportsTheDemoRows()
{
    test::TestDatabase db(db::Engine::SQLite);
    db.loadDemo(50);
    // The count sets the expected sheet size: with 12 CT-es for company 9, the workbook must hold
    // 13 rows, one header row plus one per CT-e.
    const int ctes = db.scalar(QStringLiteral("SELECT COUNT(*) FROM korva_fis.cte "
                                              "WHERE codigo_empresa = 9"))
                         .toInt();
    QVERIFY(ctes > 0);

    MessageRecorder messages;
    // The question asked after the workbook is written takes this queued answer, so no spreadsheet
    // program is started.
    messages.queueAnswer(false); // do not open the workbook
    QTemporaryDir dir;
    bool driven = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TF_RelatorioExportar *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The first export uses the combo's starting format and writes the workbook at the given
        // path.
        dialog->caminho()->setText(dir.filePath(QStringLiteral("ctes.xlsx")));
        dialog->B_Localiza()->click();
        // The PDF is later read as ctes.pdf though the path given here has no extension, so the
        // test relies on the export adding it.
        dialog->cxComboFormaExportar()->setCurrentIndex(1);
        dialog->caminho()->setText(dir.filePath(QStringLiteral("ctes")));
        dialog->B_Localiza()->click();
        dialog->B_Sair()->click();
        driven = true;
    });
    host::exportDemoRows(db.connection(), nullptr);
    // A failed QVERIFY inside the lambda only returns from the lambda, so this flag shows whether
    // the dialog was reached and driven at all.
    QVERIFY(driven);
    QCOMPARE(messages.texts().size(), 2); // the question, then the PDF's success
    QCOMPARE(messages.texts().at(1), QStringLiteral("Relatório exportado com sucesso"));

    const auto sheet = test::XlsxReader(dir.filePath(QStringLiteral("ctes.xlsx"))).sheet(0);
    // The +1 is the header row.
    QCOMPARE(sheet.rowCount(), ctes + 1);
    QCOMPARE(sheet.cell(QStringLiteral("B1")).value, QStringLiteral("EMISSAO"));
    QCOMPARE(sheet.cell(QStringLiteral("B2")).numberFormat, QStringLiteral("dd/mm/yyyy"));
    QVERIFY(sheet.cell(QStringLiteral("E2")).isNumber());
    const QString pdf = enginetest::pdfText(dir.filePath(QStringLiteral("ctes.pdf")));
    QVERIFY2(pdf.contains(QStringLiteral("CT-es da empresa 9")), qPrintable(pdf));
    // Kept beside the test for a look.
    const QString kept =
        QCoreApplication::applicationDirPath() + QStringLiteral("/host_export.pdf");
    // QFile::copy does not overwrite an existing file, so the earlier copy is removed first.
    QFile::remove(kept);
    QVERIFY(QFile::copy(dir.filePath(QStringLiteral("ctes.pdf")), kept));
}

QTEST_MAIN(TestHostExport)
#include "test_host_export.moc"
