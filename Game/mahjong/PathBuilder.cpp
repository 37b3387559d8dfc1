#include "mahjong/PathBuilder.h"

#include "mahjong/Board.h"
#include "mahjong/Suits.h"
#include "mahjong/TileRules.h"
#include "core/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace {

// A path that fails is tried again with partners this many pixels closer.
constexpr int kDistanceStep = 100;
constexpr int kRelaxedAttempts = 10;
// A full set holds four of each ordinary face and one of each season and flower.
constexpr int kOrdinaryCopies = 4;

struct Candidate {
    float distance;
    int tile;
};

// A preset flower pairs with any preset flower, a season with any season, as in play.
bool FaceFits(int wanted, int suit) {
    return suit == wanted || (wanted != SUIT_NONE && wanted < SUIT_EXTRA && TilesMatch(wanted, suit));
}

bool FloorHigher(const CBoard& board, int a, int b) { return board.Tile(a).floor > board.Tile(b).floor; }

} // namespace

CPathBuilder& CPathBuilder::Shared() {
    static CPathBuilder* builder = new CPathBuilder(); // lives for the whole run
    return *builder;
}

void CPathBuilder::Error(const char* text) {
    if (!m_quiet)
        ORX::ConsoleError(text);
}

void CPathBuilder::Success(const char* text) {
    if (!m_quiet)
        ORX::ConsolePrint(ORX::CONSOLE_GREEN, text);
}

float CPathBuilder::TileDistance(int a, int b) const {
    const ORX::Vector& pa = m_board->Tile(a).homePosition;
    const ORX::Vector& pb = m_board->Tile(b).homePosition;
    return std::hypot(pa.x - pb.x, pa.y - pb.y);
}

void CPathBuilder::Refresh() { MahjongRules::RefreshBlocked(*m_board); }

void CPathBuilder::CollectFree(bool shuffled) {
    m_freeTiles.clear();
    for (const CTile& tile : m_board->Tiles())
        if (tile.IsFree())
            m_freeTiles.push_back(tile.index);
    if (shuffled)
        ShuffleWith(m_freeTiles, *m_random);
}

void CPathBuilder::CollectFreeByFloor() {
    CollectFree(false);
    std::stable_sort(m_freeTiles.begin(), m_freeTiles.end(),
                     [this](int a, int b) { return FloorHigher(*m_board, a, b); });
}

void CPathBuilder::MakePairPool(const std::vector<int>& existing, int count) {
    m_pairPool.clear();
    for (int suit = 1; suit <= SUIT_MARK_LAST; ++suit) {
        const auto occurrences = std::count(existing.begin(), existing.end(), suit);
        m_pairPool.insert(m_pairPool.end(), std::size_t(occurrences / 2), suit);
    }
    const std::size_t wanted = std::size_t(count / 2);
    while (m_pairPool.size() < wanted) {
        std::vector<int> fullSet;
        fullSet.reserve(kFullSetSize);
        for (int copy = 0; copy < kOrdinaryCopies; ++copy)
            for (int suit = 1; suit <= SUIT_ORDINARY_LAST; ++suit)
                fullSet.push_back(suit);
        for (int suit = SUIT_SEASON_FIRST; suit <= SUIT_FLOWER_LAST; ++suit)
            fullSet.push_back(suit);
        ShuffleWith(fullSet, *m_random);
        for (int suit : fullSet) {
            if (m_pairPool.size() >= wanted)
                break;
            m_pairPool.push_back(suit);
        }
    }
    ShuffleWith(m_pairPool, *m_random);
    m_poolCursor = 0;
}

void CPathBuilder::Prepare() {
    std::vector<int> existing;
    int needFace = 0;
    std::vector<CTile>& tiles = m_board->Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        CTile& tile = tiles[i];
        m_startRemoved[i] = !tile.IsOnBoard();
        m_startRemovedFlag[i] = tile.removed;
        m_suits[i] = tile.suit;
        if (m_startRemoved[i])
            continue;
        const int suit = tile.suit;
        if (suit >= SUIT_EXTRA) {
            m_markTargets.push_back(tile.index);
        } else if (suit == SUIT_NONE) {
            ++needFace;
        } else if (!m_initial) {
            existing.push_back(suit);
            tile.suit = SUIT_NONE;
            m_suits[i] = SUIT_NONE;
            ++needFace;
        }
        if (tile.IsGold())
            m_goldTargets.push_back(tile.index);
    }
    m_preparedSuits = m_suits;
    if (needFace > 0) {
        MakePairPool(existing, needFace);
        auto higherFirst = [this](int a, int b) { return FloorHigher(*m_board, a, b); };
        std::stable_sort(m_goldTargets.begin(), m_goldTargets.end(), higherFirst);
        if (m_markTargets.size() >= 2)
            std::stable_sort(m_markTargets.begin(), m_markTargets.end(), higherFirst);
    }
}

void CPathBuilder::AssignPair(int a, int b) {
    CTile& first = m_board->Tile(a);
    CTile& second = m_board->Tile(b);
    m_board->ClearCell(first);
    m_board->ClearCell(second);
    first.removed = true;
    second.removed = true;
    m_takeOrder.emplace_back(a, b);
    if (first.suit == SUIT_NONE && second.suit == SUIT_NONE) {
        if (m_poolCursor < m_pairPool.size()) {
            m_suits[a] = m_suits[b] = UnstackedFace(a, b);
            ++m_poolCursor;
        }
    } else if (first.suit == SUIT_NONE || second.suit == SUIT_NONE) {
        Error("Warning ! Only one of pair tiles with empty suit !");
    }
}

void CPathBuilder::FindStacked() {
    const std::vector<CTile>& tiles = m_board->Tiles();
    m_stacked.assign(tiles.size(), {});
    for (const CTile& a : tiles)
        for (const CTile& b : tiles)
            if (a.IsOnBoard() && b.IsOnBoard() && std::abs(a.floor - b.floor) == 1 &&
                std::abs(a.x - b.x) < CBoard::kTileSpan && std::abs(a.y - b.y) < CBoard::kTileSpan)
                m_stacked[std::size_t(a.index)].push_back(b.index);
}

int CPathBuilder::UnstackedFace(int a, int b) {
    auto fits = [this](int p, int q, int suit) { return !MatchesStacked(p, suit) && !MatchesStacked(q, suit); };
    for (std::size_t j = m_poolCursor; j < m_pairPool.size(); ++j)
        if (fits(a, b, m_pairPool[j])) {
            std::swap(m_pairPool[m_poolCursor], m_pairPool[j]);
            return m_pairPool[m_poolCursor];
        }
    // Near the end of the pool: trade faces with a pair dealt earlier (its tiles still faceless on
    // the board) when both pairs fit the other's face.
    const int face = m_pairPool[m_poolCursor];
    for (auto [p, q] : m_takeOrder) {
        const int other = m_suits[std::size_t(p)];
        if (p == a || m_board->Tile(p).suit != SUIT_NONE || m_board->Tile(q).suit != SUIT_NONE || other == SUIT_NONE)
            continue;
        if (fits(a, b, other) && fits(p, q, face)) {
            m_suits[std::size_t(p)] = m_suits[std::size_t(q)] = face;
            return other;
        }
    }
    return face;
}

bool CPathBuilder::MatchesStacked(int tile, int suit) const {
    for (int other : m_stacked[std::size_t(tile)])
        if (m_suits[std::size_t(other)] != SUIT_NONE && TilesMatch(m_suits[std::size_t(other)], suit))
            return true;
    return false;
}

int CPathBuilder::FindPartner(const std::vector<int>& freeList, int tile, int preferred) const {
    std::vector<Candidate> gold;
    std::vector<Candidate> other;
    for (int candidate : freeList) {
        if (candidate == tile)
            continue;
        const Candidate record{TileDistance(tile, candidate), candidate};
        (m_board->Tile(candidate).IsGold() ? gold : other).push_back(record);
    }
    auto nearer = [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; };
    std::stable_sort(gold.begin(), gold.end(), nearer);
    std::stable_sort(other.begin(), other.end(), nearer);

    const int wanted = BuilderWantedSuit(m_board->Tile(tile).suit);
    auto farthestFirst = [&](const std::vector<Candidate>& sorted) {
        std::vector<Candidate> matching;
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
            if (FaceFits(wanted, m_board->Tile(it->tile).suit))
                matching.push_back(*it);
        return matching;
    };

    std::vector<Candidate> choices;
    if (m_board->Tile(tile).IsGold())
        choices = farthestFirst(gold);
    if (choices.empty())
        choices = farthestFirst(other);
    if (choices.empty())
        return -1;
    if (choices.size() == 1)
        return choices.front().tile;

    // The nearest candidate is never taken when there is a choice: walk the others from the
    // farthest and keep the last one still at least the preferred distance away.
    int chosen = -1;
    for (std::size_t i = 0; i + 1 < choices.size(); ++i) {
        if (choices[i].distance < float(preferred))
            break;
        chosen = choices[i].tile;
    }
    return chosen >= 0 ? chosen : choices.front().tile;
}

bool CPathBuilder::ClearTargets(const std::vector<int>& targets, bool marks) {
    std::size_t k = 0;
    while (k < targets.size()) {
        const int target = targets[k];
        if (m_board->Tile(target).removed) {
            ++k;
            continue;
        }
        Refresh();
        CollectFree(false);
        if (!m_board->Tile(target).blocked) {
            const int partner = FindPartner(m_freeTiles, target, m_distance);
            if (partner >= 0) {
                m_pairs.emplace_back(target, partner);
                ++m_pairCount;
                AssignPair(target, partner);
                k = 0;
            } else {
                ++k;
            }
            continue;
        }

        // Blocked: take pairs among the free tiles, the target's own kind and the nearest first,
        // until it comes free.
        struct Record {
            bool first;
            float distance;
            int tile;
        };
        std::vector<Record> records;
        for (int tile : m_freeTiles) {
            const CTile& free = m_board->Tile(tile);
            const bool first = marks ? free.suit > SUIT_EXTRA : free.IsGold();
            records.push_back({first, TileDistance(target, tile), tile});
        }
        std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
            if (a.first != b.first)
                return a.first;
            return a.distance < b.distance;
        });
        if (m_freeTiles.size() < 2)
            return false;
        bool taken = false;
        for (const Record& record : records) {
            const int partner = FindPartner(m_freeTiles, record.tile, m_distance);
            if (partner >= 0) {
                m_pairs.emplace_back(record.tile, partner);
                ++m_pairCount;
                AssignPair(record.tile, partner);
                taken = true;
                break;
            }
        }
        if (!taken)
            return false;
    }
    for (int target : targets)
        if (!m_board->Tile(target).removed)
            return false;
    return true;
}

bool CPathBuilder::ClearRemaining() {
    Refresh();
    CollectFree(false);
    if (m_freeTiles.empty())
        return true;
    for (;;) {
        if (m_freeTiles.size() == 1)
            return false;
        Refresh();
        CollectFree(false);
        if (m_freeTiles.empty())
            return true;
        bool paired = false;
        for (int tile : m_freeTiles) {
            const int partner = FindPartner(m_freeTiles, tile, m_distance);
            if (partner >= 0) {
                AssignPair(tile, partner);
                m_randomCount += 2;
                paired = true;
                break;
            }
        }
        if (!paired)
            return false;
    }
}

void CPathBuilder::DealAtRandom() {
    ++m_stats.randomDeals;
    Error("Build with random!");
    std::vector<int> rest;
    for (const CTile& tile : m_board->Tiles())
        if (!tile.removed && !m_startRemoved[tile.index])
            rest.push_back(tile.index);
    if (rest.size() > 2)
        ShuffleWith(rest, *m_random);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const int tile = rest[i];
        if (m_board->Tile(tile).removed)
            continue;
        const int wanted = BuilderWantedSuit(m_board->Tile(tile).suit);
        int partner = -1;
        for (std::size_t j = rest.size(); j-- > 0;) {
            const CTile& other = m_board->Tile(rest[j]);
            if (rest[j] != tile && !other.removed && FaceFits(wanted, other.suit)) {
                partner = rest[j];
                break;
            }
        }
        if (partner < 0) {
            ++m_stats.randomPairFailures;
            Error("CAN'T BUILD RANDOM PAIR");
            return;
        }
        AssignPair(tile, partner);
        m_randomCount += 2;
    }
}

void CPathBuilder::ResetAttempt() {
    m_takeOrder.clear();
    std::vector<CTile>& tiles = m_board->Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        CTile& tile = tiles[i];
        tile.removed = m_startRemovedFlag[i];
        if (m_startRemoved[i])
            continue;
        if (tile.suit < SUIT_EXTRA) {
            const int suit = m_initial ? m_preparedSuits[i] : SUIT_NONE;
            tile.suit = suit;
            m_suits[i] = suit;
        }
        m_board->PlaceInGrid(tile);
    }
}

bool CPathBuilder::ClearRelaxed() {
    for (int attempt = 1; attempt <= kRelaxedAttempts; ++attempt) {
        ResetAttempt();
        Refresh();
        auto collect = [&] {
            if (attempt == 1)
                CollectFreeByFloor();
            else
                CollectFree(true);
        };
        collect();
        m_poolCursor = 0;
        bool failed = false;
        std::size_t i = 0;
        while (m_freeTiles.size() > 1) {
            const int partner = FindPartner(m_freeTiles, m_freeTiles[i], m_distance);
            if (partner >= 0) {
                AssignPair(m_freeTiles[i], partner);
                Refresh();
                collect();
                i = 0;
            } else if (++i == m_freeTiles.size()) {
                failed = true;
                break;
            }
        }
        if (!failed && m_freeTiles.empty()) {
            ++m_stats.relaxedBuilds;
            char line[64];
            std::snprintf(line, sizeof line, "Build for relax Success in %i iter", attempt);
            Success(line);
            return true;
        }
    }
    ++m_stats.relaxedFailures;
    Error("Build for relax faild !");
    return false;
}

void CPathBuilder::Finish() {
    std::vector<CTile>& tiles = m_board->Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        CTile& tile = tiles[i];
        tile.removed = m_startRemovedFlag[i];
        if (m_startRemoved[i])
            continue;
        tile.SetSuit(m_suits[i]);
        if (tile.IsGold())
            tile.SetType(kTypeGold, m_relaxed);
        m_board->PlaceInGrid(tile);
    }
}

void CPathBuilder::Build(CBoard& board, const CBuildOptions& options, const RandomSource& random) {
    const bool relaxed = options.relaxed;
    const bool tester = options.tester;
    const float distance = options.distance;
    m_board = &board;
    m_random = &random;
    m_relaxed = relaxed;
    m_initial = options.initial;
    // A damaged level may give any number: negative (or NaN) means no spacing, and the cap keeps
    // the 100 px retries and the int conversion in range.
    m_distance = distance > 0.0f ? int(std::min(distance, kMaxDistance)) : 0;
    m_stats = CBuildStats{};
    m_freeTiles.clear();
    m_pairPool.clear();
    m_poolCursor = 0;
    m_goldTargets.clear();
    m_markTargets.clear();
    m_pairs.clear();
    m_takeOrder.clear();
    m_pairCount = 0;
    m_randomCount = 0;
    const std::size_t count = board.Tiles().size();
    m_suits.assign(count, 0);
    m_startRemoved.assign(count, false);
    m_startRemovedFlag.assign(count, false);

    Refresh();
    FindStacked();
    Prepare();
    if (m_pairPool.empty()) {
        if (relaxed)
            for (CTile& tile : board.Tiles())
                if (tile.IsGold())
                    tile.SetType(kTypeGold, true);
        m_stats.finalDistance = m_distance;
        return;
    }

    for (int attempt = 1;; ++attempt) {
        ++m_stats.attempts;
        m_pairCount = 0;
        m_randomCount = 0;
        m_pairs.clear();
        m_takeOrder.clear();
        m_poolCursor = 0;
        if (attempt > 1)
            ResetAttempt();

        bool pathFailed = false;
        if (!m_markTargets.empty() && !ClearTargets(m_markTargets, true)) {
            ++m_stats.markFailures;
            Error("Can't build path to marked tiles");
            pathFailed = true;
        } else if (!ClearTargets(m_goldTargets, false)) {
            ++m_stats.goldFailures;
            Error("Can't build path to golden tiles");
            pathFailed = true;
        } else if (!ClearRemaining()) {
            ++m_stats.remainingFailures;
            Error("Can't build remaining tiles");
            if (!relaxed) {
                DealAtRandom();
                break;
            }
            pathFailed = true;
        }
        if (!pathFailed)
            break;

        if (relaxed && ClearRelaxed())
            break;
        if (m_distance == 0) {
            DealAtRandom();
            break;
        }
        m_distance = std::max(0, m_distance - kDistanceStep);
        ++m_stats.distanceDrops;
    }

    Finish();
    m_stats.finalDistance = m_distance;

    if (!tester && !relaxed && !m_quiet) {
        char line[96];
        std::snprintf(line, sizeof line, "Pair to win : %i", m_pairCount);
        Success(line);
        std::snprintf(line, sizeof line, "Level builded with distance : %i", m_distance);
        Success(line);
        std::snprintf(line, sizeof line, "Random tiles count : %i", m_randomCount);
        Success(line);
        if (m_printPairs) {
            Success("****Print pairs****");
            for (const auto& [a, b] : m_pairs) {
                std::snprintf(line, sizeof line, "%i  %i", a, b);
                Success(line);
            }
            Success("****Print pairs end****");
        }
    }
}
