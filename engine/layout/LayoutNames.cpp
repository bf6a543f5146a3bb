/*
 * Word tables mapping each layout enumeration to its spelling in the file. Each function returns a
 * span over a function-local static array, so the array is built once and the span stays valid for
 * the whole program. nameOf returns the spelling listed here, while valueOf matches ignoring case,
 * so "MM" and "mm" both read as millimetres.
 */
#include "engine/layout/LayoutNames.h"

namespace korva::layoutnames {

using namespace Qt::StringLiterals;

Table<LayoutUnits> units()
{
    static const std::pair<LayoutUnits, QLatin1StringView> t[] = {
        {LayoutUnits::Millimetres, "mm"_L1},
        {LayoutUnits::Inches, "in"_L1},
    };
    return t;
}

Table<BandKind> bandKinds()
{
    // "header" and "footer" name the group bands; the reader rejects them as kinds of top-level
    // bands. The layout sorts bands by enum value, not by this table's order.
    static const std::pair<BandKind, QLatin1StringView> t[] = {
        {BandKind::Title, "title"_L1},           {BandKind::PageHeader, "pageHeader"_L1},
        {BandKind::GroupHeader, "header"_L1},    {BandKind::Detail, "detail"_L1},
        {BandKind::GroupFooter, "footer"_L1},    {BandKind::Summary, "summary"_L1},
        {BandKind::PageFooter, "pageFooter"_L1},
    };
    return t;
}

Table<HAlign> alignments()
{
    static const std::pair<HAlign, QLatin1StringView> t[] = {
        {HAlign::Left, "left"_L1},
        {HAlign::Center, "center"_L1},
        {HAlign::Right, "right"_L1},
    };
    return t;
}

Table<SystemVariableKind> systemVariables()
{
    static const std::pair<SystemVariableKind, QLatin1StringView> t[] = {
        {SystemVariableKind::PrintDateTime, "printDateTime"_L1},
        {SystemVariableKind::PrintDate, "printDate"_L1},
        {SystemVariableKind::PageNumber, "pageNumber"_L1},
        {SystemVariableKind::PageCount, "pageCount"_L1},
        {SystemVariableKind::PageSetDescription, "pageSetDescription"_L1},
    };
    return t;
}

Table<LinePosition> linePositions()
{
    static const std::pair<LinePosition, QLatin1StringView> t[] = {
        {LinePosition::Top, "top"_L1},
        {LinePosition::Bottom, "bottom"_L1},
        {LinePosition::Left, "left"_L1},
        {LinePosition::Right, "right"_L1},
    };
    return t;
}

Table<ShapeKind> shapes()
{
    static const std::pair<ShapeKind, QLatin1StringView> t[] = {
        {ShapeKind::Rectangle, "rectangle"_L1},
        {ShapeKind::RoundedRectangle, "roundedRectangle"_L1},
        {ShapeKind::Ellipse, "ellipse"_L1},
        {ShapeKind::CheckBox, "checkBox"_L1},
    };
    return t;
}

Table<ComponentKind> componentElements()
{
    // Element names for each component kind. The reader requires these exact spellings, even
    // though valueOf alone would match any case.
    static const std::pair<ComponentKind, QLatin1StringView> t[] = {
        {ComponentKind::Label, "label"_L1},
        {ComponentKind::Field, "field"_L1},
        {ComponentKind::Memo, "memo"_L1},
        {ComponentKind::Sum, "sum"_L1},
        {ComponentKind::SystemVariable, "system"_L1},
        {ComponentKind::Line, "line"_L1},
        {ComponentKind::Shape, "shape"_L1},
        {ComponentKind::Image, "image"_L1},
        {ComponentKind::SubReport, "subreport"_L1},
    };
    return t;
}

Table<QPageSize::PageSizeId> papers()
{
    // Only "custom" takes width and height from the file; with any other paper, the reader rejects
    // those attributes.
    static const std::pair<QPageSize::PageSizeId, QLatin1StringView> t[] = {
        {QPageSize::A4, "A4"_L1},       {QPageSize::A3, "A3"_L1},
        {QPageSize::A5, "A5"_L1},       {QPageSize::Letter, "Letter"_L1},
        {QPageSize::Legal, "Legal"_L1}, {QPageSize::Custom, "custom"_L1},
    };
    return t;
}

} // namespace korva::layoutnames
