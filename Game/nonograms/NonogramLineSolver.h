#pragma once

#include <cstdint>
#include <vector>

// What a cell may still be: bit 0 empty, bit 1 + k colour slot k.
using CellMask = std::uint32_t;
inline constexpr CellMask kEmptyBit = 1;
inline constexpr int kMaxColorSlots = 31;
constexpr CellMask ColorBit(int slot) { return CellMask(2) << slot; }

// A clue of one line in line order (first cell first): colour slot and length.
struct SLineRun {
    int slot = 0;
    int length = 0;
};

// Narrows each cell of a line to the values it takes in at least one placement of the runs
// that agrees with what is known. Runs of the same colour need an empty cell between them;
// runs of different colours may touch. Keeps its buffers between calls.
class CLineSolver {
public:
    // False when no placement fits (the line contradicts its clue); the cells are then unchanged.
    bool Narrow(const std::vector<SLineRun>& runs, std::vector<CellMask>& cells);

private:
    std::vector<int> m_emptyBad; // prefix counts of cells that cannot be empty
    std::vector<int> m_runBad;   // per run: prefix counts of cells that cannot take its colour
    std::vector<char> m_front;   // first i runs fit into the first p cells
    std::vector<char> m_back;    // runs i.. fit into the cells from p on
    std::vector<int> m_cover;    // difference array of one run's possible placements
    std::vector<CellMask> m_out;
};
