#pragma once

#include "engine/generation/ReportDocument.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

class QPrinter;

namespace korva {

class Report;

// The page viewer of the preview window: builds a report's pages a piece at
// a time (showing the first ones while the rest are built), shows one page
// at a time on a grey ground with 30 pixels of dead space around it, at page
// width, whole page or a zoom percentage, and prints the pages. Every page
// is drawn by the engine's paintPage(), as on paper.
class PreviewViewer : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };
    static constexpr int DeadSpace = 30;

    explicit PreviewViewer(QWidget *parent = nullptr);
    ~PreviewViewer() override;

    void setReport(Report *report); // not owned; forgets the pages built
    Report *report() const { return m_report; }

    // Generates the report's pages into the viewer; pages appear as they are
    // built. Errors of the data or the report's handlers come out of this
    // call or of the later building steps, which run guarded.
    void printToDevices();
    bool isGenerating() const { return m_building; }
    // Stops generating at once and keeps the pages built so far (the window
    // closed: no handler or query of the report runs after this).
    void stopGenerating();
    // True when generating ended with an error: the pages shown are not
    // the whole report, and it cannot be printed.
    bool generationFailed() const { return m_failed; }
    const ReportDocument &document() const { return m_document; }
    int pageCount() const { return m_document.pageCount(); }

    int absolutePageNo() const { return m_page + 1; } // 0 before any page
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int pageNumber); // out of range: the nearest page there is

    void setZoomSetting(ZoomSetting setting);
    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomPercentage(int percentage); // also sets the setting to Percentage
    int zoomPercentage() const { return m_zoomPercentage; }
    // Resolution at which the page is drawn now (96 dpi is 100 %).
    double dotsPerInch() const;

    QString status() const { return m_status; }

    // The printer print() uses, with the print dialog on top of it (the
    // report form's, as the user set it up); not owned. None: a printer of
    // the print's own.
    void setPrinter(QPrinter *printer) { m_printer = printer; }
    QPrinter *printer() const { return m_printer; }

    // Builds the pages still missing and gives the whole document, for an
    // export; a report whose building failed raises korva::Error.
    const ReportDocument &completeDocument();

    // Prints every page (building the rest first) through the print dialog.
    // A printer error raises korva::Error; a cancelled dialog does nothing.
    void print();

signals:
    void pageChanged();
    void statusChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;

private:
    void buildStep();
    void finishBuilding();
    void failed();
    void setPage(int index);
    void updateStatus();
    void relayout();
    QSize pagePixelSize() const;
    QRect pageRect() const; // in viewport coordinates

    Report *m_report = nullptr;
    QPrinter *m_printer = nullptr;
    ReportDocument m_document;
    QTimer m_builder;
    bool m_building = false;
    bool m_failed = false;
    int m_page = -1;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_zoomPercentage = 100;
    QString m_status;

    QImage m_cache; // the current page as drawn last
    int m_cachePage = -1;
    double m_cacheDpi = 0;
    bool m_cacheComplete = false;
};

} // namespace korva
