/*
 * Geometry helpers for the PageItem variant, each dispatching with std::visit. A LineItem is
 * handled by its two end points and its pen width; every other alternative is handled by its x, y
 * corner and height.
 */
#include "engine/page/PageItems.h"

#include <algorithm>

namespace korva {

// A line moves both end points; every other item moves its corner, horizontally as well as
// vertically.
void offsetItem(PageItem &item, float dx, float dy)
{
    std::visit(
        [dx, dy](auto &i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                i.x1 += dx;
                i.x2 += dx;
                i.y1 += dy;
                i.y2 += dy;
            } else {
                i.x += dx;
                i.y += dy;
            }
        },
        item);
}

float itemTop(const PageItem &item)
{
    return std::visit(
        [](const auto &i) -> float {
            using T = std::decay_t<decltype(i)>;
            // The stroke is centred on the line, so half its width counts above and below. A
            // horizontal line at y 100 with width 4 spans 98 to 102.
            if constexpr (std::is_same_v<T, LineItem>)
                return std::min(i.y1, i.y2) - i.width / 2;
            else
                return i.y;
        },
        item);
}

float itemBottom(const PageItem &item)
{
    return std::visit(
        [](const auto &i) -> float {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>)
                return std::max(i.y1, i.y2) + i.width / 2;
            else
                return i.y + i.height;
        },
        item);
}

} // namespace korva
