#pragma once

#include "mahjong/Board.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/RandomShuffle.h"

#include <utility>
#include <vector>

class CPathBuilder;
struct CLevelData;

// One greedy play-through of a level.
struct CTestRunResult {
    bool won = false;
    int steps = 0;    // pairs taken
    int shuffles = 0; // new deals at dead ends
};

// Plays a level many times on a board of its own: the layout builder deals the faces, then
// the first pair found is always taken. Shows a designer how often and in how many steps a
// level is won.
class CLevelTester {
public:
    struct Options {
        bool relaxed = false;
        bool noShuffle = false;
        // Pairs to take after a shuffle before the next one is allowed; the first is always ready.
        int shuffleNeed = 0;
    };

    explicit CLevelTester(CPathBuilder& builder, CBoardGeometry geometry = {});

    // The whole part of 1 / "mahjong_shuffle_btn_grow_per_step" (default 10.0, giving 0).
    static int ShuffleNeedFromGrowth(float growPerStep);

    // Tiles, faces as written in the file, and their uncentred positions.
    void Load(const CLevelData& level);
    void SetOptions(const Options& options) { m_options = options; }
    // Where the deals draw from (the rules' source unless set).
    void SetRandom(RandomSource random) { m_random = std::move(random); }

    std::vector<CTestRunResult> RunTests(int runs);
    CTestRunResult RunOnce();

    // The earlier free tile and its first free match in list order, or (-1, -1).
    std::pair<int, int> FindFirstPair() const;
    bool IsTestWon() const;

    CBoard& Board() { return m_board; }
    const CBoard& Board() const { return m_board; }

private:
    void RefreshFree();

    CPathBuilder& m_builder;
    CBoardGeometry m_geometry;
    CBoard m_board;
    std::vector<int> m_fileFaces;
    int m_distance = 0;
    Options m_options;
    RandomSource m_random = RuleDraw;
};
