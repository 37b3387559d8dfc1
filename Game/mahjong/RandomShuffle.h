#pragma once

#include <cstdlib>
#include <utility>
#include <vector>

// The in-place shuffle every Mahjong deal uses: from the second element on, swap element i with
// one chosen uniformly from 0..i. Draws from std::rand so that a seed replays a deal.
template <typename T>
void ShuffleWithRand(std::vector<T>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::size_t j = std::size_t(std::rand()) % (i + 1);
        std::swap(items[i], items[j]);
    }
}
