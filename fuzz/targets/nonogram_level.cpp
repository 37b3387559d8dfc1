// A Nonogram level file with its balance entry, then its clues and a bounded solve.
#include "FuzzTarget.h"
#include "FuzzFolder.h"

#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramClues.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramSolver.h"

#include <pugixml.hpp>

ORX_FUZZ_TARGET(nonogram_level) {
    ORX::fuzz::SilenceLog();
    const auto parts = ORX::fuzz::SplitFiles(data, size, 2);
    pugi::xml_document levelFile, balanceFile;
    levelFile.load_buffer(parts[0].data(), parts[0].size());
    balanceFile.load_buffer(parts[1].data(), parts[1].size());
    SNonogramLevel level;
    if (!ReadLevelFile(levelFile, ReadLevelBalance(balanceFile, 1, 1), level))
        return 0;
    SolveNonogram(PuzzleFromSolution(level.solution), 50);
    return 0;
}
