/*
 * Rasterises a page for the preview and PNG output: the pixel size scales page units to dots, and
 * the image is filled white and then drawn by paintPage at the exact requested resolution.
 */
#include "engine/output/PageImage.h"

#include "engine/layout/LayoutUnits.h"
#include "engine/page/PagePainter.h"

#include <QPainter>

#include <cmath>

namespace korva {

QSize pageImageSize(const Page &page, double dotsPerInch)
{
    const double scale = dotsPerInch / kPageUnitsPerInch;
    return QSize(int(std::lround(page.size.width() * scale)),
                 int(std::lround(page.size.height() * scale)));
}

QImage renderPageImage(const Page &page, double dotsPerInch)
{
    QImage image(pageImageSize(page, dotsPerInch), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The image's logical resolution may be rounded; scale for the exact one.
    painter.scale(dotsPerInch / image.logicalDpiX(), dotsPerInch / image.logicalDpiY());
    paintPage(page, painter);
    return image;
}

} // namespace korva
