#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <variant>

namespace korva {

// The primitives a page is made of. Coordinates are page units (1/720 inch)
// from the top left corner of the paper; they are floats to keep the display
// lists of large reports small.

struct TextItem
{
    enum Flags : std::uint8_t {
        None = 0,
        Clip = 1,     // text wider than the box is cut at the box (never numbers)
        PageVars = 2, // "%1" is the page number and "%2" the page count, filled in when drawn
    };
    float x = 0, y = 0, width = 0, height = 0; // the box; the text sits at its top
    QString text;
    std::uint16_t style = 0; // index into the document's FontTable
    std::uint8_t align = 0;  // HAlign
    std::uint8_t flags = None;
};

struct LineItem
{
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0; // page units
    QRgb color = 0xff000000;
};

struct BoxItem
{
    enum Shape : std::uint8_t { Rectangle, RoundedRectangle, Ellipse, CheckBox };
    float x = 0, y = 0, width = 0, height = 0;
    float penWidth = 0; // 0: no outline
    QRgb pen = 0xff000000;
    QRgb fill = 0; // alpha 0: no fill
    Shape shape = Rectangle;
    bool checked = false;
};

struct ImageItem
{
    float x = 0, y = 0, width = 0, height = 0;
    QImage image; // shared, not copied, between the pages that show it
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, ImageItem>;

// Moves an item down by dy page units.
void offsetItem(PageItem &item, float dx, float dy);
// Top and bottom of an item, for splitting a band between pages.
float itemTop(const PageItem &item);
float itemBottom(const PageItem &item);

} // namespace korva
