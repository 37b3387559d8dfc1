#include "nonograms/NonogramPlay.h"

#include <algorithm>
#include <cstdlib>

CNonogramPlay::CNonogramPlay(const SNonogramLevel& level)
    : m_width(std::max(level.width, 0)), m_height(std::max(level.height, 0)), m_palette(level.palette),
      m_lives(std::max(level.startLives, 0)) {
    m_solution.assign(std::size_t(m_width), std::vector<int>(std::size_t(m_height), -1));
    m_state.assign(std::size_t(m_width), std::vector<ENonogramCell>(std::size_t(m_height), ENonogramCell::Unknown));
    for (int x = 0; x < m_width && x < int(level.solution.size()); ++x)
        for (int y = 0; y < m_height && y < int(level.solution[std::size_t(x)].size()); ++y) {
            const int color = level.solution[std::size_t(x)][std::size_t(y)];
            m_solution[std::size_t(x)][std::size_t(y)] = color;
            if (color != -1)
                ++m_unresolvedColored;
        }
}

int CNonogramPlay::Solution(int x, int y) const {
    return Contains(x, y) ? m_solution[std::size_t(x)][std::size_t(y)] : -1;
}

ENonogramCell CNonogramPlay::State(int x, int y) const {
    return Contains(x, y) ? m_state[std::size_t(x)][std::size_t(y)] : ENonogramCell::Unknown;
}

int CNonogramPlay::SelectedColor() const {
    return m_selected >= 0 && m_selected < int(m_palette.size()) ? m_palette[std::size_t(m_selected)] : -1;
}

bool CNonogramPlay::SelectIndex(int index) {
    if (index < 0 || index >= int(m_palette.size()) || index == m_selected)
        return false;
    m_selected = index;
    return true;
}

bool CNonogramPlay::SelectColor(int colorId) {
    const auto found = std::find(m_palette.begin(), m_palette.end(), colorId);
    return found != m_palette.end() && SelectIndex(int(found - m_palette.begin()));
}

void CNonogramPlay::Set(int x, int y, ENonogramCell state) {
    if (m_solution[std::size_t(x)][std::size_t(y)] != -1)
        --m_unresolvedColored;
    m_state[std::size_t(x)][std::size_t(y)] = state;
}

SNonogramMove CNonogramPlay::Open(int x, int y, int tool) {
    if (IsOver() || !Contains(x, y) || IsResolved(x, y))
        return {};
    const int color = Solution(x, y);
    if (color == -1)
        return tool == NONOGRAM_TOOL_MARK ? Resolve(x, y, ENonogramCell::Empty, false)
                                          : Resolve(x, y, ENonogramCell::Revealed, true);
    if (tool != NONOGRAM_TOOL_MARK && color == SelectedColor())
        return Resolve(x, y, ENonogramCell::Painted, false);
    return Resolve(x, y, ENonogramCell::Revealed, true);
}

SNonogramMove CNonogramPlay::Reveal(int x, int y) {
    if (IsOver() || !Contains(x, y) || IsResolved(x, y))
        return {};
    Set(x, y, Solution(x, y) == -1 ? ENonogramCell::Empty : ENonogramCell::Painted);
    SNonogramMove move;
    move.applied = true;
    move.filled = FillLines();
    move.cleared = ClearedBy(x, y);
    move.won = IsWon();
    return move;
}

SNonogramMove CNonogramPlay::Resolve(int x, int y, ENonogramCell state, bool mistake) {
    Set(x, y, state);
    SNonogramMove move;
    move.applied = true;
    move.mistake = mistake;
    if (mistake) {
        ++m_mistakes;
    } else {
        ++m_correctMoves;
        if (state == ENonogramCell::Painted && m_hintCharge < kHintChargeNeeded) {
            ++m_hintCharge;
            move.hintReady = m_hintCharge == kHintChargeNeeded;
        }
    }
    move.filled = FillLines();
    move.cleared = ClearedBy(x, y);
    move.won = IsWon();
    move.lost = IsLost();
    return move;
}

int CNonogramPlay::Stars() const {
    if (!IsWon())
        return 0;
    if (m_mistakes == 0)
        return 3;
    return m_lives > 0 && double(m_mistakes) / double(m_lives) < 0.5 ? 2 : 1;
}

std::optional<CellPos> CNonogramPlay::TakeHint(unsigned pick) {
    if (IsOver() || !IsHintReady())
        return std::nullopt;
    std::vector<CellPos> candidates;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            if (Solution(x, y) != -1 && !IsResolved(x, y))
                candidates.emplace_back(x, y);
    if (candidates.empty())
        return std::nullopt;
    m_hintCharge = 0;
    ++m_hintsUsed;
    return candidates[pick % candidates.size()];
}

bool CNonogramPlay::LineDone(bool column, int index) const {
    const int length = column ? m_height : m_width;
    for (int i = 0; i < length; ++i) {
        const int x = column ? index : i;
        const int y = column ? i : index;
        if (Solution(x, y) != -1 && !IsResolved(x, y))
            return false;
    }
    return true;
}

std::vector<CellPos> CNonogramPlay::FillLines() {
    std::vector<CellPos> filled;
    for (bool column : {true, false}) {
        const int lines = column ? m_width : m_height;
        const int length = column ? m_height : m_width;
        for (int line = 0; line < lines; ++line) {
            if (!LineDone(column, line))
                continue;
            for (int i = 0; i < length; ++i) {
                const int x = column ? line : i;
                const int y = column ? i : line;
                if (!IsResolved(x, y)) { // only empty cells are left unresolved in a done line
                    Set(x, y, ENonogramCell::Empty);
                    filled.emplace_back(x, y);
                }
            }
        }
    }
    return filled;
}

bool CNonogramPlay::ShowsWrongMark(int x, int y) const {
    return Solution(x, y) == -1 && State(x, y) == ENonogramCell::Revealed && !LineDone(true, x) && !LineDone(false, y);
}

std::vector<CellPos> CNonogramPlay::ClearedBy(int x, int y) const {
    std::vector<CellPos> cleared;
    // Only a coloured cell completes a line, so a line done now was not done before this move.
    if (Solution(x, y) == -1)
        return cleared;
    auto wrongIn = [&](CellPos at) {
        const bool wrong = Solution(at.first, at.second) == -1 && State(at.first, at.second) == ENonogramCell::Revealed;
        if (wrong && std::find(cleared.begin(), cleared.end(), at) == cleared.end())
            cleared.push_back(at);
    };
    if (LineDone(true, x))
        for (int row = 0; row < m_height; ++row)
            wrongIn({x, row});
    if (LineDone(false, y))
        for (int column = 0; column < m_width; ++column)
            wrongIn({column, y});
    return cleared;
}

SNonogramLine CNonogramPlay::LineBetween(CellPos start, CellPos end) {
    SNonogramLine line;
    const int dx = std::abs(end.first - start.first);
    const int dy = std::abs(end.second - start.second);
    if (dx > dy) {
        for (int x = std::min(start.first, end.first); x <= std::max(start.first, end.first); ++x)
            line.cells.emplace_back(x, start.second);
        line.reversed = end.first < start.first;
    } else {
        for (int y = std::min(start.second, end.second); y <= std::max(start.second, end.second); ++y)
            line.cells.emplace_back(start.first, y);
        line.reversed = end.second < start.second;
    }
    return line;
}

CNonogramPlay::SavedState CNonogramPlay::SaveState() const {
    SavedState state;
    std::vector<int>& cells = state["cells"];
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            cells.push_back(int(m_state[std::size_t(x)][std::size_t(y)]));
    state["counters"] = {m_mistakes, m_hintCharge, m_correctMoves, m_hintsUsed, m_selected};
    return state;
}

bool CNonogramPlay::RestoreState(const SavedState& state) {
    const auto cells = state.find("cells");
    const auto counters = state.find("counters");
    if (cells == state.end() || counters == state.end() || counters->second.size() != 5 ||
        cells->second.size() != std::size_t(m_width) * std::size_t(m_height))
        return false;
    const std::vector<int>& c = counters->second;
    const int mistakes = c[0], charge = c[1], correct = c[2], hints = c[3], selected = c[4];
    if (mistakes < 0 || mistakes > m_lives || charge < 0 || charge > kHintChargeNeeded || correct < 0 || hints < 0 ||
        selected < 0 || (selected >= int(m_palette.size()) && !m_palette.empty()))
        return false;
    std::vector<std::vector<ENonogramCell>> restored = m_state;
    int unresolved = 0, revealed = 0, settled = 0;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            const int value = cells->second[std::size_t(x) * std::size_t(m_height) + std::size_t(y)];
            const bool coloured = Solution(x, y) != -1;
            const auto cell = ENonogramCell(value);
            // A painted cell holds colour and an empty one none; a revealed cell may be either.
            const bool fits = cell == ENonogramCell::Unknown || cell == ENonogramCell::Revealed ||
                              (cell == ENonogramCell::Painted && coloured) || (cell == ENonogramCell::Empty && !coloured);
            if (value < 0 || value > int(ENonogramCell::Revealed) || !fits)
                return false;
            restored[std::size_t(x)][std::size_t(y)] = cell;
            if (coloured && cell == ENonogramCell::Unknown)
                ++unresolved;
            if (cell == ENonogramCell::Revealed)
                ++revealed;
            else if (cell != ENonogramCell::Unknown)
                ++settled;
        }
    if (unresolved == 0)
        return false; // a finished picture is no level to continue
    // Every move resolves one cell for good: a mistake reveals it, a right move paints or
    // marks it, and a hint needs a cell. Larger counters are damage and would overflow.
    if (mistakes > revealed || correct > settled || hints > m_width * m_height)
        return false;
    m_state = std::move(restored);
    m_unresolvedColored = unresolved;
    m_mistakes = mistakes;
    m_hintCharge = charge;
    m_correctMoves = correct;
    m_hintsUsed = hints;
    m_selected = selected;
    return true;
}
