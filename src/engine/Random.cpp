#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

}  // namespace

Random::Kept::Kept() : saved_(Generator()) {}

Random::Kept::~Kept() {
    Generator() = saved_;
}

namespace {

uint32_t Next() {
    return static_cast<uint32_t>(Generator()());
}

// Unbiased draw in [0, span) by multiply-and-reject, so small ranges carry no
// modulo bias.
uint32_t Below(uint32_t span) {
    uint64_t m = uint64_t{Next()} * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            m = uint64_t{Next()} * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 0 and 1 both reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const double t = value();
    const auto result = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    // Rounding must never step outside the bounds.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

}  // namespace engine
