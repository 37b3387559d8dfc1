#include "mahjong/MahjongTutorial.h"

#include "mahjong/Board.h"
#include "mahjong/Suits.h"
#include "mahjong/TileRules.h"

namespace {

// Cells outside the grid: no tile is anchored there, so every tile is locked.
constexpr CMahjongTutorial::Anchor kNowhereA{200, 10, 1};
constexpr CMahjongTutorial::Anchor kNowhereB{240, 10, 1};

CMahjongTutorial::Anchor AnchorOf(const CBoard& board, int index) {
    const CTile& tile = board.Tile(index);
    return {tile.x, tile.y, tile.floor};
}

bool IsFlower(int suit) { return suit >= SUIT_FLOWER_FIRST && suit <= SUIT_FLOWER_LAST; }
bool IsSeason(int suit) { return suit >= SUIT_SEASON_FIRST && suit <= SUIT_SEASON_LAST; }

bool HasFreePair(const CBoard& board) {
    const std::vector<CTile>& tiles = board.Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i].IsFree() && tiles[j].IsFree() && TilesMatch(tiles[i].suit, tiles[j].suit))
                return true;
    return false;
}

int TilesOnBoard(const CBoard& board) {
    int count = 0;
    for (const CTile& tile : board.Tiles())
        count += tile.IsOnBoard() ? 1 : 0;
    return count;
}

} // namespace

void CMahjongTutorial::LockAllExcept(CBoard& board, Anchor a, Anchor b) {
    for (CTile& tile : board.Tiles()) {
        if (!tile.IsOnBoard())
            continue;
        const bool open = (tile.x == a.x && tile.y == a.y && tile.floor == a.floor) ||
                          (tile.x == b.x && tile.y == b.y && tile.floor == b.floor);
        tile.blocked = !open;
    }
}

void CMahjongTutorial::Start(bool relaxed, CBoard& board) {
    m_active = true;
    m_relaxed = relaxed;
    m_finished = false;
    m_done.fill(false);
    m_shuffleRelaxedText = false;
    GoToStep(PAIR, board);
}

void CMahjongTutorial::GoToStep(int step, CBoard& board) {
    if (!m_active)
        return;
    m_step = step;
    m_locked = false;
    auto lock = [&](Anchor a, Anchor b) {
        LockAllExcept(board, a, b);
        m_locked = true;
    };
    switch (step) {
    case PAIR:
        m_darkenEnabled = m_shuffleEnabled = false;
        lock({0, 10, 1}, {6, 10, 1});
        break;
    case SECOND_PAIR:
        m_darkenEnabled = m_shuffleEnabled = false;
        lock({20, 10, 1}, {24, 10, 1});
        break;
    case DARKEN:
        m_darkenEnabled = true;
        m_shuffleEnabled = false;
        lock(kNowhereA, kNowhereB);
        break;
    case FLOWERS:
    case SEASONS:
    case GOLD: {
        m_darkenEnabled = true;
        m_shuffleEnabled = false;
        const std::vector<int>& pair = step == FLOWERS ? m_flowerPair : step == SEASONS ? m_seasonPair : m_goldPair;
        if (pair.size() == 2)
            lock(AnchorOf(board, pair[0]), AnchorOf(board, pair[1]));
        break;
    }
    case SHUFFLE:
        m_darkenEnabled = false;
        m_shuffleEnabled = true;
        lock(kNowhereA, kNowhereB);
        if (m_relaxed)
            m_shuffleRelaxedText = true;
        break;
    case END:
        m_darkenEnabled = m_shuffleEnabled = true;
        m_normalRule = true;
        break;
    default: break;
    }
}

void CMahjongTutorial::NextStep(CBoard& board) {
    if (!m_active || m_finished)
        return;
    m_done[std::size_t(m_step)] = true;
    m_locked = false;
    switch (m_step) {
    case PAIR: GoToStep(SECOND_PAIR, board); break;
    case SECOND_PAIR: GoToStep(DARKEN, board); break;
    case DARKEN:
    case FLOWERS:
    case SEASONS:
    case GOLD: m_step = PLAY; break;
    case SHUFFLE:
        m_step = END;
        m_darkenEnabled = m_shuffleEnabled = true;
        m_normalRule = true;
        break;
    case END: m_finished = true; break;
    default: break;
    }
}

void CMahjongTutorial::BoardChanged(CBoard& board) {
    if (!m_active || m_step != PLAY)
        return;
    const bool goldDone = m_relaxed || m_done[GOLD];
    if (!m_done[SHUFFLE] && m_done[FLOWERS] && m_done[SEASONS] && goldDone) {
        GoToStep(SHUFFLE, board);
        return;
    }
    m_flowerPair.clear();
    m_seasonPair.clear();
    m_goldPair.clear();
    for (const CTile& tile : board.Tiles()) {
        if (!tile.IsFree())
            continue;
        // A gold flower or season would end normal play before the shuffle lesson.
        const bool bonus = m_relaxed || !tile.IsGold();
        if (bonus && !m_done[FLOWERS] && IsFlower(tile.suit)) {
            m_flowerPair.push_back(tile.index);
            if (m_flowerPair.size() == 2) {
                GoToStep(FLOWERS, board);
                return;
            }
        }
        if (bonus && !m_done[SEASONS] && IsSeason(tile.suit)) {
            m_seasonPair.push_back(tile.index);
            if (m_seasonPair.size() == 2) {
                GoToStep(SEASONS, board);
                return;
            }
        }
        if (!goldDone && tile.IsGold()) {
            for (const CTile& other : board.Tiles())
                if (other.index != tile.index && other.IsFree() && TilesMatch(tile.suit, other.suit)) {
                    m_goldPair = {tile.index, other.index};
                    GoToStep(GOLD, board);
                    return;
                }
        }
    }
    HoldTheEnd(board);
}

// Free play must not run past the shuffle lesson: in normal play the gold tiles wait for it
// (taking the last of them wins), and when no pair is left to take, or the next one would
// clear the board, the shuffle lesson comes at once: the shuffle is what such a board needs.
void CMahjongTutorial::HoldTheEnd(CBoard& board) {
    if (m_done[SHUFFLE])
        return;
    if (!m_relaxed)
        for (CTile& tile : board.Tiles())
            if (tile.IsOnBoard() && tile.IsGold() && !tile.blocked) {
                tile.blocked = true;
                m_locked = true;
            }
    if (!HasFreePair(board) || TilesOnBoard(board) <= 2)
        GoToStep(SHUFFLE, board);
}

const char* CMahjongTutorial::TextKey() const {
    static const char* const kKeys[kSteps] = {"tutorial_pair",    "tutorial_key",      "tutorial_darker",
                                              "tutorial_flowers", "tutorial_seasons",  "tutorial_shuffle",
                                              "tutorial_gold",    "tutorial_continue", "tutorial_end"};
    if (m_step == SHUFFLE && m_shuffleRelaxedText)
        return "tutorial_shuffle_relaxed";
    return m_step >= 0 && m_step < kSteps ? kKeys[m_step] : "";
}

void CMahjongTutorial::Refresh(CBoard& board) {
    MahjongRules::RefreshBlocked(board);
    BoardChanged(board);
}

void CMahjongTutorial::OnPairTaken(CBoard& board) {
    if (!m_active) {
        MahjongRules::RefreshBlocked(board);
        return;
    }
    switch (m_step) {
    case PAIR:
    case SECOND_PAIR: NextStep(board); break;
    case FLOWERS:
    case SEASONS:
    case GOLD:
    case END:
        Refresh(board);
        NextStep(board);
        Refresh(board); // step 7 looks for the next lesson
        break;
    default: Refresh(board); break;
    }
}

void CMahjongTutorial::OnDarkenPressed(CBoard& board) {
    Refresh(board);
    if (m_active && m_step == DARKEN) {
        NextStep(board);
        // Look for the next lesson at once: a pair taken first could be the very one it needs.
        BoardChanged(board);
    }
}

void CMahjongTutorial::OnShuffleUsed(CBoard& board) {
    Refresh(board);
    if (m_active && m_step == SHUFFLE) {
        NextStep(board);
        MahjongRules::RefreshBlocked(board);
    }
}
