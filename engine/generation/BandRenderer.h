#pragma once

#include "engine/format/DisplayFormat.h"
#include "engine/generation/BandInstance.h"

#include <QDateTime>

namespace korva {

struct CompiledBand;
struct CompiledComponent;
class FontTable;
class SumRegistry;

// Turns one band, with the rows and sums as they stand now, into a band
// instance: every visible component becomes page items, and a band of
// dynamic height takes the height of its content (at least its own, which
// may be 0). In layout-only mode no items are made, only the height, and
// only stretching content is measured.
class BandRenderer
{
public:
    struct Environment
    {
        FontTable *fonts = nullptr;
        const SumRegistry *sums = nullptr;
        FormatSymbols symbols;
        QDateTime printDateTime;
        double unitScale = 1; // page units per layout unit
    };

    explicit BandRenderer(Environment environment) : m_env(std::move(environment)) {}

    BandInstance render(CompiledBand &band, float xOrigin, bool layoutOnly);
    // The text a component shows now (empty for lines, shapes, pictures),
    // with the flags of its text item.
    QString text(CompiledComponent &cc, std::uint8_t *flags) const;

private:
    // Adds the component's items; returns its bottom (from the band's top).
    float renderComponent(CompiledComponent &cc, float xOrigin, bool layoutOnly, BandInstance &out);
    float renderMemo(CompiledComponent &cc, float x, float y, float w, float h, bool layoutOnly,
                     BandInstance &out);
    void addText(BandInstance &out, const CompiledComponent &cc, float x, float y, float w, float h,
                 QString text, std::uint8_t flags);
    QString systemText(const CompiledComponent &cc, std::uint8_t *flags) const;

    Environment m_env;
};

} // namespace korva
