#include "mahjong/MahjongPlay.h"

#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/Suits.h"
#include "mahjong/TileRules.h"

#include <algorithm>

CStepsCounter MakeStepsCounter(int steps, int minStepTask, int maxStepTask) {
    if (steps <= minStepTask)
        return {STEPS_GOLD, std::to_string(steps) + "/" + std::to_string(minStepTask)};
    if (steps <= maxStepTask)
        return {STEPS_SILVER, std::to_string(steps) + "/" + std::to_string(maxStepTask)};
    return {STEPS_BRONZE, std::to_string(steps)};
}

int StarsForSteps(int steps, int minStepTask, int maxStepTask, bool relaxed) {
    if (relaxed || steps <= minStepTask)
        return 3;
    return steps <= maxStepTask ? 2 : 1;
}

bool ShowsTwoStarGoal(int stars, int minStepTask, int maxStepTask) {
    return stars < 3 && minStepTask != maxStepTask;
}

std::vector<float> ShakeAngles(float maxAngle, int steps) {
    std::vector<float> angles;
    if (steps <= 0)
        return angles;
    const float drop = maxAngle / float(steps);
    for (int i = 0; i < steps; ++i) {
        const float magnitude = maxAngle - drop * float(i);
        angles.push_back(i % 2 == 0 ? magnitude : -magnitude);
    }
    return angles;
}

bool CMahjongPlay::Prepare(const CLevelData& level, bool relaxed, const CBoardGeometry& geometry) {
    m_relaxed = relaxed;
    m_distance = float(level.distance);
    m_minStepTask = level.minStepTask;
    m_maxStepTask = level.maxStepTask;
    m_goldTotal = level.goldTotal;
    m_goldTaken = 0;
    m_steps = 0;
    m_mostSteps = 0;
    m_history.clear();
    m_redo.clear();
    m_selected = -1;
    m_over = m_won = false;
    m_stars = 0;
    // Relaxed play has no charge to wait for: the shuffle is ready from the start.
    m_shuffleNeed = m_shuffleCharge = relaxed ? 0 : kShuffleNeed;
    m_board.Load(level);
    if (level.Empty())
        return false;
    geometry.CentreBoard(m_board, level.minX, level.maxX, level.minY, level.maxY);
    return true;
}

bool CMahjongPlay::Start(const CLevelData& level, bool relaxed, const CBoardGeometry& geometry, CPathBuilder& builder) {
    if (!Prepare(level, relaxed, geometry))
        return false;
    builder.Build(relaxed, m_board, true, false, m_distance);
    MahjongRules::RefreshBlocked(m_board);
    return true;
}

CMahjongPlay::SavedState CMahjongPlay::SaveState() const {
    SavedState state;
    std::vector<int>& suits = state["suit"];
    std::vector<int>& types = state["type"];
    std::vector<int>& silver = state["silver"];
    std::vector<int>& gone = state["gone"];
    for (const CTile& tile : m_board.Tiles()) {
        suits.push_back(tile.suit);
        types.push_back(tile.type);
        silver.push_back(tile.silverLook ? 1 : 0);
        if (!tile.IsOnBoard())
            gone.push_back(tile.index);
    }
    std::vector<int>& history = state["history"];
    for (const CTakenPair& pair : m_history)
        history.insert(history.end(), {pair.first, pair.second, pair.stepsBefore, pair.goldBefore, pair.chargeBefore});
    state["counters"] = {m_steps, m_goldTaken, m_shuffleCharge, m_mostSteps};
    return state;
}

bool CMahjongPlay::RestoreState(const CLevelData& level, bool relaxed, const CBoardGeometry& geometry,
                                const SavedState& state) {
    auto list = [&state](const char* name) -> const std::vector<int>* {
        auto found = state.find(name);
        return found == state.end() ? nullptr : &found->second;
    };
    const std::vector<int>* suits = list("suit");
    const std::vector<int>* types = list("type");
    const std::vector<int>* silver = list("silver");
    const std::vector<int>* gone = list("gone");
    const std::vector<int>* history = list("history");
    const std::vector<int>* counters = list("counters");
    if (!Prepare(level, relaxed, geometry) || !suits || !types || !silver || !gone || !history || !counters)
        return Prepare(CLevelData{}, relaxed, geometry);
    const int size = m_board.Size();
    bool ok = int(suits->size()) == size && int(types->size()) == size && int(silver->size()) == size &&
              counters->size() == 4 && history->size() % 5 == 0 && int(gone->size()) < size &&
              gone->size() % 2 == 0;
    for (int i = 0; ok && i < size; ++i) {
        CTile& tile = m_board.Tile(i);
        const int suit = (*suits)[std::size_t(i)];
        const int look = (*silver)[std::size_t(i)];
        // Types never change in play and the builder keeps the level's marks: both must match.
        const bool levelMark = tile.suit >= SUIT_EXTRA;
        ok = suit > SUIT_NONE && suit <= SUIT_MARK_LAST && (levelMark ? suit == tile.suit : suit < SUIT_EXTRA) &&
             (*types)[std::size_t(i)] == tile.type && (look == 0 || (look == 1 && tile.IsGold()));
        if (ok) {
            tile.suit = (*suits)[std::size_t(i)];
            tile.type = (*types)[std::size_t(i)];
            tile.silverLook = (*silver)[std::size_t(i)] != 0;
        }
    }
    for (std::size_t i = 0; ok && i < gone->size(); ++i) {
        const int index = (*gone)[i];
        ok = index >= 0 && index < size && m_board.Tile(index).IsOnBoard();
        if (ok) {
            m_board.Tile(index).removed = true;
            m_board.ClearCell(m_board.Tile(index));
        }
    }
    if (ok) {
        m_steps = (*counters)[0];
        m_goldTaken = (*counters)[1];
        m_shuffleCharge = (*counters)[2];
        m_mostSteps = (*counters)[3];
        // Each step takes a pair for good, and the charge starts at the need and grows by one a
        // step: larger counters are damage (and would overflow as play goes on).
        const int pairs = size / 2;
        ok = m_steps >= 0 && m_goldTaken >= 0 && m_goldTaken <= m_goldTotal && m_shuffleCharge >= 0 &&
             m_shuffleCharge <= m_shuffleNeed + m_steps && m_mostSteps >= m_steps && m_mostSteps <= pairs;
    }
    for (std::size_t i = 0; ok && i < history->size(); i += 5) {
        const CTakenPair pair{(*history)[i], (*history)[i + 1], (*history)[i + 2], (*history)[i + 3], (*history)[i + 4]};
        const int previousSteps = m_history.empty() ? -1 : m_history.back().stepsBefore;
        ok = relaxed && pair.first >= 0 && pair.first < size && pair.second >= 0 && pair.second < size &&
             pair.first != pair.second && m_board.Tile(pair.first).removed && m_board.Tile(pair.second).removed &&
             pair.stepsBefore > previousSteps && pair.stepsBefore < m_steps && pair.goldBefore >= 0 &&
             pair.goldBefore <= m_goldTotal && pair.chargeBefore >= 0 &&
             pair.chargeBefore <= m_shuffleNeed + pair.stepsBefore;
        m_history.push_back(pair);
    }
    if (!ok)
        return Prepare(CLevelData{}, relaxed, geometry);
    MahjongRules::RefreshBlocked(m_board);
    return true;
}

CSelectResult CMahjongPlay::Select(int index) {
    CSelectResult result;
    if (m_over || index < 0 || index >= m_board.Size() || !m_board.Tile(index).IsOnBoard())
        return result;
    CTile& tile = m_board.Tile(index);
    if (tile.blocked) {
        result.outcome = SELECT_BLOCKED;
        result.blockers = MahjongRules::FindBlockers(m_board, index);
        return result;
    }
    result.previous = m_selected;
    if (m_selected == index) {
        result.outcome = SELECT_SAME;
        return result;
    }
    if (m_selected >= 0) {
        CTile& previous = m_board.Tile(m_selected);
        previous.selected = false;
        if (TilesMatch(previous.suit, tile.suit)) {
            m_redo.clear();
            TakePair(m_selected, index, result);
            return result;
        }
    }
    tile.selected = true;
    m_selected = index;
    result.outcome = SELECT_CHOSEN;
    return result;
}

void CMahjongPlay::TakePair(int a, int b, CSelectResult& result) {
    const CTile& first = m_board.Tile(a);
    const CTile& second = m_board.Tile(b);
    result.outcome = SELECT_TAKEN;
    result.first = a;
    result.second = b;
    result.goldInPair = (first.IsGold() ? 1 : 0) + (second.IsGold() ? 1 : 0);
    result.markPair = first.suit >= SUIT_MARK_FIRST || second.suit >= SUIT_MARK_FIRST;
    if (m_relaxed)
        m_history.push_back({a, b, m_steps, m_goldTaken, m_shuffleCharge});
    ++m_steps;
    result.newTake = m_steps > m_mostSteps;
    m_mostSteps = std::max(m_mostSteps, m_steps);
    m_goldTaken += result.goldInPair;
    MahjongRules::TakePair(m_board, a, b);
    MahjongRules::RefreshBlocked(m_board);
    m_selected = -1;
    ++m_shuffleCharge;
    result.shuffleJustReady = m_shuffleCharge == m_shuffleNeed;
}

void CMahjongPlay::ClearSelection() {
    if (m_selected >= 0)
        m_board.Tile(m_selected).selected = false;
    m_selected = -1;
}

void CMahjongPlay::FinishTake(int first, int second) {
    for (int index : {first, second})
        if (index >= 0 && index < m_board.Size()) {
            m_board.Tile(index).taken = false;
            m_board.Tile(index).removed = true;
        }
}

bool CMahjongPlay::IsWonNow() const {
    for (const CTile& tile : m_board.Tiles()) {
        // A tile in flight is no longer on the table.
        if (tile.removed || tile.taken)
            continue;
        if (m_relaxed || tile.IsGold())
            return false;
    }
    return true;
}

void CMahjongPlay::Win(int stars) {
    m_over = m_won = true;
    m_stars = stars;
    ClearSelection();
}

EndOfMove CMahjongPlay::CheckEndOfMove(bool quietDeadEnds) {
    if (m_over)
        return m_won ? END_WON : END_PLAY_ON;
    if (IsWonNow()) {
        Win(StarsForSteps(m_steps, m_minStepTask, m_maxStepTask, m_relaxed));
        return END_WON;
    }
    if (quietDeadEnds || MahjongRules::FindAvailablePair(m_board).first >= 0)
        return END_PLAY_ON;
    if (MahjongRules::CountFreeTiles(m_board) < 2)
        return END_DEADLOCK;
    return IsShuffleReady() ? END_OFFER_SHUFFLE : END_NO_SHUFFLE;
}

void CMahjongPlay::Shuffle(CPathBuilder& builder, bool charged) {
    ClearSelection();
    builder.Build(m_relaxed, m_board, false, false, m_distance);
    MahjongRules::RefreshBlocked(m_board);
    if (charged)
        m_shuffleCharge = 0;
    // The old cells of taken tiles may hold other faces now: their pairs cannot come back.
    m_history.clear();
    m_redo.clear();
}

void CMahjongPlay::ForceWin() { Win(3); }

bool CMahjongPlay::CanUndo() const {
    if (!m_relaxed || m_over || m_history.empty())
        return false;
    const CTakenPair& last = m_history.back();
    // Still in flight: the take has not finished yet.
    return m_board.Tile(last.first).removed && m_board.Tile(last.second).removed;
}

std::optional<CTakenPair> CMahjongPlay::Undo() {
    if (!CanUndo())
        return std::nullopt;
    ClearSelection();
    const CTakenPair pair = m_history.back();
    m_history.pop_back();
    m_redo.push_back(pair);
    for (int index : {pair.first, pair.second}) {
        CTile& tile = m_board.Tile(index);
        tile.removed = tile.taken = tile.selected = false;
        m_board.PlaceInGrid(tile);
    }
    MahjongRules::RefreshBlocked(m_board);
    m_steps = pair.stepsBefore;
    m_goldTaken = pair.goldBefore;
    m_shuffleCharge = pair.chargeBefore;
    return pair;
}

bool CMahjongPlay::CanRedo() const {
    if (!m_relaxed || m_over || m_redo.empty())
        return false;
    const CTakenPair& pair = m_redo.back();
    const CTile& a = m_board.Tile(pair.first);
    const CTile& b = m_board.Tile(pair.second);
    return a.IsOnBoard() && b.IsOnBoard() && !a.blocked && !b.blocked && TilesMatch(a.suit, b.suit);
}

CSelectResult CMahjongPlay::Redo() {
    CSelectResult result;
    if (!CanRedo())
        return result;
    ClearSelection();
    const CTakenPair pair = m_redo.back();
    m_redo.pop_back();
    TakePair(pair.first, pair.second, result);
    return result;
}

float CMahjongPlay::ShuffleFill() const {
    if (m_shuffleCharge <= 0 || m_shuffleNeed <= 0)
        return 0.0f;
    const float ratio = std::min(1.0f, float(m_shuffleCharge) / float(m_shuffleNeed));
    return 0.1f + 0.8f * ratio;
}
