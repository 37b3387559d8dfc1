#include "rules/RuleRandom.h"

#include <charconv>
#include <chrono>
#include <cstring>

CSeededRandom& RuleRandom() {
    static CSeededRandom random{1};
    return random;
}

int RuleDraw() { return RuleRandom()(); }

std::optional<std::uint32_t> ParseRuleSeed(const char* text) {
    if (!text || !*text)
        return std::nullopt;
    unsigned long long value = 0;
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, value);
    if (error != std::errc() || last != end)
        return std::nullopt;
    return std::uint32_t(value);
}

std::uint32_t StartupRuleSeed(const char* text) {
    if (const std::optional<std::uint32_t> seed = ParseRuleSeed(text))
        return *seed;
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return std::uint32_t(std::uint64_t(ticks) ^ (std::uint64_t(ticks) >> 32));
}
