#include "mahjong/LevelTester.h"

#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/Suits.h"
#include "mahjong/TileRules.h"

CLevelTester::CLevelTester(CPathBuilder& builder, CBoardGeometry geometry) : m_builder(builder), m_geometry(geometry) {}

int CLevelTester::ShuffleNeedFromGrowth(float growPerStep) {
    if (!(growPerStep > 0.0f))
        return 0;
    return int(1.0f / growPerStep);
}

void CLevelTester::Load(const CLevelData& level) {
    m_board.Load(level);
    m_geometry.PlaceUncentred(m_board);
    m_distance = level.distance;
    m_fileFaces.clear();
    for (const CTile& tile : m_board.Tiles())
        m_fileFaces.push_back(tile.suit);
}

std::vector<CTestRunResult> CLevelTester::RunTests(int runs) {
    std::vector<CTestRunResult> results;
    results.reserve(std::size_t(std::max(runs, 0)));
    for (int run = 0; run < runs; ++run)
        results.push_back(RunOnce());
    return results;
}

void CLevelTester::RefreshFree() { MahjongRules::RefreshBlocked(m_board); }

CTestRunResult CLevelTester::RunOnce() {
    CTestRunResult result;
    const int need = m_options.shuffleNeed;
    int charge = need;
    for (CTile& tile : m_board.Tiles()) {
        tile.SetSuit(m_fileFaces[tile.index]);
        tile.removed = false;
        tile.taken = false;
        m_board.PlaceInGrid(tile);
    }
    m_builder.Build(m_board, {m_options.relaxed, true, true, float(m_distance)}, m_random);

    bool justShuffled = false;
    for (;;) {
        RefreshFree();
        const auto [a, b] = FindFirstPair();
        if (a < 0) {
            // A new deal that still leaves no pair would be dealt again forever: the run is lost.
            if (m_options.noShuffle || charge < need || justShuffled)
                return result;
            m_builder.Build(m_board, {m_options.relaxed, false, true, float(m_distance)}, m_random);
            ++result.shuffles;
            charge = 0;
            justShuffled = true;
            continue;
        }
        justShuffled = false;
        if (charge < need)
            ++charge;
        for (int index : {a, b}) {
            CTile& tile = m_board.Tile(index);
            tile.removed = true;
            m_board.ClearCell(tile);
        }
        ++result.steps;
        if (IsTestWon()) {
            result.won = true;
            return result;
        }
    }
}

std::pair<int, int> CLevelTester::FindFirstPair() const {
    std::vector<int> free;
    for (const CTile& tile : m_board.Tiles())
        if (tile.IsFree())
            free.push_back(tile.index);
    for (int a : free)
        for (int b : free)
            if (a != b && TilesMatch(m_board.Tile(a).suit, m_board.Tile(b).suit))
                return {a, b};
    return {-1, -1};
}

bool CLevelTester::IsTestWon() const {
    for (const CTile& tile : m_board.Tiles()) {
        if (!tile.IsOnBoard())
            continue;
        if (m_options.relaxed || tile.IsGold())
            return false;
    }
    return true;
}
