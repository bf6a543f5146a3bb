#pragma once

#include "engine/page/PageItems.h"

#include <vector>

namespace korva {

// One printing of a band: its items with x on the page and y from the band's
// top, and the height it takes.
struct BandInstance
{
    float height = 0;
    std::vector<PageItem> items;
    bool splittable = false; // grew with its content, so it may continue on the next page

    // Cuts off what lies below `available` (moving the cut up so that no item
    // is cut through, unless one item alone is taller) and returns it as a
    // band of its own, its items moved up to start at 0.
    BandInstance splitAt(float available);
};

} // namespace korva
