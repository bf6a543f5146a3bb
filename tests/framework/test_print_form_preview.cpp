// The report form base's preview and print entries: a real report shown in
// the preview window, which is released once the user closes it, and printed
// on the printer the user set up for the form.

#include "EngineTestSupport.h"

#include "engine/data/MemoryCursor.h"
#include "engine/generation/Report.h"
#include "framework/TF_Print_Form5.h"
#include "framework/preview/PreviewViewer.h"
#include "framework/preview/TF_Preview.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace korva;

class TestPrintFormPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsTheReportAndReleasesTheWindow();
    void printsOnTheConfiguredPrinter();
};

namespace {

ReportLayout rowsLayout()
{
    return enginetest::layoutFromXml(QStringLiteral(R"(
<report units="in" pipeline="rows" font="Arial" size="8">
  <pipeline name="rows"/>
  <band kind="detail" name="detail" height="0.25">
    <field name="txtN" left="0" top="0" width="2" height="0.2" field="N"/>
  </band>
</report>)"));
}

// Accepts the next print dialog once it shows; tells which printer it was on.
void acceptPrintDialog(QPrinter **shownOn)
{
    QTimer::singleShot(0, [shownOn] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *shownOn = dialog->printer();
        dialog->accept();
    });
}

} // namespace

void TestPrintFormPreview::previewShowsTheReportAndReleasesTheWindow()
{
    MemoryCursor rows({QStringLiteral("N")},
                      {{QStringLiteral("linha 1")}, {QStringLiteral("linha 2")}});
    Report report(rowsLayout());
    report.setCursor(QStringLiteral("rows"), &rows);

    TF_Print_Form5 form;
    QPointer<TF_Preview> shown;
    int pages = 0;
    QTimer::singleShot(0, this, [&] {
        shown = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        QTRY_VERIFY(!shown->ppViewer1()->isGenerating());
        pages = shown->ppViewer1()->pageCount();
        shown->close();
    });
    form.Preview(&form, report);

    QCOMPARE(pages, 1);
    QVERIFY(shown); // released once pending events are handled
    QTRY_VERIFY(shown.isNull());
}

void TestPrintFormPreview::printsOnTheConfiguredPrinter()
{
    MemoryCursor rows({QStringLiteral("N")},
                      {{QStringLiteral("linha 1")}, {QStringLiteral("linha 2")}});
    Report report(rowsLayout());
    report.setCursor(QStringLiteral("rows"), &rows);
    QTemporaryDir dir;
    TF_Print_Form5 form;

    // The user sets the form's printer up: printing into a file.
    QPrinter *shownOn = nullptr;
    const QString configured = dir.filePath(QStringLiteral("configurada.pdf"));
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownOn = dialog->printer();
        dialog->reject();
    });
    form.B_ConfiguraClick(&form);
    QCOMPARE(shownOn, form.printer());
    form.printer()->setOutputFormat(QPrinter::PdfFormat);
    form.printer()->setOutputFileName(configured);

    // "Imprime": the dialog comes up on that printer, and the pages go there.
    shownOn = nullptr;
    acceptPrintDialog(&shownOn);
    form.Print(form.B_Imprime(), report);
    QCOMPARE(shownOn, form.printer());
    QVERIFY(QFile::exists(configured));
    QVERIFY(enginetest::pdfText(configured).contains(QStringLiteral("linha 2")));

    // Printing from the preview uses the same printer.
    const QString fromPreview = dir.filePath(QStringLiteral("da-visualizacao.pdf"));
    form.printer()->setOutputFileName(fromPreview);
    shownOn = nullptr;
    QTimer::singleShot(0, this, [&] {
        auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        QTRY_VERIFY(preview->ppViewer1()->pageCount() == 1 &&
                    !preview->ppViewer1()->isGenerating());
        acceptPrintDialog(&shownOn);
        preview->B_Imprime()->click();
        preview->close();
    });
    form.Preview(&form, report);
    QCOMPARE(shownOn, form.printer());
    QVERIFY(enginetest::pdfText(fromPreview).contains(QStringLiteral("linha 1")));
}

QTEST_MAIN(TestPrintFormPreview)
#include "test_print_form_preview.moc"
