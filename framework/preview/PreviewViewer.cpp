/*
 * Builds a report's pages in timed slices, keeps track of the page on show and of the zoom, and
 * paints that page into the scroll area's viewport. printToDevices() runs the first slice itself,
 * and the rest run from a zero-interval timer until buildMore() reports no more. Any throw passes
 * through failed(), which keeps the pages built so far. Page, zoom and size changes go through
 * relayout(); paintEvent() draws from an image cached per page, resolution and completeness;
 * updateStatus() signals only when its text changes.
 */
#include "framework/preview/PreviewViewer.h"

#include "core/Errors.h"
#include "engine/generation/Report.h"
#include "engine/layout/LayoutUnits.h"
#include "engine/output/PageImage.h"
#include "engine/print/PrinterOutput.h"
#include "session/HandlerGuard.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace korva {

namespace {
// Time budget handed to each buildMore() call, so the window goes on handling events between
// slices.
constexpr int kBuildSliceMs = 40;
// Pixels per scroll-bar single step; the preview window's arrow keys scroll by one step and Page
// Up/Down by ten.
constexpr int kLineStep = 20;
} // namespace

PreviewViewer::PreviewViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The page lies on a grey ground (the classic button-shadow colour).
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
    setFocusPolicy(Qt::NoFocus);
    // Interval 0: the next slice runs as soon as pending events are handled.
    m_builder.setInterval(0);
    connect(&m_builder, &QTimer::timeout, this, guard([this] { buildStep(); }));
    updateStatus();
}

PreviewViewer::~PreviewViewer() = default;

void PreviewViewer::setReport(Report *report)
{
    m_builder.stop();
    m_building = false;
    m_failed = false;
    m_report = report;
    m_document.clear();
    m_page = -1;
    m_cachePage = -1;
    relayout();
    updateStatus();
    emit pageChanged();
}

void PreviewViewer::printToDevices()
{
    if (!m_report)
        return;
    m_builder.stop();
    // Reset to -1 so that buildStep() moves to the first page as soon as it exists, as for a fresh
    // report.
    m_page = -1;
    m_cachePage = -1;
    m_building = true;
    m_failed = false;
    updateStatus();
    try {
        m_document.startBuilding(*m_report);
    } catch (...) {
        failed();
        throw;
    }
    // The first slice runs synchronously inside this call, so its errors reach the caller; later
    // slices run from the timer.
    buildStep();
}

void PreviewViewer::stopGenerating()
{
    m_builder.stop();
    if (m_building) {
        m_building = false;
        m_document.stopBuilding();
        updateStatus();
    }
}

void PreviewViewer::failed()
{
    m_builder.stop();
    m_building = false;
    m_failed = true;
    m_document.stopBuilding();
    if (m_page < 0 && m_document.pageCount() > 0)
        setPage(0);
    updateStatus();
}

void PreviewViewer::buildStep()
{
    // Stopped first: if building fails, the error goes to the guard, no
    // further step runs and the pages built so far stay on show.
    m_builder.stop();
    bool more = false;
    try {
        more = m_document.buildMore(kBuildSliceMs);
    } catch (...) {
        failed();
        throw;
    }
    m_building = more;
    // The first page is shown as soon as a slice produces it, so the user sees output while the
    // rest is built.
    if (m_page < 0 && m_document.pageCount() > 0)
        setPage(0);
    updateStatus();
    if (more)
        m_builder.start();
    else
        viewport()->update(); // the page count is known now
}

void PreviewViewer::finishBuilding()
{
    // Runs the remaining slices synchronously; a throw from a slice goes through failed(), ends
    // the loop and reaches the caller.
    while (m_building)
        buildStep();
}

void PreviewViewer::firstPage()
{
    gotoPage(1);
}

void PreviewViewer::priorPage()
{
    gotoPage(absolutePageNo() - 1);
}

void PreviewViewer::nextPage()
{
    gotoPage(absolutePageNo() + 1);
}

void PreviewViewer::lastPage()
{
    finishBuilding();
    gotoPage(pageCount());
}

void PreviewViewer::gotoPage(int pageNumber)
{
    if (pageCount() == 0)
        return;
    // Clamps to 1..pageCount() and converts to a zero-based index: with 5 pages, 9 gives index 4
    // and 0 gives index 0.
    setPage(std::clamp(pageNumber, 1, pageCount()) - 1);
}

void PreviewViewer::setPage(int index)
{
    if (index == m_page)
        return;
    m_page = index;
    relayout();
    viewport()->update();
    updateStatus();
    emit pageChanged();
}

void PreviewViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    // Leaving percentage mode resets the percentage to 100, the value dotsPerInch() uses while no
    // page is shown.
    if (setting != ZoomSetting::Percentage)
        m_zoomPercentage = 100;
    relayout();
    viewport()->update();
}

void PreviewViewer::setZoomPercentage(int percentage)
{
    m_zoomSetting = ZoomSetting::Percentage;
    m_zoomPercentage = std::max(1, percentage);
    relayout();
    viewport()->update();
}

double PreviewViewer::dotsPerInch() const
{
    const double screen = logicalDpiX();
    if (m_page < 0)
        return screen * m_zoomPercentage / 100.0;
    const QSizeF inches = m_document.page(m_page).size / kPageUnitsPerInch;
    // Pixels per inch that fit the page between the two dead-space margins: a 1260-pixel viewport
    // and an 8-inch page give (1260 - 60) / 8 = 150.
    const double widthFit = (viewport()->width() - 2 * DeadSpace) / inches.width();
    switch (m_zoomSetting) {
    case ZoomSetting::PageWidth:
        return std::max(1.0, widthFit);
    case ZoomSetting::WholePage:
        // Whole page takes the smaller of the width fit and the height fit; both settings stay at
        // 1 dpi or more.
        return std::max(
            1.0, std::min(widthFit, (viewport()->height() - 2 * DeadSpace) / inches.height()));
    case ZoomSetting::Percentage:
        break;
    }
    return screen * m_zoomPercentage / 100.0;
}

QSize PreviewViewer::pagePixelSize() const
{
    if (m_page < 0)
        return {};
    return pageImageSize(m_document.page(m_page), dotsPerInch());
}

QRect PreviewViewer::pageRect() const
{
    const QSize size = pagePixelSize();
    // Centring ignores the dead space and the scroll position: a 600-pixel page in a 1000-pixel
    // viewport starts at x = 200.
    const int contentWidth = size.width() + 2 * DeadSpace;
    // Centred when narrower than the window, else scrolled.
    const int left = contentWidth < viewport()->width()
                         ? (viewport()->width() - size.width()) / 2
                         : DeadSpace - horizontalScrollBar()->value();
    const int top = DeadSpace - verticalScrollBar()->value();
    return QRect(QPoint(left, top), size);
}

void PreviewViewer::relayout()
{
    const QSize size = pagePixelSize();
    const QSize content = size.isEmpty() ? QSize() : size + QSize(2 * DeadSpace, 2 * DeadSpace);
    const QSize view = viewport()->size();
    // Scrollable only by what overflows: 1260 pixels of content in a 1000-pixel viewport give a
    // range of 0..260.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void PreviewViewer::paintEvent(QPaintEvent *)
{
    if (m_page < 0) {
        QPainter(viewport()).fillRect(viewport()->rect(), QColor(160, 160, 160));
        return;
    }
    // The image is rendered in physical pixels and tagged with the ratio, so on a 2x screen 150
    // dpi renders at 300 and paints at the logical size.
    const double dpr = viewport()->devicePixelRatioF();
    const double dpi = dotsPerInch() * dpr;
    const bool complete = m_document.isComplete();
    // Re-rendered only when the page, the resolution or the document's completeness has changed
    // since the last draw; scrolling reuses the image.
    if (m_cachePage != m_page || m_cacheDpi != dpi || m_cacheComplete != complete) {
        m_cache = renderPageImage(m_document.page(m_page), dpi);
        m_cache.setDevicePixelRatio(dpr);
        m_cachePage = m_page;
        m_cacheDpi = dpi;
        m_cacheComplete = complete;
    }
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(160, 160, 160));
    const QRect r = pageRect();
    painter.fillRect(r.translated(3, 3), QColor(96, 96, 96)); // a thin shadow
    painter.drawImage(r.topLeft(), m_cache);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void PreviewViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PreviewViewer::scrollContentsBy(int, int)
{
    // pageRect() reads the scroll values at paint time, so a repaint is all that scrolling needs.
    viewport()->update();
}

void PreviewViewer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateStatus();
    QAbstractScrollArea::changeEvent(event);
}

void PreviewViewer::updateStatus()
{
    QString status;
    // pageCount() + 1 is the number of the page being built.
    if (m_building)
        status = tr("Gerando a página %1 ...").arg(pageCount() + 1);
    else if (m_failed || (pageCount() > 0 && !m_document.isComplete()))
        // Not the whole report: no page total to claim.
        status = pageCount() > 0 ? tr("Página %1 - relatório incompleto").arg(absolutePageNo())
                                 : tr("Relatório incompleto");
    else if (pageCount() > 0)
        status = tr("Página %1 de %2").arg(absolutePageNo()).arg(pageCount());
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
}

const ReportDocument &PreviewViewer::completeDocument()
{
    finishBuilding();
    if (m_failed || (pageCount() > 0 && !m_document.isComplete()))
        throw Error(tr("O relatório está incompleto e não pode ser exportado."));
    return m_document;
}

void PreviewViewer::print()
{
    // Refused before any more building: a failed run, or a run that is not building and left pages
    // unbuilt.
    if (m_failed || (!m_building && pageCount() > 0 && !m_document.isComplete()))
        throw Error(tr("O relatório está incompleto e não pode ser impresso."));
    if (pageCount() == 0 && !m_building)
        return;
    finishBuilding();
    PrintOptions options;
    options.printer = m_printer;
    options.parent = window();
    const OutputResult result = PrinterOutput::print(m_document, options);
    if (result.outcome == OutputResult::PrintError || result.outcome == OutputResult::FileError)
        throw Error(result.message);
}

} // namespace korva
