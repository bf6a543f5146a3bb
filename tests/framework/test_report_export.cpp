// The export dialog and the report forms' export operations, on real files:
// workbooks read back from their sheet XML, PDFs through poppler.

#include "EngineTestSupport.h"

#include "core/Errors.h"
#include "core/Query.h"
#include "engine/data/MemoryCursor.h"
#include "engine/generation/Report.h"
#include "framework/ExportProgress.h"
#include "framework/SpreadsheetOpener.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_RelatorioExportar.h"
#include "session/LanguageDispatcher.h"
#include "session/MessageService.h"
#include "tests/support/FileContents.h"
#include "tests/support/XlsxReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace korva;
using korva::test::XlsxReader;
using Kind = MessageService::Kind;

namespace {

// Expected as the single Information message for each failed Excel export, and as the Portuguese
// baseline in the language test.
const QString excelFailed = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
// The message shown once after each export that succeeds.
const QString exportedOk = QStringLiteral("Relatório exportado com sucesso");
// Asked when the target file exists. The recorder's queued false answers it No, and the file must
// then stay as it was.
const QString overwrite =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");

// Records what would have been opened; opens nothing.
class FakeOpener : public SpreadsheetOpener
{
public:
    // Value returned by openWithDesktop. Set it to false to force the fall back to the second
    // opener.
    bool desktopWorks = true;
    bool libreOfficeWorks = true;
    // Each attempt in order, written as "desktop <path>" or "libreoffice <path>".
    QStringList calls;
    bool openWithDesktop(const QString &path) override
    {
        calls << QStringLiteral("desktop ") + path;
        return desktopWorks;
    }
    bool openWithLibreOffice(const QString &path) override
    {
        calls << QStringLiteral("libreoffice ") + path;
        return libreOfficeWorks;
    }
};

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogLooksAsDesigned();
    void emptyPathAsksForOne();
    void excelWritesThePathAsTypedAndOffersToOpen();
    void openingFallsBackAndWarns();
    void excelFailureShowsOneMessageAndLeavesNoFile();
    void pdfSuffixIsAppendedOnce();
    void pdfOverwriteNoLeavesTheFile();
    void browseOffersTheSelectedFormat();
    void fittedExportAsksAndRestoresTheCursor();
    void progressCancels();
    void textsFollowTheLanguage();
    void acceleratorsAreDistinct();

private:
    // A file name inside this test's own temporary directory.
    QString target(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<Query> openRows();
    void clickSalvar(TF_RelatorioExportar &dialog, int format, const QString &path);

    // One in-memory SQLite connection, named "export", made once and shared by every test.
    QSqlDatabase m_db;
    // Replaced in init, so every test starts with an empty directory; several tests check it is
    // still empty.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageRecorder> m_messages;
    // Points into the fake that SpreadsheetOpener holds after replace. It is only valid between
    // init and cleanup.
    FakeOpener *m_opener = nullptr;
    // The opener that was in place before init, put back by cleanup.
    std::unique_ptr<SpreadsheetOpener> m_realOpener;
    // The report reads these rows through a pointer, so they must stay alive as long as m_report.
    std::unique_ptr<MemoryCursor> m_reportRows;
    std::unique_ptr<Report> m_report;
};

// codigo is TEXT with leading zeros, so the exports show whether "00123" stays text or turns into
// 123.
void TestReportExport::initTestCase()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("export"));
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(m_db.open());
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE viagem (codigo TEXT, motorista TEXT, valor REAL, "
                                  "saida TEXT)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO viagem VALUES ('00123', 'ANA SOUZA', 1500.25, "
                                  "'2026-03-15'), ('00124', 'BRUNO LIMA', 980, '2026-03-16')")));
}

void TestReportExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_messages = std::make_unique<MessageRecorder>();
    auto opener = std::make_unique<FakeOpener>();
    m_opener = opener.get();
    // replace hands back the previous opener so that cleanup can restore it.
    m_realOpener = SpreadsheetOpener::replace(std::move(opener));
    m_reportRows = std::make_unique<MemoryCursor>(
        QStringList{QStringLiteral("MOTORISTA")},
        QList<QVariantList>{{QStringLiteral("ANA SOUZA")}, {QStringLiteral("BRUNO LIMA")}});
    m_report = std::make_unique<Report>(enginetest::layoutFromXml(QStringLiteral(R"(
<report units="mm" pipeline="rows" font="Arial" size="10">
  <pipeline name="rows"/>
  <band kind="detail" name="detail" height="6">
    <field name="txtMotorista" left="0" top="0" width="80" height="5" field="MOTORISTA"/>
  </band>
</report>)")));
    m_report->setCursor(QStringLiteral("rows"), m_reportRows.get());
}

void TestReportExport::cleanup()
{
    SpreadsheetOpener::replace(std::move(m_realOpener));
    m_messages.reset();
    m_report.reset();
}

// The aliases set the upper-case column names that become the header cells, for example A1 =
// "CODIGO". The ordering puts "00123" in row 2.
std::unique_ptr<Query> TestReportExport::openRows()
{
    auto q = std::make_unique<Query>(m_db);
    q->setSql(QStringLiteral("SELECT codigo AS CODIGO, motorista AS MOTORISTA, valor AS VALOR, "
                             "saida AS SAIDA FROM viagem ORDER BY codigo"));
    q->open();
    return q;
}

// Format 0 is Excel and 1 is PDF. B_Localiza is the save button, so the click runs the export at
// once.
void TestReportExport::clickSalvar(TF_RelatorioExportar &dialog, int format, const QString &path)
{
    dialog.cxComboFormaExportar()->setCurrentIndex(format);
    dialog.caminho()->setText(path);
    dialog.B_Localiza()->click();
}

void TestReportExport::dialogLooksAsDesigned()
{
    TF_RelatorioExportar dialog;
    dialog.cxComboFormaExportar()->setCurrentIndex(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Exportar"));
    QCOMPARE(dialog.size(), QSize(489, 168));
    QCOMPARE(dialog.cxComboFormaExportar()->currentText(), QStringLiteral("Excel"));
    QCOMPARE(dialog.cxComboFormaExportar()->count(), 2);
    QCOMPARE(dialog.cxComboFormaExportar()->itemText(1), QStringLiteral("PDF"));
    QCOMPARE(dialog.B_Localiza()->text(), QStringLiteral("Sa&lvar"));
    QCOMPARE(dialog.B_Localiza()->toolTip(), QStringLiteral("Salvar"));
    QVERIFY(dialog.B_Localiza()->isVisible());
    // The detail and print buttons exist but stay hidden in this dialog.
    QVERIFY(!dialog.b_detalhe()->isVisible());
    QVERIFY(!dialog.b_imprime()->isVisible());
    QCOMPARE(dialog.b_arquivo()->size(), QSize(20, 22));
    QCOMPARE(dialog.caminho()->width() >= 331, true);
    // The hidden report form the exports run on.
    QVERIFY(dialog.exportador());
    QVERIFY(!dialog.exportador()->isVisible());

    // Tab order: format list, then path.
    dialog.cxComboFormaExportar()->setFocus();
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.caminho());

    // Saves a picture of the dialog next to the test executable. The test fails if it can't be
    // written.
    const QString picture = QCoreApplication::applicationDirPath() + "/export_dialog.png";
    QVERIFY(dialog.grab().save(picture));
}

void TestReportExport::emptyPathAsksForOne()
{
    auto rows = openRows();
    TF_RelatorioExportar dialog;
    dialog.Q_Registro = rows.get();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A path of spaces counts as empty, so nothing is written and the path box gets the focus
    // back.
    clickSalvar(dialog, 0, QStringLiteral("   "));
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por "
                                        "favor, verifique!")});
    QCOMPARE(QApplication::focusWidget(), dialog.caminho());
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// Excel keeps the path exactly as typed, "viagens" with no suffix added. The question after the
// export is answered No, so nothing is opened.
void TestReportExport::excelWritesThePathAsTypedAndOffersToOpen()
{
    auto rows = openRows();
    TF_RelatorioExportar dialog;
    dialog.Q_Registro = rows.get();
    const QString path = target(QStringLiteral("viagens"));

    m_messages->queueAnswer(false); // do not open it
    clickSalvar(dialog, 0, path);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("viagens")});
    QCOMPARE(m_messages->entries().size(), 1);
    QCOMPARE(m_messages->entries()[0].kind, Kind::Question);
    QCOMPARE(m_messages->entries()[0].caption, QStringLiteral(".:: Processo Concluído ::."));
    QCOMPARE(m_messages->entries()[0].text,
             QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
    QVERIFY(m_opener->calls.isEmpty());

    const XlsxReader x(path);
    QCOMPARE(x.sheetNames(), (QStringList{QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
    const auto s = x.sheet(0);
    QCOMPARE(s.cell(QStringLiteral("A1")).value, QStringLiteral("CODIGO"));
    QCOMPARE(s.cell(QStringLiteral("A2")).value, QStringLiteral("00123")); // text stays text
    QCOMPARE(s.cell(QStringLiteral("C3")).number(), 980.0);
    // The header row plus the two data rows. The export leaves the query at its end.
    QCOMPARE(s.rowCount(), 3);
    QVERIFY(rows->eof());

    // Saving again from the same dialog: same workbook; Yes opens it.
    m_messages->clear();
    clickSalvar(dialog, 0, path);
    QCOMPARE(XlsxReader(path).sheetNames().size(), 2);
    QCOMPARE(m_opener->calls, QStringList{QStringLiteral("desktop ") + path});
    // The second save over the existing file asks no overwrite question; the one entry is the
    // question about opening it.
    QCOMPARE(m_messages->entries().size(), 1);
}

// The desktop opener is tried first and LibreOffice only after it fails. A warning appears only
// when both fail.
void TestReportExport::openingFallsBackAndWarns()
{
    TF_Print_Form5 form;
    m_opener->desktopWorks = false;
    form.abrir_planilha(QStringLiteral("/tmp/a.xlsx"));
    QCOMPARE(m_opener->calls, (QStringList{QStringLiteral("desktop /tmp/a.xlsx"),
                                           QStringLiteral("libreoffice /tmp/a.xlsx")}));
    QVERIFY(m_messages->entries().isEmpty());

    m_opener->libreOfficeWorks = false;
    form.abrir_planilha(QStringLiteral("/tmp/a.xlsx"));
    QCOMPARE(m_messages->entries().size(), 1);
    QCOMPARE(m_messages->entries()[0].kind, Kind::Warning);
    QCOMPARE(m_messages->entries()[0].caption, QStringLiteral(".:: Advertência ::."));
    QCOMPARE(m_messages->entries()[0].text,
             QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                            "Verifique se algum destes softwares estão instalado!"));
}

void TestReportExport::excelFailureShowsOneMessageAndLeavesNoFile()
{
    TF_Print_Form5 form;
    auto rows = openRows();
    // The directory does not exist, so the write fails, the error message appears once and no file
    // is left.
    const QString nowhere = target(QStringLiteral("nao/existe.xlsx"));
    form.exportar_excel2(rows.get(), nowhere);
    QCOMPARE(m_messages->texts(), QStringList{excelFailed});
    QCOMPARE(m_messages->entries()[0].kind, Kind::Information);
    QVERIFY(!QFile::exists(nowhere));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A closed query, and none at all: the same single message, and an
    // existing file stays as it was.
    m_messages->clear();
    const QString kept = target(QStringLiteral("antigo.xlsx"));
    QVERIFY(korva::test::writeFileContents(kept, "old"));
    Query closed(m_db);
    // A closed query and a null query each give the same failure message and leave the old file as
    // it was.
    form.exportar_excel2(&closed, kept);
    form.exportar_excel2(nullptr, kept);
    QCOMPARE(m_messages->texts(), (QStringList{excelFailed, excelFailed}));
    QCOMPARE(korva::test::fileContents(kept), QByteArray("old"));
}

void TestReportExport::pdfSuffixIsAppendedOnce()
{
    TF_RelatorioExportar dialog;
    dialog.ppRelatorio = m_report.get();
    // ".pdf" is added to "relatorio". "outro.PDF" already ends in the suffix in another case and
    // keeps it without a second one.
    clickSalvar(dialog, 1, target(QStringLiteral("relatorio")));
    clickSalvar(dialog, 1, target(QStringLiteral("outro.PDF")));
    // Sorted by name, "outro.PDF" comes before "relatorio.pdf".
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("outro.PDF"), QStringLiteral("relatorio.pdf")}));
    QCOMPARE(m_messages->texts(), (QStringList{exportedOk, exportedOk}));
    const QString text = enginetest::pdfText(target(QStringLiteral("relatorio.pdf")));
    QVERIFY2(text.contains(QStringLiteral("ANA SOUZA")) && text.contains("BRUNO LIMA"),
             qPrintable(text));

    // No report to print: an error, no file.
    dialog.ppRelatorio = nullptr;
    QVERIFY_THROWS_EXCEPTION(Error, dialog.B_LocalizaClick(dialog.B_Localiza()));
}

void TestReportExport::pdfOverwriteNoLeavesTheFile()
{
    TF_Print_Form5 form;
    const QString path = target(QStringLiteral("existente.pdf"));
    QVERIFY(korva::test::writeFileContents(path, "old pdf"));
    m_messages->queueAnswer(false);
    form.exportar_pdf(*m_report, path);
    QCOMPARE(m_messages->texts(), QStringList{overwrite});
    QCOMPARE(korva::test::fileContents(path), QByteArray("old pdf"));

    // Yes replaces it; an engine or file error raises and shows no success.
    m_messages->clear();
    form.exportar_pdf(*m_report, path);
    QCOMPARE(m_messages->texts(), (QStringList{overwrite, exportedOk}));
    QVERIFY(korva::test::fileContents(path).startsWith("%PDF"));
    m_messages->clear();
    // The file does not exist yet, so no overwrite question comes first. The error throws before
    // any success message.
    QVERIFY_THROWS_EXCEPTION(Error, form.exportar_pdf(*m_report, target("nao/existe.pdf")));
    QVERIFY(m_messages->texts().isEmpty());
}

void TestReportExport::browseOffersTheSelectedFormat()
{
    TF_RelatorioExportar dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int format : {1, 0}) {
        dialog.cxComboFormaExportar()->setCurrentIndex(format);
        dialog.caminho()->setText(target(QStringLiteral("saida")));
        QString suffix;
        QStringList filters;
        // The chooser runs its own modal loop, so the timer fires inside that loop and accepts it
        // from there.
        QTimer::singleShot(0, this, [&] {
            auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            suffix = chooser->defaultSuffix();
            filters = chooser->nameFilters();
            QMetaObject::invokeMethod(chooser, "accept");
        });
        dialog.b_arquivo()->click();
        const QString ext = format == 1 ? QStringLiteral("pdf") : QStringLiteral("xlsx");
        QCOMPARE(suffix, ext);
        QCOMPARE(filters.size(), 1);
        QVERIFY(filters[0].endsWith(QStringLiteral("(*.") + ext + QStringLiteral(")")));
        // The accepted path gets the chosen format's suffix: "saida" becomes "saida.pdf", then
        // "saida.xlsx".
        QCOMPARE(dialog.caminho()->text(), target(QStringLiteral("saida.") + ext));
    }
}

void TestReportExport::fittedExportAsksAndRestoresTheCursor()
{
    TF_Print_Form5 form;
    auto rows = openRows();
    const QString path = target(QStringLiteral("automacao.xlsx"));
    // Three columns are written, so there is no column D. Unlike the dialog's export, "00123" is
    // written as the number 123.
    form.exportar_excel(*rows, path, 3);
    QCOMPARE(m_messages->texts(), QStringList{exportedOk});
    const auto s = XlsxReader(path).sheet(0);
    QCOMPARE(s.cell(QStringLiteral("A2")).number(), 123.0); // "00123" as typed in
    QVERIFY(!s.has(QStringLiteral("D1")));                  // three columns only

    // No to the overwrite question: untouched, nothing more said.
    m_messages->clear();
    m_messages->queueAnswer(false);
    const QByteArray before = korva::test::fileContents(path);
    // The temporary query lives until the end of this statement, which covers the whole export.
    form.exportar_excel(*openRows(), path, 0);
    QCOMPARE(m_messages->texts(), QStringList{overwrite});
    QCOMPARE(korva::test::fileContents(path), before);

    // More columns than fields: an error, the cursor back, no success.
    m_messages->clear();
    const QString other = target(QStringLiteral("demais.xlsx"));
    // The query has four fields, so asking for five throws. The override cursor must be restored
    // and no file may be left.
    QVERIFY_THROWS_EXCEPTION(Error, form.exportar_excel(*openRows(), other, 5));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(m_messages->texts().isEmpty());
    QVERIFY(!QFile::exists(other));
}

void TestReportExport::progressCancels()
{
    QWidget parent;
    parent.show();
    ExportProgress progress(&parent);
    const WorkbookProgress rows = progress.rows();
    // The callback returns true to go on. No dialog appears before showAfterMs has passed since
    // the export began.
    QVERIFY(rows(512));
    QVERIFY(!progress.dialog()); // not yet: the export has only just begun
    QTest::qWait(ExportProgress::showAfterMs + 50);
    QVERIFY(rows(1024));
    QVERIFY(progress.dialog() && progress.dialog()->isVisible());
    // The label shows the number of rows done so far.
    QVERIFY(progress.dialog()->labelText().contains(QStringLiteral("1024")));
    progress.dialog()->cancel();
    // After a cancel the callback returns false, and the export is marked cancelled.
    QVERIFY(!rows(1536));
    QVERIFY(progress.isCancelled());
}

void TestReportExport::textsFollowTheLanguage()
{
    LanguageDispatcher dispatcher;
    TF_RelatorioExportar dialog;
    dispatcher.setActiveLanguage(2);
    // The language change is delivered through posted events, so they are sent before the texts
    // are checked.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog.B_Localiza()->text(), QStringLiteral("&Guardar"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label11"))->text(), QStringLiteral("Ruta"));
    TF_Print_Form5 form;
    form.exportar_excel2(nullptr, target(QStringLiteral("x.xlsx")));
    // Messages from the report form follow the active language too.
    QVERIFY(m_messages->lastText().startsWith(QStringLiteral("¡Error al generar el archivo!")));

    dispatcher.setActiveLanguage(3);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export"));
    QCOMPARE(dialog.B_Localiza()->toolTip(), QStringLiteral("Save"));
    // Language 1 brings back the Portuguese texts.
    dispatcher.setActiveLanguage(1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog.B_Localiza()->text(), QStringLiteral("Sa&lvar"));
}

// Every button the dialog shows has an accelerator of its own in each
// language, and Alt with "Salvar"'s letter saves.
void TestReportExport::acceleratorsAreDistinct()
{
    LanguageDispatcher dispatcher;
    TF_RelatorioExportar dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int language : {2, 3, 1}) {
        dispatcher.setActiveLanguage(language);
        QCoreApplication::sendPostedEvents();
        QList<QKeySequence> taken;
        for (const QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
            // QKeySequence::mnemonic gives Alt plus the letter after '&', or an empty sequence if
            // the text has no mnemonic.
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            // Hidden buttons and buttons without a mnemonic cannot clash, so they are skipped.
            if (!b->isVisible() || key.isEmpty())
                continue;
            QVERIFY2(!taken.contains(key), qPrintable(b->text() + QStringLiteral(" in language ") +
                                                      QString::number(language)));
            taken << key;
        }
        QVERIFY(taken.size() >= 2); // "Sair" and "Salvar" at least
    }
    // The loop ends on language 1, so the save button reads "Sa&lvar" again, and Alt+L must press
    // it.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.caminho()->setFocus();
    QTest::keyClick(dialog.caminho(), Qt::Key_L, Qt::AltModifier);
    // The path is empty, so the save reports the missing path. The retry waits until the shortcut
    // has been handled.
    QTRY_COMPARE(m_messages->texts(), QStringList{QStringLiteral(
                                          "Não foi informado o caminho para salvar o arquivo. Por "
                                          "favor, verifique!")});
}

// Creates the QApplication that the dialogs, message boxes and timers need.
QTEST_MAIN(TestReportExport)
#include "test_report_export.moc"
