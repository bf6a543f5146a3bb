/*
 * Finds, outermost first, the group whose break column differs between two rows.
 */
#include "engine/generation/GroupKeys.h"

namespace korva {

namespace {
bool sameKey(const QVariant &a, const QVariant &b)
{
    // Invalid and null both count as an empty key, so they match each other but no real value.
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    return a == b;
}
} // namespace

int GroupKeys::firstBreak(const QVariantList &a, const QVariantList &b) const
{
    for (int g = 0; g < count(); ++g) {
        const int column = m_columns[g];
        if (!sameKey(a.value(column), b.value(column)))
            return g;
    }
    return count();
}

} // namespace korva
