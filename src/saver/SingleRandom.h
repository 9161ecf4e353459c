// The saver's pseudo-random source: uniform single-precision values in [0, 1)
// from a fixed seed, so every run draws the same sequence.
#pragma once

#include <cstdint>

namespace quillmere {

class SingleRandom {
public:
    explicit SingleRandom(std::uint64_t seed = 0x5175696c6cULL) : m_state(seed) {}

    float next()
    {
        // splitmix64, top 24 bits: every value is exactly representable in a float
        // and strictly below 1.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
    }

private:
    std::uint64_t m_state;
};

} // namespace quillmere
