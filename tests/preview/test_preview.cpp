#include "DriverBillingFixture.h"
#include "EngineTestSupport.h"

#include "core/Errors.h"
#include "core/ModuleFormats.h"
#include "engine/data/MemoryCursor.h"
#include "engine/generation/Report.h"
#include "framework/TNumEdit.h"
#include "framework/preview/PreviewViewer.h"
#include "framework/preview/TF_Preview.h"
#include "session/MessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>

using namespace korva;

// The preview window driven for real (offscreen): the pages are generated
// once when the page box first takes the focus; navigation by buttons, the
// page box and its keys; zoom choices; the menu keys; errors reaching the
// message service while the window stays open.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { moduleFormats() = ModuleFormats(); }
    void opensOnPageOneAtPageWidth();
    void typedPageWithEnterOrTab();
    void buttonsMoveAndTheBoxFollows();
    void pageKeysCrossPageEdges();
    void endAndHomeKeys();
    void zoomChoices();
    void menuKeys();
    void generationErrorKeepsTheWindowOpen();
    void failedGenerationIsNotRunAgain();
    void closingStopsGeneration();
    void retranslatesOnLanguageChange();
};

namespace {

// Runs `steps` while the preview shows `report` modally, then closes it.
void inPreview(Report &report, const std::function<void(TF_Preview &)> &steps)
{
    TF_Preview preview;
    bool ran = false;
    QTimer::singleShot(0, &preview, [&] {
        const auto close = qScopeGuard([&] { preview.close(); });
        ran = true;
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTRY_VERIFY(preview.executed());
        QTRY_VERIFY(!preview.ppViewer1()->isGenerating());
        steps(preview);
    });
    preview.Execute(report);
    QVERIFY(ran);
}

void key(TF_Preview &p, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p, Qt::Key(k), m);
}

} // namespace

void TestPreview::opensOnPageOneAtPageWidth()
{
    MessageRecorder messages;
    DriverBillingFixture f;
    inPreview(f.report(), [&](TF_Preview &p) {
        QVERIFY(p.windowState() & Qt::WindowMaximized);
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualização"));
        QCOMPARE(p.AdrockComboBox1()->currentText(), QStringLiteral("Largura da Página"));
        QCOMPARE(p.ppViewer1()->zoomSetting(), PreviewViewer::ZoomSetting::PageWidth);
        QCOMPARE(p.NumEdit1()->value(), 1.0);
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1());
        const int pages = p.ppViewer1()->pageCount();
        QVERIFY(pages >= 3);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 1);
        QCOMPARE(p.L_Status()->text(), QStringLiteral("Página 1 de %1").arg(pages));
        // Page width: the page fills the width less 30 pixels on each side.
        const double width = p.ppViewer1()->dotsPerInch() * 297 / 25.4;
        QVERIFY(std::abs(width + 60 - p.ppViewer1()->viewport()->width()) < 2);

        const QString keep = qEnvironmentVariable("KORVA_ENGINE_TEST_OUT");
        if (!keep.isEmpty())
            p.grab().save(keep + QStringLiteral("/preview-window.png"));
    });
    QCOMPARE(f.beforePrintRuns, 1);
    QVERIFY(messages.entries().isEmpty());
}

void TestPreview::typedPageWithEnterOrTab()
{
    MessageRecorder messages;
    DriverBillingFixture f;
    inPreview(f.report(), [&](TF_Preview &p) {
        TNumEdit *box = p.NumEdit1();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("3"));
        const int beeps = messages.beeps();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 3);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(messages.beeps(), beeps + 1); // the box refuses the Enter itself
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2"));
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 2);
        QCOMPARE(QApplication::focusWidget(), p.AdrockComboBox1());
        // A page the report does not have: the viewer takes the nearest.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("99"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), p.ppViewer1()->pageCount());
        QCOMPARE(box->value(), double(p.ppViewer1()->pageCount()));
        // Out of range again on the page already shown (no page change): the
        // box still says which page that is, past either end.
        for (const auto &[typed, shown] :
             {std::pair{QStringLiteral("99"), p.ppViewer1()->pageCount()},
              std::pair{QStringLiteral("1"), 1}, std::pair{QStringLiteral("0"), 1}}) {
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(p.ppViewer1()->absolutePageNo(), shown);
            QCOMPARE(box->value(), double(shown));
        }
    });
    QCOMPARE(f.beforePrintRuns, 1);
}

void TestPreview::buttonsMoveAndTheBoxFollows()
{
    DriverBillingFixture f;
    inPreview(f.report(), [&](TF_Preview &p) {
        const int last = p.ppViewer1()->pageCount();
        QTest::mouseClick(p.SpeedButton5(), Qt::LeftButton);
        QCOMPARE(p.NumEdit1()->value(), 2.0);
        QTest::mouseClick(p.SpeedButton6(), Qt::LeftButton);
        QCOMPARE(p.NumEdit1()->value(), double(last));
        QCOMPARE(p.L_Status()->text(), QStringLiteral("Página %1 de %1").arg(last));
        QTest::mouseClick(p.SpeedButton4(), Qt::LeftButton);
        QCOMPARE(p.NumEdit1()->value(), double(last - 1));
        QTest::mouseClick(p.SpeedButton3(), Qt::LeftButton);
        QCOMPARE(p.NumEdit1()->value(), 1.0);
        QTest::mouseClick(p.SpeedButton4(), Qt::LeftButton);
        QCOMPARE(p.NumEdit1()->value(), 1.0);
    });
}

void TestPreview::pageKeysCrossPageEdges()
{
    DriverBillingFixture f;
    inPreview(f.report(), [&](TF_Preview &p) {
        QScrollBar *v = p.ppViewer1()->verticalScrollBar();
        // Large enough for the page to be taller than the window.
        p.ppViewer1()->setZoomPercentage(150);
        QVERIFY(v->maximum() > 10 * v->singleStep());
        // Not at the bottom: Page Down scrolls ten lines.
        key(p, Qt::Key_PageDown);
        QCOMPARE(v->value(), std::min(v->maximum(), 10 * v->singleStep()));
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 1);
        // At the bottom: the next page, from its top.
        v->setValue(v->maximum());
        key(p, Qt::Key_PageDown);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 2);
        QCOMPARE(v->value(), 0);
        QCOMPARE(p.NumEdit1()->value(), 2.0);
        // At the top: the previous page, at its bottom.
        key(p, Qt::Key_PageUp);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 1);
        QCOMPARE(v->value(), v->maximum());
        // Arrow keys scroll a line.
        key(p, Qt::Key_Up);
        QCOMPARE(v->value(), v->maximum() - v->singleStep());
        key(p, Qt::Key_Down);
        QCOMPARE(v->value(), v->maximum());
    });
}

void TestPreview::endAndHomeKeys()
{
    DriverBillingFixture f;
    inPreview(f.report(), [&](TF_Preview &p) {
        QScrollBar *v = p.ppViewer1()->verticalScrollBar();
        p.ppViewer1()->setZoomPercentage(150);
        QVERIFY(v->maximum() > 0);
        key(p, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 1);
        QCOMPARE(v->value(), v->maximum());
        key(p, Qt::Key_Home);
        QCOMPARE(v->value(), 0);
        key(p, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), p.ppViewer1()->pageCount());
        QCOMPARE(p.NumEdit1()->value(), double(p.ppViewer1()->pageCount()));
        key(p, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(p.ppViewer1()->absolutePageNo(), 1);
    });
}

void TestPreview::zoomChoices()
{
    DriverBillingFixture f;
    inPreview(f.report(), [&](TF_Preview &p) {
        QComboBox *zoom = p.AdrockComboBox1();
        auto choose = [&](const QString &text) {
            zoom->setFocus();
            const int index = zoom->findText(text);
            QVERIFY(index >= 0);
            zoom->setCurrentIndex(index);
            emit zoom->activated(index);
        };
        const double screen = p.ppViewer1()->logicalDpiX();
        choose(QStringLiteral("Tamanho Normal"));
        const double normal = p.ppViewer1()->dotsPerInch();
        QCOMPARE(normal, screen);
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1());
        choose(QStringLiteral("100%"));
        QCOMPARE(p.ppViewer1()->dotsPerInch(), normal);
        choose(QStringLiteral("50%"));
        QCOMPARE(p.ppViewer1()->dotsPerInch(), screen / 2);
        choose(QStringLiteral("Página Inteira"));
        const QSize view = p.ppViewer1()->viewport()->size();
        const double dpi = p.ppViewer1()->dotsPerInch();
        QVERIFY(210 / 25.4 * dpi + 60 <= view.height() + 1);
        QVERIFY(297 / 25.4 * dpi + 60 <= view.width() + 1);
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1());
    });
    // The pages were generated once, whatever the zoom did.
    QCOMPARE(f.beforePrintRuns, 1);
}

void TestPreview::menuKeys()
{
    DriverBillingFixture f;
    bool printDialogSeen = false;
    bool closedByEsc = false;
    inPreview(f.report(), [&](TF_Preview &p) {
        QCOMPARE(p.PopupMenu1()->actions().size(), 6);
        key(p, Qt::Key_Z, Qt::ControlModifier); // not the box's undo
        QCOMPARE(QApplication::focusWidget(), p.AdrockComboBox1());
        key(p, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1());
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                printDialogSeen = dialog != &p;
                dialog->reject();
            }
        });
        key(p, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(printDialogSeen);
        QVERIFY(p.isVisible());
        p.activateWindow(); // the platform gives it back after the dialog
        QVERIFY(QTest::qWaitForWindowActive(&p));
        key(p, Qt::Key_Escape);
        closedByEsc = !p.isVisible();
    });
    QVERIFY(closedByEsc);
}

void TestPreview::generationErrorKeepsTheWindowOpen()
{
    MessageRecorder messages;
    DriverBillingFixture f;
    // A handler that fails once the second page is under way.
    f.report().band(QStringLiteral("ppDetailBand1")).beforePrint = QStringLiteral("failing");
    f.report().on(QStringLiteral("failing"), [](ReportContext &ctx) {
        if (ctx.pageNumber() == 2)
            throw Error(QStringLiteral("Falha ao ler os dados."));
    });
    TF_Preview preview;
    bool checked = false;
    QTimer::singleShot(0, &preview, [&] {
        const auto close = qScopeGuard([&] { preview.close(); });
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTRY_COMPARE(messages.texts(), QStringList{QStringLiteral("Falha ao ler os dados.")});
        QVERIFY(preview.isVisible());
        QVERIFY(!preview.ppViewer1()->isGenerating());
        // The first page was shown and stays; no total is claimed for a
        // report that did not finish, and it is not printed half.
        QCOMPARE(preview.ppViewer1()->absolutePageNo(), 1);
        QCOMPARE(preview.L_Status()->text(), QStringLiteral("Página 1 - relatório incompleto"));
        messages.clear();
        preview.B_Imprime()->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                       "O relatório está incompleto e não pode ser impresso.")});
        checked = true;
    });
    preview.Execute(f.report());
    QVERIFY(checked);
}

namespace {

// One text per row of a MemoryCursor; `rows` rows of 0.25 inch.
ReportLayout rowsLayout()
{
    return enginetest::layoutFromXml(QStringLiteral(R"(
<report units="in" pipeline="rows" font="Arial" size="8">
  <pipeline name="rows"/>
  <band kind="detail" name="detail" height="0.25" beforePrint="detailBeforePrint">
    <field name="txtN" left="0" top="0" width="2" height="0.2" field="N"/>
  </band>
</report>)"));
}

QList<QVariantList> numberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{QStringLiteral("linha %1").arg(i)};
    return rows;
}

} // namespace

void TestPreview::failedGenerationIsNotRunAgain()
{
    MessageRecorder messages;
    MemoryCursor rows({QStringLiteral("N")}, numberedRows(3));
    Report report(rowsLayout());
    report.setCursor(QStringLiteral("rows"), &rows);
    int runs = 0;
    report.on(QStringLiteral("detailBeforePrint"), [&runs](ReportContext &) {
        ++runs;
        throw Error(QStringLiteral("Falha ao ler os dados."));
    });
    TF_Preview preview;
    bool checked = false;
    QTimer::singleShot(0, &preview, [&] {
        const auto close = qScopeGuard([&] { preview.close(); });
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTRY_COMPARE(messages.texts(), QStringList{QStringLiteral("Falha ao ler os dados.")});
        QCOMPARE(runs, 1);
        QCOMPARE(preview.L_Status()->text(), QStringLiteral("Relatório incompleto"));
        // Every way back into the page box: a zoom choice, Ctrl+G.
        QComboBox *zoom = preview.AdrockComboBox1();
        zoom->setFocus();
        zoom->setCurrentIndex(2);
        emit zoom->activated(2);
        key(preview, Qt::Key_Z, Qt::ControlModifier);
        key(preview, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), preview.NumEdit1());
        QCOMPARE(runs, 1);
        QCOMPARE(messages.entries().size(), 1);
        checked = true;
    });
    preview.Execute(report);
    QVERIFY(checked);
}

void TestPreview::closingStopsGeneration()
{
    MessageRecorder messages;
    // Far more pages than one building slice makes: each row takes a while,
    // as a row that runs a detail query does.
    MemoryCursor rows({QStringLiteral("N")}, numberedRows(20000));
    Report report(rowsLayout());
    report.setCursor(QStringLiteral("rows"), &rows);
    int printed = 0;
    report.on(QStringLiteral("detailBeforePrint"), [&printed](ReportContext &) {
        ++printed;
        QThread::usleep(200);
    });

    TF_Preview preview; // still alive after closing, as a window awaiting its release
    int printedAtClose = -1;
    QTimer::singleShot(0, &preview, [&] {
        const auto close = qScopeGuard([&] { preview.close(); });
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        QTRY_VERIFY(preview.ppViewer1()->pageCount() > 0);
        QVERIFY(preview.ppViewer1()->isGenerating());
        preview.close();
        printedAtClose = printed;
    });
    preview.Execute(report);
    QVERIFY(printedAtClose > 0);
    QVERIFY(!preview.ppViewer1()->isGenerating());

    // The next window of the flow (the bonus report's preview) runs its own
    // loop: nothing of the closed report runs meanwhile.
    QDialog next;
    QTimer::singleShot(300, &next, &QDialog::accept);
    next.exec();
    QCOMPARE(printed, printedAtClose);
    QVERIFY(messages.entries().isEmpty());
}

void TestPreview::retranslatesOnLanguageChange()
{
    DriverBillingFixture f;
    inPreview(f.report(), [&](TF_Preview &p) {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/preview_en.qm")));
        QCoreApplication::installTranslator(&english);
        const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
        QTRY_COMPARE(p.windowTitle(), QStringLiteral("Preview"));
        QCOMPARE(p.AdrockComboBox1()->itemText(0), QStringLiteral("Page Width"));
        QCOMPARE(p.AdrockComboBox1()->currentIndex(), 0);
        QCOMPARE(p.L_Status()->text(),
                 QStringLiteral("Page 1 of %1").arg(p.ppViewer1()->pageCount()));
        QCOMPARE(p.B_Sair()->text(), QStringLiteral("E&xit"));
        // The zoom list still works by its (now English) texts.
        const int index = p.AdrockComboBox1()->findText(QStringLiteral("Normal Size"));
        p.AdrockComboBox1()->setCurrentIndex(index);
        emit p.AdrockComboBox1()->activated(index);
        QCOMPARE(p.ppViewer1()->zoomSetting(), PreviewViewer::ZoomSetting::Percentage);
        QCOMPARE(p.ppViewer1()->zoomPercentage(), 100);
    });
}

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
