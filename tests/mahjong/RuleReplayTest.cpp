#include "BoardFixture.h"

#include "mahjong/MahjongPlay.h"
#include "mahjong/PathBuilder.h"
#include "rules/RuleRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> Faces(const CBoard& board) {
    std::vector<int> faces;
    for (const CTile& tile : board.Tiles())
        faces.push_back(tile.suit);
    return faces;
}

// A level played as the scene plays it: the deal, then rounds of hint, take and reshuffle. With
// `animate`, std::rand is reseeded and drawn from between every step, as fly-ins, scatter and
// particles would. Returns every face of every deal and every hinted pair, in order.
std::vector<int> Play(unsigned seed, bool animate) {
    auto animation = [animate](unsigned draws) {
        if (!animate)
            return;
        std::srand(draws);
        for (unsigned i = 0; i < draws; ++i)
            std::rand();
    };
    CPathBuilder builder;
    builder.SetQuiet(true);
    CMahjongPlay play;
    RuleRandom().Reseed(seed);
    animation(3);
    EXPECT_TRUE(play.Start(FlatBlock(8, 4, 5, 2), false, CBoardGeometry{}, builder));
    std::vector<int> seen = Faces(play.Board());
    for (unsigned round = 1; round <= 4; ++round) {
        animation(round * 7);
        const auto [first, second] = MahjongRules::FindAvailablePair(play.Board());
        seen.insert(seen.end(), {first, second});
        if (first >= 0) {
            play.Select(first);
            play.Select(second);
            play.FinishTake(first, second);
        }
        animation(round * 11);
        play.Shuffle(builder, false);
        const std::vector<int> faces = Faces(play.Board());
        seen.insert(seen.end(), faces.begin(), faces.end());
    }
    return seen;
}

} // namespace

// The point of the rules' own source: whatever the animations draw from std::rand in between,
// a seed gives the same deal, the same hints and the same reshuffles.
TEST(RuleReplay, ASeedReplaysDealsAndShufflesWhateverTheAnimationsDraw) {
    for (unsigned seed : {1u, 7u, 20261218u}) {
        SCOPED_TRACE(seed);
        const std::vector<int> quiet = Play(seed, false);
        EXPECT_EQ(Play(seed, true), quiet);
        EXPECT_EQ(Play(seed, false), quiet);
        EXPECT_NE(Play(seed + 1, false), quiet) << "the seed, not something else, decides the deal";
    }
}
