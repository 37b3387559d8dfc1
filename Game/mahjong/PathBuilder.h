#pragma once

#include "mahjong/RandomShuffle.h"

#include <utility>
#include <vector>

class CBoard;
struct CTile;

// What one Build went through; tools and tests read it, the game ignores it.
struct CBuildStats {
    int attempts = 0;           // path attempts, the first included
    int distanceDrops = 0;      // retries with a 100 px shorter pair distance
    int markFailures = 0;       // "Can't build path to marked tiles"
    int goldFailures = 0;       // "Can't build path to golden tiles"
    int remainingFailures = 0;  // "Can't build remaining tiles"
    int relaxedBuilds = 0;      // successful greedy relaxed fallbacks
    int relaxedFailures = 0;    // "Build for relax faild !"
    int randomDeals = 0;        // "Build with random!"
    int randomPairFailures = 0; // "CAN'T BUILD RANDOM PAIR"
    int finalDistance = 0;
};

// How one Build deals.
struct CBuildOptions {
    bool relaxed = false;  // relaxed mode: greedy fallback, gold tiles drawn silver
    bool initial = true;   // first deal: faces for the faceless tiles only; false reshuffles every tile
    bool tester = false;   // the level tester's builds print no summary
    float distance = 0.0f; // preferred pair distance in board pixels (the level's "distance")
};

// Deals faces so that a level can be solved: it plays the board forward in simulation,
// taking two free tiles at a time and giving them one face. Marks are played first, then
// gold tiles, then the rest; partners are chosen far apart (the level's pair distance).
// A pair never gets a face that matches a tile lying on it or under it, while the pool still
// holds another: a player could keep two such tiles for last, and the lower one never comes free.
// Reads and writes the tiles' flags and the grid while it works and restores both.
class CPathBuilder {
public:
    // The one builder the scene and the tester share.
    static CPathBuilder& Shared();

    virtual ~CPathBuilder() = default;

    // Deals faces for the tiles without one (first build) or for every tile on the board
    // (reshuffle), drawing from the rules' source unless tests and tools pass their own.
    void Build(CBoard& board, const CBuildOptions& options, const RandomSource& random = RuleDraw);
    // The same with the options spelled out, for the callers written before the options.
    void Build(bool relaxed, CBoard& board, bool initial, bool tester, float distance) {
        Build(board, CBuildOptions{relaxed, initial, tester, distance});
    }
    // Far beyond any board's size, in pixels.
    static constexpr float kMaxDistance = 100000.0f;

    // The "Pair to win" summary lines, and the pair list when asked, follow every normal-mode
    // build outside the tester.
    void SetPrintPairs(bool print) { m_printPairs = print; }
    // Silences the console lines (tools that build thousands of times); stats still count.
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    const CBuildStats& Stats() const { return m_stats; }
    int PairCount() const { return m_pairCount; }
    int RandomCount() const { return m_randomCount; }
    int Distance() const { return m_distance; }
    // Every simulated take of the build that produced the final faces, in order; replaying
    // them clears the board when the build followed a path.
    const std::vector<std::pair<int, int>>& TakeOrder() const { return m_takeOrder; }

    // The partner the builder would give `tile` among `freeList` (tile indices of `board`), or
    // -1: same wanted face, gold before ordinary for a gold tile, far rather than near.
    int ChoosePartner(CBoard& board, const std::vector<int>& freeList, int tile, int preferred) {
        m_board = &board;
        return FindPartner(freeList, tile, preferred);
    }

private:
    void Prepare();
    void MakePairPool(const std::vector<int>& existing, int count);
    void AssignPair(int a, int b);
    void FindStacked();
    bool MatchesStacked(int tile, int suit) const;
    int UnstackedFace(int a, int b);
    int FindPartner(const std::vector<int>& freeList, int tile, int preferred) const;
    bool ClearTargets(const std::vector<int>& targets, bool marks);
    bool ClearRemaining();
    bool ClearRelaxed();
    void DealAtRandom();
    void ResetAttempt();
    void CollectFree(bool shuffled);
    void CollectFreeByFloor();
    void Refresh();
    void Finish();
    float TileDistance(int a, int b) const;

    void Error(const char* text);
    void Success(const char* text);

    CBoard* m_board = nullptr;
    const RandomSource* m_random = nullptr; // the source of the Build under way

    std::vector<int> m_freeTiles;
    std::vector<int> m_pairPool;
    std::size_t m_poolCursor = 0;
    std::vector<int> m_goldTargets;
    std::vector<int> m_markTargets;
    std::vector<std::pair<int, int>> m_pairs;
    int m_distance = 0;
    int m_pairCount = 0;
    int m_randomCount = 0;
    bool m_initial = true;
    bool m_relaxed = false;
    std::vector<int> m_suits;
    std::vector<std::vector<int>> m_stacked; // per tile: the tiles overlapping it a floor above or below
    std::vector<int> m_preparedSuits;
    std::vector<bool> m_startRemoved;
    std::vector<bool> m_startRemovedFlag; // the `removed` flag itself, restored at the end

    std::vector<std::pair<int, int>> m_takeOrder;
    CBuildStats m_stats;
    bool m_printPairs = false;
    bool m_quiet = false;
};
