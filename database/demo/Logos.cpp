#include "database/demo/DemoGenerator.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace korva::demo {

// Simple emblems drawn with shapes only (no text, so no fonts are needed and
// the picture is the same wherever it is drawn): a coloured band with a
// stylised truck, in each company's colours.
QByteArray companyLogo(int company)
{
    struct Colours
    {
        QColor band, accent;
    };
    Colours c;
    switch (company) {
    case 1:
        c = {QColor(0xF2, 0x8C, 0x1B), QColor(0x1F, 0x3A, 0x68)};
        break;
    case 2:
        c = {QColor(0x1E, 0x6F, 0xB8), QColor(0xE8, 0xEE, 0xF6)};
        break;
    case 4:
        c = {QColor(0x2E, 0x7D, 0x32), QColor(0xF5, 0xD0, 0x3B)};
        break;
    default:
        c = {QColor(0x6A, 0x1B, 0x4D), QColor(0xF2, 0xF2, 0xF2)};
        break;
    }

    QImage image(320, 126, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    QPainterPath band;
    band.addRoundedRect(QRectF(6, 10, 308, 106), 18, 18);
    p.fillPath(band, c.band);
    // Road stripes.
    p.setBrush(c.accent);
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(24 + i * 58, 100, 34, 5));
    // Trailer and cab.
    p.setBrush(c.accent);
    p.drawRoundedRect(QRectF(40, 34, 150, 52), 4, 4);
    p.drawRoundedRect(QRectF(196, 46, 52, 40), 6, 6);
    p.setBrush(c.band.lighter(160));
    p.drawRect(QRectF(222, 52, 20, 14)); // window
    // Wheels.
    p.setBrush(QColor(0x22, 0x22, 0x22));
    for (qreal x : {62.0, 86.0, 160.0, 224.0})
        p.drawEllipse(QPointF(x, 90), 10, 10);
    // A company mark: rising bars.
    p.setBrush(c.accent);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(264 + i * 14, 70 - i * 14, 10, 16 + i * 14));
    p.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace korva::demo
