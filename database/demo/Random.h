/*
 * Deterministic pseudo-random source. The constructor spreads one seed over four state words, and
 * next() advances them. below, range, percent and weighted all derive bounded values from next().
 */
#pragma once

#include <QtGlobal>

#include <initializer_list>

namespace korva::demo {

// xoshiro256** seeded through SplitMix64: the same seed gives the same
// sequence on every platform and library (unlike std distributions).
class Random
{
public:
    // Each of the four words takes the seed after one more fixed increment, mixed by two
    // multiply-xorshift rounds.
    explicit Random(quint64 seed)
    {
        for (quint64 &s : m_state) {
            seed += 0x9E3779B97F4A7C15ULL;
            quint64 z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            s = z ^ (z >> 31);
        }
    }

    quint64 next()
    {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // 0 <= value < n
    quint64 below(quint64 n) { return n == 0 ? 0 : next() % n; }
    // lo <= value <= hi
    qint64 range(qint64 lo, qint64 hi) { return lo + qint64(below(quint64(hi - lo + 1))); }
    // percent(30) is true for 30 of the 100 possible values of below(100).
    bool percent(int p) { return below(100) < quint64(p); }

    // Index chosen by weight.
    int weighted(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        // With weights {3,1} the total is 4. r of 0 to 2 returns index 0, and r of 3 returns index
        // 1.
        int r = int(below(quint64(total)));
        int i = 0;
        for (int w : weights) {
            if (r < w)
                return i;
            r -= w;
            ++i;
        }
        // Reached only when r never falls under a weight, as when every weight is zero. The last
        // index is then returned.
        return i - 1;
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 m_state[4];
};

} // namespace korva::demo
