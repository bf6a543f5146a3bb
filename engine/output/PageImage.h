#pragma once

#include "engine/page/Page.h"

#include <QImage>

namespace korva {

// A page drawn into an image at the given resolution (the preview's zoom is
// a resolution: 96 dpi x zoom), white paper, through paintPage().
QImage renderPageImage(const Page &page, double dotsPerInch);

// Size in pixels of a page drawn at the given resolution.
QSize pageImageSize(const Page &page, double dotsPerInch);

} // namespace korva
