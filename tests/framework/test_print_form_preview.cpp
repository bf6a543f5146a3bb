// The report form base's preview entry: a real report shown in the preview
// window, which is released once the user closes it.

#include "EngineTestSupport.h"

#include "engine/data/MemoryCursor.h"
#include "engine/generation/Report.h"
#include "framework/TF_Print_Form5.h"
#include "framework/preview/PreviewViewer.h"
#include "framework/preview/TF_Preview.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace korva;

class TestPrintFormPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsTheReportAndReleasesTheWindow();
};

void TestPrintFormPreview::previewShowsTheReportAndReleasesTheWindow()
{
    MemoryCursor rows({QStringLiteral("N")}, {{QStringLiteral("linha 1")}, {QStringLiteral("linha 2")}});
    Report report(enginetest::layoutFromXml(QStringLiteral(R"(
<report units="in" pipeline="rows" font="Arial" size="8">
  <pipeline name="rows"/>
  <band kind="detail" name="detail" height="0.25">
    <field name="txtN" left="0" top="0" width="2" height="0.2" field="N"/>
  </band>
</report>)")));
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

QTEST_MAIN(TestPrintFormPreview)
#include "test_print_form_preview.moc"
