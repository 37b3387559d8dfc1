#include "nonograms/import/NonogramImport.h"

#include "nonograms/NonogramColorVision.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "nonograms/import/NonogramTextFormats.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

// Depth-first over the shipped colours nearest to each imported one; the first palette that
// passes wins. The budget bounds tables where nothing passes.
class CColorMapper {
public:
    CColorMapper(const std::vector<ORX::Color>& wanted, const SShippedColors& shipped)
        : m_shipped(shipped) {
        for (ORX::Color color : wanted) {
            std::vector<int> order(shipped.table.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return ColorDifference(color, shipped.table[a]) < ColorDifference(color, shipped.table[b]);
            });
            m_candidates.push_back(std::move(order));
        }
    }

    bool Map(std::vector<int>& palette) {
        palette.clear();
        return Place(palette);
    }

private:
    bool Place(std::vector<int>& palette) {
        if (palette.size() == m_candidates.size())
            return true;
        for (int id : m_candidates[palette.size()]) {
            if (--m_budget < 0)
                return false;
            if (std::find(palette.begin(), palette.end(), id) != palette.end())
                continue;
            palette.push_back(id);
            if (CheckPaletteVision(palette, m_shipped.table, m_shipped.names).empty() && Place(palette))
                return true;
            palette.pop_back();
        }
        return false;
    }

    const SShippedColors& m_shipped;
    std::vector<std::vector<int>> m_candidates;
    int m_budget = 20000;
};

std::string CellText(int x, int y) {
    std::string text = "(";
    text += std::to_string(x + 1);
    text += ", ";
    text += std::to_string(y + 1);
    text += ')';
    return text;
}

} // namespace

SNonogramImport ImportNonogram(const SImportedPuzzle& puzzle, const SShippedColors& shipped) {
    SNonogramImport result;
    result.title = puzzle.title;
    result.author = puzzle.author;
    if (!CheckImportSize(puzzle.width, puzzle.height, result.reason))
        return result;
    if (puzzle.colors.size() > std::size_t(kNonogramMaxColors)) {
        result.reason = "has " + std::to_string(puzzle.colors.size()) + " colours; at most " +
                        std::to_string(kNonogramMaxColors) + " can be played";
        return result;
    }
    SNonogramPuzzle clues;
    if (puzzle.hasClues) {
        clues.width = puzzle.width;
        clues.height = puzzle.height;
        clues.columns = puzzle.columns;
        clues.rows = puzzle.rows;
    } else {
        clues = PuzzleFromSolution(puzzle.goal);
    }
    const SSolveReport report = SolveNonogram(clues);
    if (report.solutions >= 2) {
        result.reason = "has 2 or more solutions";
        return result;
    }
    if (report.solutions == 0) {
        result.reason = "has no solution";
        return result;
    }
    if (!report.lineSolvable) {
        for (int y = 0; y < puzzle.height; ++y)
            for (int x = 0; x < puzzle.width; ++x)
                if (!std::has_single_bit(report.afterLineLogic[x][y])) {
                    result.reason = "needs guessing at cell " + CellText(x, y);
                    return result;
                }
    }
    if (puzzle.hasGoal && puzzle.hasClues && report.solution != puzzle.goal) {
        result.reason = "has a goal picture that its clues do not give";
        return result;
    }
    std::vector<int> palette;
    if (!CColorMapper(puzzle.colors, shipped).Map(palette)) {
        result.reason = "has colours that cannot be told apart in the shipped colours";
        return result;
    }
    SNonogramLevel& level = result.level;
    level.width = puzzle.width;
    level.height = puzzle.height;
    level.palette = palette;
    level.solution.assign(level.width, std::vector<int>(level.height, -1));
    level.background = level.solution;
    for (int x = 0; x < level.width; ++x)
        for (int y = 0; y < level.height; ++y)
            if (const int index = report.solution[x][y]; index >= 0 && index < int(palette.size()))
                level.solution[x][y] = palette[index];
    level.startLives = kImportedLives;
    level.colorTable = shipped.table;
    result.ok = true;
    return result;
}

SImportedPuzzle PuzzleFromLevel(const SNonogramLevel& level) {
    SImportedPuzzle puzzle;
    puzzle.width = level.width;
    puzzle.height = level.height;
    for (int id : level.palette)
        puzzle.colors.push_back(level.ColorOf(id));
    puzzle.hasGoal = true;
    puzzle.goal.assign(level.width, std::vector<int>(level.height, -1));
    for (int x = 0; x < level.width; ++x)
        for (int y = 0; y < level.height; ++y) {
            const auto at = std::find(level.palette.begin(), level.palette.end(), level.solution[x][y]);
            if (at != level.palette.end())
                puzzle.goal[x][y] = int(at - level.palette.begin());
        }
    const SNonogramPuzzle clues = PuzzleFromSolution(puzzle.goal);
    puzzle.hasClues = true;
    puzzle.columns = clues.columns;
    puzzle.rows = clues.rows;
    return puzzle;
}

SNonogramImport ImportNonogramFile(const std::string& fileName, const std::string& bytes,
                                   const SShippedColors& shipped) {
    const std::size_t dot = fileName.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    const bool text = extension == ".non" || (extension != ".xml" && (first == std::string::npos || bytes[first] != '<'));
    SImportedPuzzle puzzle;
    SNonogramImport result;
    if (!(text ? ReadNon(bytes, puzzle, result.reason) : ReadWebpbn(bytes, puzzle, result.reason)))
        return result;
    if (puzzle.title.empty())
        puzzle.title = fileName.substr(0, dot);
    return ImportNonogram(puzzle, shipped);
}
