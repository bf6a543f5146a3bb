#pragma once

#include "engine/layout/ReportLayout.h"

#include <QLatin1StringView>

#include <optional>
#include <span>
#include <utility>

namespace korva::layoutnames {

// The words the layout file uses for each enumeration. The reader and the
// writer both go through these tables, so they cannot disagree.
template <typename E> using Table = std::span<const std::pair<E, QLatin1StringView>>;

Table<LayoutUnits> units();
Table<BandKind> bandKinds();
Table<HAlign> alignments();
Table<SystemVariableKind> systemVariables();
Table<LinePosition> linePositions();
Table<ShapeKind> shapes();
Table<ComponentKind> componentElements(); // element name of each component kind
Table<QPageSize::PageSizeId> papers();

template <typename E> QLatin1StringView nameOf(Table<E> table, E value)
{
    for (const auto &[v, name] : table) {
        if (v == value)
            return name;
    }
    return {};
}

template <typename E> std::optional<E> valueOf(Table<E> table, QStringView name)
{
    for (const auto &[v, n] : table) {
        if (name.compare(n, Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}

} // namespace korva::layoutnames
