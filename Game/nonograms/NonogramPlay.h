#pragma once

#include "nonograms/NonogramLevel.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the player knows about a cell. Every cell starts unknown and is resolved at most once.
enum class ENonogramCell {
    Unknown,
    Painted,  // painted with its right colour (by the player or a hint)
    Empty,    // marked empty by the player, or filled in from a completed line
    Revealed, // a wrong operation showed the cell's true state
};

// The two tools are the mouse buttons that release them.
enum ENonogramTool { NONOGRAM_TOOL_PAINT = 0, NONOGRAM_TOOL_MARK = 2 };

using CellPos = std::pair<int, int>; // (x, y)

// What one operation did.
struct SNonogramMove {
    bool applied = false;        // the cell was unknown and is resolved now
    bool mistake = false;        // it cost a life
    bool hintReady = false;      // this move filled the hint meter
    std::vector<CellPos> filled; // cells marked empty because their line was completed
    // Empty cells painted by mistake earlier whose row or column this move completed: their
    // wrong mark gives way to the empty mark.
    std::vector<CellPos> cleared;
    bool won = false;            // this move completed the picture
    bool lost = false;           // this move spent the life after the last; never with `won`
};

// A line of cells between a drag start and end: along the axis with the larger distance (the
// column on a tie), from the start's side; `cells` is in increasing order, `reversed` when
// the start is the last of them.
struct SNonogramLine {
    std::vector<CellPos> cells;
    bool reversed = false;
};

// The rules of one nonogram level: judging operations against the solution, lives, the hint
// charge, cells filled in from completed lines, the win and its stars. No widgets.
class CNonogramPlay {
public:
    static constexpr int kHintChargeNeeded = 10;

    explicit CNonogramPlay(const SNonogramLevel& level);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Colour id of the solution, -1 for an empty cell (and outside the grid).
    int Solution(int x, int y) const;
    ENonogramCell State(int x, int y) const;
    bool IsResolved(int x, int y) const { return State(x, y) != ENonogramCell::Unknown; }

    // The palette of colour ids and the selected entry (index into it, 0 at the start).
    const std::vector<int>& Palette() const { return m_palette; }
    int Selected() const { return m_selected; }
    int SelectedColor() const;
    // False (and nothing changes) for an index or colour outside the palette or already selected.
    bool SelectIndex(int index);
    bool SelectColor(int colorId);

    // A player operation with the selected colour. A resolved cell, a cell outside the grid and
    // any move after the end of the level change nothing.
    SNonogramMove Open(int x, int y, int tool);
    // Shows a cell's true state without judging it (the hint's reveal): never a mistake, never
    // charges the hint.
    SNonogramMove Reveal(int x, int y);

    int StartLives() const { return m_lives; }
    int Mistakes() const { return m_mistakes; }
    int LivesLeft() const { return m_mistakes >= m_lives ? 0 : m_lives - m_mistakes; }
    // The level is lost by the mistake after the last life, unless that mistake revealed the
    // picture's last cell: the win is judged first and a move has one outcome.
    bool IsLost() const { return m_mistakes > m_lives && !IsWon(); }
    bool IsWon() const { return m_unresolvedColored == 0 && m_width > 0; }
    bool IsOver() const { return IsWon() || IsLost(); }
    // 3 without mistakes, 2 while under half the lives are spent, else 1; 0 before the win.
    int Stars() const;

    int HintCharge() const { return m_hintCharge; }
    bool IsHintReady() const { return m_hintCharge >= kHintChargeNeeded; }
    // Spends the charge and picks the cell the hint will reveal: the unresolved coloured cell
    // number `pick` modulo their count (the caller draws it from the rules' source). With none left the
    // charge only grows by one step. Nothing while the hint is not ready or the level is over.
    std::optional<CellPos> TakeHint(unsigned pick);

    // Player operations that were right (the hint's reveals and filled-in cells are not), and
    // hints used: the trophies count them. Only right paints charge the hint.
    int CorrectMoves() const { return m_correctMoves; }
    int HintsUsed() const { return m_hintsUsed; }

    // Marks empty the unknown empty cells of every column, then row, whose coloured cells are
    // all resolved. Runs after every move; call it once after loading for the lines without colour.
    std::vector<CellPos> FillLines();

    // A cell painted by mistake that is empty shows the wrong mark until its row or column is
    // complete; then it shows the empty mark like the rest of that line.
    bool ShowsWrongMark(int x, int y) const;

    static SNonogramLine LineBetween(CellPos start, CellPos end);

    // The state a level left in the middle is kept by: every cell (column by column), the
    // counters and the selected colour, as named lists of numbers.
    using SavedState = std::map<std::string, std::vector<int>>;
    SavedState SaveState() const;
    // Puts a saved state back over a level just made. False, changing nothing, when it does
    // not fit this level (another size, a cell the solution contradicts, counters out of range)
    // or describes a level already over.
    bool RestoreState(const SavedState& state);

private:
    SNonogramMove Resolve(int x, int y, ENonogramCell state, bool mistake);
    bool LineDone(bool column, int index) const;
    // The wrong marks that the lines through a coloured cell just resolved give way to.
    std::vector<CellPos> ClearedBy(int x, int y) const;
    void Set(int x, int y, ENonogramCell state);

    int m_width = 0;
    int m_height = 0;
    std::vector<std::vector<int>> m_solution;
    std::vector<std::vector<ENonogramCell>> m_state;
    std::vector<int> m_palette;
    int m_selected = 0;
    int m_lives = 0;
    int m_mistakes = 0;
    int m_hintCharge = kHintChargeNeeded;
    int m_unresolvedColored = 0;
    int m_correctMoves = 0;
    int m_hintsUsed = 0;
};
