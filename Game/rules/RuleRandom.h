#pragma once

#include "rules/SeededRandom.h"

#include <cstdint>
#include <optional>

// The one source every rule of play draws from: deals, reshuffles, the hint's pair, the nonogram
// hint's cell. Animations and particles keep std::rand, so a seed replays a game whatever they
// draw in between. Seed 1 until the game seeds it at start-up; tests and tools reseed it.
CSeededRandom& RuleRandom();

// One draw from RuleRandom() in 0..RAND_MAX, as a deal's random source.
int RuleDraw();

// The seed for start-up: `text` when it is a whole number (ORX_RULES_SEED for tests and
// automation), else one from the clock.
std::uint32_t StartupRuleSeed(const char* text);
// The whole number in `text` taken modulo 2^32, or nothing for empty or other text.
std::optional<std::uint32_t> ParseRuleSeed(const char* text);
