/*
 * Splits one band printing at a page boundary, keeping whole items on this side of the cut where
 * it can.
 */
#include "engine/generation/BandInstance.h"

#include <algorithm>

namespace korva {

BandInstance BandInstance::splitAt(float available)
{
    float cut = available;
    bool moved = true;
    // Each pass lifts the cut to the top of any item it crosses; lifting it can make it cross
    // another item, so passes repeat until none moves. For example, available 100, item A 80–120
    // and item B 60–90 give 80, then 60.
    while (moved) {
        moved = false;
        for (const PageItem &item : items) {
            const float top = itemTop(item);
            if (top < cut && itemBottom(item) > cut && top > 0) {
                cut = top;
                moved = true;
            }
        }
    }
    if (cut <= 0)
        cut = available;

    BandInstance rest;
    rest.splittable = splittable;
    rest.height = std::max(0.0f, height - cut);
    std::vector<PageItem> keep;
    // Items starting at or below the cut go to the rest, moved up by the cut.
    for (PageItem &item : items) {
        if (itemTop(item) >= cut) {
            offsetItem(item, 0, -cut);
            rest.items.push_back(std::move(item));
        } else {
            keep.push_back(std::move(item));
        }
    }
    items = std::move(keep);
    height = cut;
    return rest;
}

} // namespace korva
