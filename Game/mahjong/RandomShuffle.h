#pragma once

#include "rules/RuleRandom.h"

#include <functional>
#include <utility>
#include <vector>

// Where a deal's random numbers come from: each call gives a number in 0..RAND_MAX.
using RandomSource = std::function<int()>;

// The in-place shuffle every Mahjong deal uses: from the second element on, swap element i with
// one chosen uniformly from 0..i.
template <typename T>
void ShuffleWith(std::vector<T>& items, const RandomSource& random = RuleDraw) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::size_t j = std::size_t(random()) % (i + 1);
        std::swap(items[i], items[j]);
    }
}
