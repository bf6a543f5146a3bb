#pragma once

#include "engine/page/Page.h"

class QPainter;

namespace korva {

// The one drawing path of every device: screen, printer, PDF and PNG all
// call paintPage(). The painter's coordinate system must be the device's own
// (pixels at its logical resolution); paintPage maps page units onto it. A
// preview zooms by scaling the painter first.
void paintPage(const Page &page, QPainter &painter);

// The text a text item shows on its page (page number and count filled in).
QString displayedText(const TextItem &item, const Page &page);

// The primitives, one function each, used by paintPage only.
void paintText(QPainter &painter, const TextItem &item, const Page &page);
void paintLine(QPainter &painter, const LineItem &item);
void paintBox(QPainter &painter, const BoxItem &item);
void paintImage(QPainter &painter, const ImageItem &item);

} // namespace korva
