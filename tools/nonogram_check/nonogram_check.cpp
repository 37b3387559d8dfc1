// nonogram_check: judges nonogram level files with the game's own solver.
//   nonogram_check [--show] FILE_OR_FOLDER...
//
// For every level: size, colours, whether the clues have exactly one solution, whether line
// logic alone solves them, and the number of line-logic sweeps as a difficulty figure. A folder
// stands for every numbered level file below it. --show draws what line logic leaves open.
// The exit code is 0 only when every level is unique and line-solvable.

#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramSolver.h"

#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsNumberedLevel(const fs::path& file) {
    const std::string stem = file.stem().string();
    return file.extension() == ".xml" && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Sorted by pack, then level, so the report reads in play order.
std::vector<fs::path> CollectLevels(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && IsNumberedLevel(it->path()))
            files.push_back(it->path());
    auto key = [](const fs::path& file) {
        const std::string pack = file.parent_path().filename().string();
        const bool numbered = !pack.empty() && std::all_of(pack.begin(), pack.end(),
                                                           [](unsigned char c) { return std::isdigit(c) != 0; });
        return std::pair{numbered ? std::stoi(pack) : 0, std::stoi(file.stem().string())};
    };
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) { return key(a) < key(b); });
    return files;
}

void ShowOpenCells(const SSolveReport& report) {
    const int width = int(report.afterLineLogic.size());
    const int height = width ? int(report.afterLineLogic[0].size()) : 0;
    for (int y = 0; y < height; ++y) {
        std::string row = "    ";
        for (int x = 0; x < width; ++x) {
            const CellMask cell = report.afterLineLogic[x][y];
            if (!std::has_single_bit(cell))
                row += '?';
            else if (cell == kEmptyBit)
                row += '.';
            else
                row += char('A' + std::countr_zero(cell) - 1);
        }
        std::printf("%s\n", row.c_str());
    }
}

// Returns true when the level is unique and line-solvable.
bool Check(const fs::path& file, bool show) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str()) || !document.child("cells")) {
        std::printf("%s: unreadable level file\n", file.string().c_str());
        return false;
    }
    SNonogramLevel level;
    if (!ReadLevelFile(document, SNonogramBalance{}, level)) {
        std::printf("%s: damaged picture size\n", file.string().c_str());
        return false;
    }
    const SSolveReport report = SolveNonogram(PuzzleFromSolution(level.solution));
    const char* uniqueness = report.solutions == 1   ? "unique"
                             : report.solutions == 0 ? "no solution"
                             : report.solutions < 0  ? "undecided"
                                                     : "several solutions";
    std::printf("%s: %dx%d, %d colours, %s, %s, %d passes, %d guesses\n", file.string().c_str(), level.width,
                level.height, int(report.slotColors.size()), uniqueness,
                report.lineSolvable ? "line-solvable" : "needs guessing", report.passes, report.guesses);
    const bool good = report.solutions == 1 && report.lineSolvable && level.width > 0 && level.height > 0;
    if (show && !report.lineSolvable)
        ShowOpenCells(report);
    return good;
}

} // namespace

int main(int argc, char** argv) {
    bool show = false;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--show") {
            show = true;
        } else if (fs::is_directory(argument)) {
            std::vector<fs::path> found = CollectLevels(argument);
            if (found.empty()) {
                std::fprintf(stderr, "nonogram_check: no level files under %s\n", argument.c_str());
                return 2;
            }
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.emplace_back(argument);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: nonogram_check [--show] FILE_OR_FOLDER...\n");
        return 2;
    }
    int failed = 0;
    for (const fs::path& file : files)
        failed += Check(file, show) ? 0 : 1;
    std::printf("%zu levels checked, %d failed (unreadable, not unique or not line-solvable)\n", files.size(), failed);
    return failed == 0 ? 0 : 1;
}
