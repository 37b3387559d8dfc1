#include "rules/RuleRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

std::vector<int> Draws(CSeededRandom& random, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random());
    return draws;
}

} // namespace

TEST(SeededRandom, ReseedingReplaysTheSeriesAndKeepsToTheDealRange) {
    CSeededRandom random{5};
    const std::vector<int> first = Draws(random, 200);
    for (int draw : first) {
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, RAND_MAX);
    }
    random.Reseed(5);
    EXPECT_EQ(random.Seed(), 5u);
    EXPECT_EQ(Draws(random, 200), first);
    random.Reseed(6);
    EXPECT_NE(Draws(random, 200), first);
    // The standard fixes mt19937's output, so a seed means the same series on every system.
    EXPECT_EQ(CSeededRandom{5489}.Next(), 3499211612u);
}

TEST(RuleRandom, IsOneSourceThatStdRandLeavesAlone) {
    RuleRandom().Reseed(11);
    const std::vector<int> quiet = Draws(RuleRandom(), 20);
    RuleRandom().Reseed(11);
    std::vector<int> disturbed;
    for (int i = 0; i < 20; ++i) {
        std::srand(unsigned(i));
        std::rand();
        disturbed.push_back(RuleDraw());
    }
    EXPECT_EQ(disturbed, quiet);
}

TEST(RuleRandom, StartupSeedTakesWholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> seed;
    };
    const Case cases[] = {
        {"42", 42u},
        {"0", 0u},
        {"4294967295", 4294967295u},
        {"4294967296", 0u},
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"-3", std::nullopt},
        {"12x", std::nullopt},
        {" 7", std::nullopt},
        {"seed", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(unset)");
        EXPECT_EQ(ParseRuleSeed(c.text), c.seed);
        if (c.seed) {
            EXPECT_EQ(StartupRuleSeed(c.text), *c.seed);
        }
    }
}
