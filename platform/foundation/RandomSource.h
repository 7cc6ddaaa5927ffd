#pragma once

#include <cstdint>
#include <random>

namespace quillow::platform {

// Uniform random bits for games and draws. The app uses the system's random
// device; the driver and tests put a seeded or scripted source in its place so
// a run can be repeated.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // 32 uniformly distributed bits.
    virtual std::uint32_t next32() = 0;

    // A uniform integer in 0..bound-1 (bound ≥ 1). Draws that would favour the
    // low values (the top sliver of the 32-bit range that is not a whole
    // multiple of bound) are rejected and drawn again; small values are
    // taken as they are, so a scripted source can name its results.
    std::uint32_t uniformBelow(std::uint32_t bound);

    // Fisher–Yates: every permutation of [first, last) equally likely.
    template <typename It>
    void shuffle(It first, It last) {
        const auto count = static_cast<std::uint32_t>(last - first);
        for (std::uint32_t i = count; i > 1; --i) {
            const std::uint32_t j = uniformBelow(i);
            using std::swap;
            swap(first[i - 1], first[j]);
        }
    }
};

class SystemRandomSource final : public RandomSource {
public:
    std::uint32_t next32() override { return device_(); }

private:
    std::random_device device_;
};

// The same sequence for the same seed, on every machine (mt19937 is fully
// specified by the standard).
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed)
        : engine_(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))) {}
    std::uint32_t next32() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

}  // namespace quillow::platform
