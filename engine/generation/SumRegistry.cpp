/*
 * Keeps running sums in one vector; add() returns the slot that value() reads. accumulate() adds
 * each sum whose field belongs to the given pipeline, skipping invalid or null values.
 * resetGroup() zeroes the sums of one group, and clear() zeroes all of them while keeping their
 * slots.
 */
#include "engine/generation/SumRegistry.h"

#include "engine/generation/CompiledReport.h"

#include <cmath>

namespace korva {

int SumRegistry::add(FieldRef *source, int resetGroup)
{
    m_sums.push_back({source, resetGroup});
    return static_cast<int>(m_sums.size() - 1);
}

void SumRegistry::accumulate(const Pipeline *pipeline)
{
    for (Sum &s : m_sums) {
        if (s.source->pipeline != pipeline)
            continue;
        const QVariant v = s.source->value();
        if (!v.isValid() || v.isNull())
            continue;
        // Neumaier's compensated summation.
        const double x = v.toDouble();
        const double t = s.total + x;
        // Whichever of the total and x has the larger magnitude decides which rounding error is
        // recovered.
        if (std::abs(s.total) >= std::abs(x))
            s.compensation += (s.total - t) + x;
        else
            s.compensation += (x - t) + s.total;
        s.total = t;
    }
}

void SumRegistry::resetGroup(int group)
{
    for (Sum &s : m_sums) {
        if (s.resetGroup == group)
            s.total = s.compensation = 0;
    }
}

void SumRegistry::clear()
{
    for (Sum &s : m_sums)
        s.total = s.compensation = 0;
}

} // namespace korva
