#pragma once

#include <cstdlib>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

// Where a deal's random numbers come from: each call gives a number in 0..RAND_MAX.
using RandomSource = std::function<int()>;

// The run-time library's generator, so that std::srand with a seed replays a deal.
inline int StdRandom() { return std::rand(); }

// The in-place shuffle every Mahjong deal uses: from the second element on, swap element i with
// one chosen uniformly from 0..i.
// A generator of its own for a replayable series (the level tester, tools): the same seed gives
// the same numbers whatever else in the process draws from rand.
class CSeededRandom {
public:
    explicit CSeededRandom(std::uint32_t seed) : m_engine(seed) {}
    int operator()() { return int(m_engine() % (std::uint32_t(RAND_MAX) + 1u)); }

private:
    std::mt19937 m_engine;
};

template <typename T>
void ShuffleWith(std::vector<T>& items, const RandomSource& random) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::size_t j = std::size_t(random()) % (i + 1);
        std::swap(items[i], items[j]);
    }
}

template <typename T>
void ShuffleWithRand(std::vector<T>& items) {
    ShuffleWith(items, StdRandom);
}
