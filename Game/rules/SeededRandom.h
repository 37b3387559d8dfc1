#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>

// A replayable series: the same seed gives the same numbers on every system (mt19937 is fixed
// by the standard), whatever else in the process draws from std::rand.
class CSeededRandom {
public:
    explicit CSeededRandom(std::uint32_t seed = 0) { Reseed(seed); }

    void Reseed(std::uint32_t seed) {
        m_seed = seed;
        m_engine.seed(seed);
    }
    std::uint32_t Seed() const { return m_seed; }

    // 0..RAND_MAX, the range the deals were written for.
    int operator()() { return int(m_engine() % (std::uint32_t(RAND_MAX) + 1u)); }
    // All 32 bits, for picks that take any unsigned number.
    std::uint32_t Next() { return std::uint32_t(m_engine()); }

private:
    std::mt19937 m_engine;
    std::uint32_t m_seed = 0;
};
