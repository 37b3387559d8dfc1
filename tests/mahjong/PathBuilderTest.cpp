/*
 * Checks how CPathBuilder picks a partner for a tile, deals faces along an order in which pairs
 * can be taken, and falls back to a random deal when no such order is found. The small boards are
 * built by hand, and Build changes the board in place. Results are then read from two sides: faces
 * and grid cells from the board, and take order, pair count, distance and stats from the builder.
 * ReplayClears ties the two together by playing the order against the dealt board. RuleRandom
 * keeps its state between calls, so a case that must repeat a deal reseeds it just before
 * building.
 */
#include "BoardFixture.h"
#include "support/LogCapture.h"

#include "mahjong/PathBuilder.h"
#include "mahjong/Suits.h"
#include "mahjong/TileRules.h"
#include "rules/RuleRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace {

// Candidates for tile 0 at the given distances (pixels along x) and one faceless gold tile far away.
CBoard PartnerRow(std::initializer_list<float> distances, int suit = 6) {
    CLevelData level = MakeLevel({{0, 0, 0, 1, suit}});
    for (std::size_t i = 0; i < distances.size(); ++i)
        level.objects.push_back({int(2 + 2 * i), 0, 0, 1, suit});
    CBoard board;
    board.Load(level);
    int i = 1;
    // Runs after Load because it overwrites the home positions, which lets the distances differ
    // from the grid columns. Counting starts at 1, since tile 0 is the one that looks for a
    // partner.
    for (float d : distances)
        board.Tile(i++).homePosition = {d, 0, 0};
    return board;
}

// The list also holds the tile that is looking for a partner, so ChoosePartner has to pass over it
// itself. In the row {120} the answer must be tile 1, not tile 0 at distance zero.
std::vector<int> All(const CBoard& board) {
    std::vector<int> all;
    for (const CTile& tile : board.Tiles())
        all.push_back(tile.index);
    return all;
}

} // namespace

TEST(PathBuilder, PartnerChoiceByDistance) {
    struct Case {
        std::initializer_list<float> distances;
        float chosen;
    };
    // The nearest candidate drops out before the minimum distance is applied. In {500, 400} both
    // reach 300 and 400 would win as the nearer, but it is the nearest of the whole row, so 500 is
    // left.
    const Case cases[] = {
        {{100, 500, 250, 400}, 400}, // at least 300, the nearer of those
        {{200, 150, 100}, 200},      // none reach 300: the farthest
        {{500, 400}, 500},           // the nearest of several is never chosen
        {{120}, 120},                // a single candidate is taken whatever its distance
    };
    CPathBuilder builder;
    for (const Case& c : cases) {
        CBoard board = PartnerRow(c.distances);
        const int partner = builder.ChoosePartner(board, All(board), 0, 300);
        // Stops the test on -1, the answer for no partner, before it is used as an index below.
        ASSERT_GE(partner, 0);
        EXPECT_EQ(board.Tile(partner).homePosition.x, c.chosen);
    }
}

TEST(PathBuilder, PartnerKindsAndFaces) {
    CPathBuilder builder;
    // 0 gold 6, 1 ordinary 6, 2 ordinary 6, 3 gold 9, 4 mark 45, 5 mark 48, 6 mark 45.
    CBoard board = MakeBoard({{0, 0, 0, 3, 6},
                              {4, 0, 0, 1, 6},
                              {8, 0, 0, 1, 6},
                              {12, 0, 0, 3, 9},
                              {16, 0, 0, 1, 45},
                              {20, 0, 0, 1, 48},
                              {28, 0, 0, 1, 45}});
    const std::vector<int> all = All(board);
    // The ordinary 6s stand at x 4 and 8. The one at 4 is the nearest and drops out, which leaves
    // tile 2.
    EXPECT_EQ(builder.ChoosePartner(board, all, 0, 0), 2) << "gold with no gold match takes an ordinary (farthest)";
    EXPECT_EQ(builder.ChoosePartner(board, all, 1, 0), 2) << "an ordinary tile never takes the gold one";
    EXPECT_EQ(builder.ChoosePartner(board, all, 3, 0), -1);
    // Crosswise partners differ by three here, 45 with 48 and, further down, 46 with 49. Tile 6
    // bears the same 45 as tile 4 and still must not be chosen.
    EXPECT_EQ(builder.ChoosePartner(board, all, 4, 0), 5) << "a mark wants its crosswise partner";
    // Seen from x 20, the two 45s are 4 and 8 columns away, at x 16 and 28.
    EXPECT_EQ(builder.ChoosePartner(board, all, 5, 0), 6) << "of two marks the nearer is never chosen";
    EXPECT_EQ(builder.ChoosePartner(board, all, 5, 1000), 6) << "nor when neither reaches the distance";

    CBoard golds = MakeBoard({{0, 0, 0, 3, 0}, {4, 0, 0, 1, 0}, {20, 0, 0, 1, 0}, {8, 0, 0, 3, 0}});
    EXPECT_EQ(builder.ChoosePartner(golds, All(golds), 0, 0), 3) << "a gold tile prefers a gold partner";
}

TEST(PathBuilder, FirstBuildDealsEvenPairsFromThePool) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    const CLevelData level = FlatBlock(12, 6, 7, 2); // 144 faceless tiles on two floors, some gold
    // One builder serves all twenty seeds, so Build must start its order and stats afresh: an
    // order kept from the previous round would break the count of 72.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        RuleRandom().Reseed(seed);
        CBoard board;
        board.Load(level);
        CBoardGeometry{}.PlaceUncentred(board);
        builder.Build(false, board, true, true, 200);
        std::map<int, int> counts;
        for (const CTile& tile : board.Tiles()) {
            // The range shuts out 0, the faceless value, as well as the marks, which the other
            // cases place as 44 to 49.
            EXPECT_GE(tile.suit, 1);
            EXPECT_LE(tile.suit, 42);
            EXPECT_FALSE(tile.removed);
            EXPECT_EQ(board.Cell(tile.x, tile.y, tile.floor), tile.index) << "grid restored";
            ++counts[tile.suit];
        }
        for (const auto& [suit, count] : counts)
            EXPECT_EQ(count % 2, 0) << "suit " << suit << " dealt an odd number of times";
        EXPECT_EQ(builder.TakeOrder().size(), 72u) << "72 pool entries for 144 tiles";
        // Checked ahead of the replay because a random deal follows no path, so its order need not
        // clear the board.
        EXPECT_EQ(builder.Stats().randomDeals, 0);
        EXPECT_TRUE(ReplayClears(board, builder.TakeOrder()));
        // A pair covers at most two gold tiles, so 10 of them need a PairCount of 5 or more. The
        // count may be smaller than the take order, which also lists the pairs dealt afterwards.
        EXPECT_GE(builder.PairCount() * 2, level.goldTotal) << "every gold tile is in a recorded pair";
    }
}

namespace {

// Loads a new board on each call, so two results can differ only through the options, the
// builder's state or the random source. Faces come back in tile order, which makes comparing two
// vectors a tile by tile check.
std::vector<int> Deal(CPathBuilder& builder, const CLevelData& level, const CBuildOptions& options,
                      const RandomSource& random = RuleDraw) {
    CBoard board;
    board.Load(level);
    CBoardGeometry{}.PlaceUncentred(board);
    builder.Build(board, options, random);
    std::vector<int> faces;
    for (const CTile& tile : board.Tiles())
        faces.push_back(tile.suit);
    return faces;
}

// A small linear congruential generator: the same state gives the same numbers on every system.
RandomSource Sequence(unsigned state) {
    // The state is captured by value, so each call to Sequence starts its own run from the given
    // number. Unsigned arithmetic wraps by definition, and the mask keeps results within 0 to
    // 32767. From state 1 the next state is 1103527590, and the first number returned is 16838.
    return [state]() mutable {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) & 0x7FFF);
    };
}

} // namespace

// A seed replays a deal through the rules' source by default; an injected source deals the same
// faces from the same state and draws nothing from the rules' source or from std::rand.
TEST(PathBuilder, SeedsAndInjectedSourcesReplayDeals) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    const CLevelData level = FlatBlock(8, 4, 5, 2);
    for (const CBuildOptions options :
         {CBuildOptions{false, true, true, 200.0f}, CBuildOptions{true, true, false, 0.0f}}) {
        SCOPED_TRACE(options.relaxed ? "relaxed" : "normal");
        // Equal deals collapse into one entry, so a size above 1 asks only that two of the four
        // seeds differ.
        std::set<std::vector<int>> bySeed;
        for (unsigned seed = 1; seed <= 4; ++seed) {
            RuleRandom().Reseed(seed);
            const std::vector<int> first = Deal(builder, level, options);
            // The first deal has moved the source on, so it has to be set back before the repeat.
            RuleRandom().Reseed(seed);
            EXPECT_EQ(Deal(builder, level, options), first) << "seed " << seed;
            bySeed.insert(first);
        }
        EXPECT_GT(bySeed.size(), 1u) << "the default source is the rules' source: other seeds, other deals";

        std::srand(9);
        RuleRandom().Reseed(9);
        // Notes the first number each source gives after seed 9. Both are then reseeded, and if
        // the injected deal drew even one number from either, the reads after it would give a
        // later number.
        const int untouched = std::rand();
        const int rulesUntouched = RuleRandom()();
        std::srand(9);
        RuleRandom().Reseed(9);
        const std::vector<int> injected = Deal(builder, level, options, Sequence(42));
        EXPECT_EQ(std::rand(), untouched) << "an injected source draws nothing from std::rand";
        EXPECT_EQ(RuleRandom()(), rulesUntouched) << "nor from the rules' source";
        EXPECT_EQ(Deal(builder, level, options, Sequence(42)), injected);
        EXPECT_NE(Deal(builder, level, options, Sequence(43)), injected);
    }
}

TEST(PathBuilder, DamagedDistancesStillBuildASolvableBoard) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    const CLevelData level = FlatBlock(6, 4, 3, 1);
    // The second field is an upper bound on the distance the builder ends with, not an exact
    // value.
    struct Case {
        float distance;
        int used;
    };
    // NaN compares false with every number, so a plain test for less than zero would let it
    // through. It has to end up at 0 like the negative distances, while 1.0e30 has to be held to
    // 100000 at most.
    for (const Case c : {Case{-2147483648.0f, 0}, Case{-1.0f, 0}, Case{std::nanf(""), 0}, Case{1.0e30f, 100000}}) {
        SCOPED_TRACE(c.distance);
        RuleRandom().Reseed(3);
        CBoard board;
        board.Load(level);
        CBoardGeometry{}.PlaceUncentred(board);
        builder.Build(false, board, true, true, c.distance);
        EXPECT_LE(builder.Distance(), c.used); // retries may have lowered it
        // The order has to clear the board only when the path was found; a random deal is accepted
        // in its place.
        EXPECT_TRUE(ReplayClears(board, builder.TakeOrder()) || builder.Stats().randomDeals > 0);
    }
}

TEST(PathBuilder, FixedFacesAreLeftAloneAndGoldGoesSilverInRelaxedMode) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    CBoard board = MakeBoard({{0, 0, 0, 3, 5}, {2, 0, 0, 1, 5}, {4, 0, 0, 1, 44}, {6, 0, 0, 3, 47}});
    // Copied before the build, since Build works on the board itself and the old faces would be
    // gone.
    const CBoard before = board;
    builder.Build(false, board, true, true, 300);
    for (int i = 0; i < board.Size(); ++i) {
        EXPECT_EQ(board.Tile(i).suit, before.Tile(i).suit);
        EXPECT_FALSE(board.Tile(i).silverLook);
    }
    builder.Build(true, board, true, true, 300);
    EXPECT_TRUE(board.Tile(0).silverLook);
    EXPECT_STREQ(board.Tile(0).BoneImage(), "bone_silver.png");
    EXPECT_STREQ(board.Tile(3).BoneImage(), "bone_normal.png") << "a gold mark keeps the plain body";
    EXPECT_EQ(board.Tile(2).suit, 44);

    // A dealt level in relaxed mode: every gold tile shows silver afterwards.
    CBoard dealt;
    dealt.Load(FlatBlock(6, 2, 3));
    CBoardGeometry{}.PlaceUncentred(dealt);
    builder.Build(true, dealt, true, true, 0);
    // The comparison works both ways: gold tiles must turn silver, and ordinary ones must not.
    for (const CTile& tile : dealt.Tiles())
        EXPECT_EQ(tile.silverLook, tile.IsGold());
}

TEST(PathBuilder, MarksArePairedCrosswiseFirst) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    RuleRandom().Reseed(3);
    // Tiles 6 and 7 lie one floor up and cover the marks, tiles 1 and 4, while tiles 0 and 5 close
    // the ends of the row. These four must go before the marks can be taken.
    CBoard board = MakeBoard({{0, 0, 0, 1, 0},
                              {2, 0, 0, 1, 46},
                              {4, 0, 0, 1, 0},
                              {6, 0, 0, 1, 0},
                              {8, 0, 0, 1, 49},
                              {10, 0, 0, 1, 0},
                              {3, 0, 1, 1, 0},
                              {7, 0, 1, 1, 0}});
    builder.Build(false, board, true, true, 0);
    // Two pairs dig the marks free, the marks pair with each other, then the rest follows.
    ASSERT_EQ(builder.TakeOrder().size(), 4u);
    // Eight tiles make four pairs, but the count stops at three: two that dig and the pair of
    // marks. The last pair is in the take order only.
    EXPECT_EQ(builder.PairCount(), 3);
    EXPECT_EQ(builder.TakeOrder()[2], std::make_pair(1, 4));
    EXPECT_EQ(board.Tile(1).suit, 46);
    EXPECT_EQ(board.Tile(4).suit, 49);
    EXPECT_TRUE(ReplayClears(board, builder.TakeOrder()));
}

TEST(PathBuilder, ReshuffleRedealsTheFacesOnTheTable) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        RuleRandom().Reseed(seed);
        // Seasons 35 and 37 do not make a pool pair by value: the pair comes from a full set.
        CBoard seasons = MakeBoard({{0, 0, 0, 1, 35}, {6, 0, 0, 1, 37}, {12, 0, 0, 1, 9}});
        // Taking a tile off needs both steps, the flag on the tile and the emptied grid cell, and
        // the checks below look at each.
        seasons.Tile(2).removed = true;
        seasons.ClearCell(seasons.Tile(2));
        // The false after the board marks a reshuffle, which deals from the faces still on the
        // table; the first deals in the other cases pass true.
        builder.Build(false, seasons, false, true, 0);
        EXPECT_EQ(seasons.Tile(0).suit, seasons.Tile(1).suit);
        EXPECT_GE(seasons.Tile(0).suit, 1);
        EXPECT_EQ(seasons.Tile(2).suit, 9) << "tiles off the board are left alone";
        EXPECT_TRUE(seasons.Tile(2).removed);
        EXPECT_EQ(seasons.Cell(12, 0, 0), -1) << "a removed tile never comes back into the grid";

        // Even faces are re-dealt as they were: two 4s and two 8s stay two 4s and two 8s.
        CBoard pairs = MakeBoard({{0, 0, 0, 1, 4}, {4, 0, 0, 1, 8}, {8, 0, 0, 1, 4}, {12, 0, 0, 1, 8}});
        builder.Build(false, pairs, false, true, 0);
        std::map<int, int> counts;
        for (const CTile& tile : pairs.Tiles())
            ++counts[tile.suit];
        // The whole map is compared, so a new face or an uneven split such as three 4s and one 8
        // fails too.
        EXPECT_EQ(counts, (std::map<int, int>{{4, 2}, {8, 2}}));
    }
}

TEST(PathBuilder, FallbacksAndTheirMessages) {
    // One tile on top of another: the top tile is always alone in the free list.
    const CLevelData stack = MakeLevel({{4, 4, 0, 1, 0}, {4, 4, 1, 1, 0}}, 250);
    // Not set to quiet, because the messages are what this case reads.
    CPathBuilder builder;
    RuleRandom().Reseed(1);

    CBoard normal;
    normal.Load(stack);
    ORX::test::CLogCapture capture;
    builder.Build(false, normal, true, false, float(stack.distance));
    std::string console = capture.Text();
    EXPECT_NE(console.find("ERROR: Can't build remaining tiles\nERROR: Build with random!\n"), std::string::npos)
        << console;
    // No pair was recorded and both tiles were dealt at random. The distance is still the 250
    // passed in, whereas the relaxed build below lowers it.
    EXPECT_NE(console.find("Pair to win : 0\nLevel builded with distance : 250\nRandom tiles count : 2\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(normal.Tile(0).suit, normal.Tile(1).suit) << "dealt at random, but dealt";
    EXPECT_NE(normal.Tile(0).suit, 0);

    CBoard relaxed;
    relaxed.Load(stack);
    ORX::test::CLogCapture capture2;
    builder.Build(true, relaxed, true, false, float(stack.distance));
    console = capture2.Text();
    // The distance falls by 100 and stops at 0: 250, 150, 50, then 0 rather than -50. That makes
    // four failures but only three drops, followed by a single random deal.
    EXPECT_EQ(builder.Stats().relaxedFailures, 4) << "distances 250, 150, 50, 0 each fail ten greedy attempts";
    EXPECT_EQ(builder.Stats().distanceDrops, 3);
    EXPECT_EQ(builder.Stats().randomDeals, 1);
    EXPECT_NE(console.find("ERROR: Build for relax faild !\nERROR: Build with random!"), std::string::npos);
    EXPECT_EQ(console.find("Pair to win"), std::string::npos) << "no summary in relaxed mode";

    // A gold tile that can never come free: the path fails, distances drop to 0, then random.
    CBoard gold;
    gold.Load(MakeLevel({{4, 4, 0, 3, 0}, {4, 4, 1, 1, 0}}, 100));
    ORX::test::CLogCapture capture3;
    builder.Build(false, gold, true, true, 100);
    console = capture3.Text();
    EXPECT_NE(console.find("ERROR: Can't build path to golden tiles"), std::string::npos) << console;
    EXPECT_EQ(builder.Distance(), 0);

    // An odd faceless tile has nobody left to pair with and stays faceless.
    CBoard odd;
    // Three tiles hold one pair, so whichever two are matched, the third is left over.
    odd.Load(MakeLevel({{0, 0, 0, 1, 0}, {4, 0, 0, 1, 0}, {8, 0, 0, 1, 0}}));
    ORX::test::CLogCapture capture4;
    builder.Build(false, odd, true, true, 0);
    console = capture4.Text();
    EXPECT_NE(console.find("ERROR: CAN'T BUILD RANDOM PAIR"), std::string::npos) << console;
}

TEST(PathBuilder, DebugPairList) {
    CPathBuilder builder;
    builder.SetPrintPairs(true);
    CBoard board = MakeBoard({{0, 0, 0, 3, 0}, {6, 0, 0, 3, 0}});
    ORX::test::CLogCapture capture5;
    builder.Build(false, board, true, false, 0);
    const std::string console = capture5.Text();
    EXPECT_NE(console.find("Pair to win : 1\n"), std::string::npos);
    // The list prints tile indices, not faces: the two gold tiles are 0 and 1.
    EXPECT_NE(console.find("****Print pairs****\n0  1\n****Print pairs end****\n"), std::string::npos) << console;
}
