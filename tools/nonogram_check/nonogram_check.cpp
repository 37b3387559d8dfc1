// nonogram_check: judges nonogram level files with the game's own solver.
//   nonogram_check [--show] [--colors colors.xml] [--sheet PREFIX] [--export webpbn FOLDER] FILE_OR_FOLDER...
//   nonogram_check --colors colors.xml --import FILE...
//
// For every level: size, colours, whether the clues have exactly one solution, whether line
// logic alone solves them, and the number of line-logic sweeps as a difficulty figure. A folder
// stands for every numbered level file below it. --show draws what line logic leaves open.
// With a colour table (--colors, or the colors.xml of a folder given or of its parent) every
// level's palette must also stay apart under simulated colour vision deficiencies and keep its
// clue numbers readable (NonogramColorVision.h). --sheet draws the pictures, five to a row in
// the order checked, as PREFIX_normal.png, PREFIX_deuteranopia.png, PREFIX_protanopia.png and
// PREFIX_tritanopia.png.
// --export webpbn FOLDER also writes each checked level as a webpbn XML puzzle into FOLDER.
// --import judges files of other programs (webpbn XML, .non) as the game's import does.
// The exit code is 0 only when every level is unique, line-solvable and passes the colour check
// (with --import: when every file would be imported).

#include "nonograms/NonogramColorVision.h"
#include "nonograms/NonogramColors.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramSolver.h"
#include "nonograms/import/NonogramImport.h"
#include "nonograms/import/NonogramTextFormats.h"
#include "resources/Image.h"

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

// The colour table the palettes are judged against, with the names colors.xml keeps in the
// comment before each entry.
struct SColorTable {
    std::vector<ORX::Color> colors;
    std::vector<std::string> names;
};

bool LoadColorTable(const fs::path& file, SColorTable& table) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str(), pugi::parse_default | pugi::parse_comments))
        return false;
    table.colors = ReadColorTable(document);
    table.names.clear();
    std::string pending;
    for (pugi::xml_node node : document.document_element().children()) {
        if (node.type() == pugi::node_comment) {
            pending = node.value();
            pending.erase(0, pending.find_first_not_of(' '));
            pending.erase(pending.find_last_not_of(' ') + 1);
        } else if (node.type() == pugi::node_element) {
            table.names.push_back(pending.empty() ? "colour " + std::to_string(table.names.size()) : pending);
            pending.clear();
        }
    }
    return true;
}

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

// Writes the level as a webpbn XML puzzle "<pack>_<level>.xml" (the folder names above the
// file) into `folder`, in the colours of the table, for other programs to play.
bool ExportWebpbn(const fs::path& file, const SColorTable& table, const fs::path& folder) {
    pugi::xml_document document;
    SNonogramLevel level;
    if (!document.load_file(file.c_str()) || !ReadLevelFile(document, {}, level)) {
        std::fprintf(stderr, "%s: unreadable, not exported\n", file.string().c_str());
        return false;
    }
    level.colorTable = table.colors;
    const std::string pack = file.parent_path().filename().string();
    SImportedPuzzle puzzle = PuzzleFromLevel(level);
    puzzle.title = "Pack " + pack + ", level " + file.stem().string();
    const fs::path out = folder / (pack + "_" + file.stem().string() + ".xml");
    const std::string text = WriteWebpbn(puzzle);
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::FILE* handle = std::fopen(out.c_str(), "wb");
    const bool written = handle && std::fwrite(text.data(), 1, text.size(), handle) == text.size();
    if (handle)
        std::fclose(handle);
    if (!written)
        std::fprintf(stderr, "%s: cannot write\n", out.string().c_str());
    return written;
}

// Judges a file of another program (webpbn XML or .non) as the game's import does.
bool JudgeImport(const fs::path& file, const SColorTable& table) {
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    std::string bytes;
    if (handle) {
        char buffer[8192];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, handle)) > 0;)
            bytes.append(buffer, got);
        std::fclose(handle);
    }
    const SNonogramImport judged = ImportNonogramFile(file.filename().string(), bytes, {table.colors, table.names});
    if (judged.ok)
        std::printf("%s: %dx%d, %zu colours, importable as \"%s\"\n", file.string().c_str(), judged.level.width,
                    judged.level.height, judged.level.palette.size(), judged.title.c_str());
    else
        std::printf("%s: %s\n", file.string().c_str(), handle ? judged.reason.c_str() : "cannot be read");
    return judged.ok;
}

// Draws the checked pictures as seen with each vision, five to a row, 8 pixels a cell.
bool WriteSheets(const std::string& prefix, const std::vector<SNonogramLevel>& levels, const SColorTable& table) {
    // Tiles hold the largest puzzles that fit the play screen, 35 x 25.
    constexpr int kCell = 8, kPerRow = 5, kTileW = 35 * kCell + 24, kTileH = 25 * kCell + 24;
    const int rows = (int(levels.size()) + kPerRow - 1) / kPerRow;
    const EColorVision visions[] = {EColorVision::kNormal, EColorVision::kDeuteranopia, EColorVision::kProtanopia,
                                    EColorVision::kTritanopia};
    bool ok = true;
    for (EColorVision vision : visions) {
        ORX::CImage image;
        image.Allocate(kPerRow * kTileW, std::max(rows, 1) * kTileH);
        auto put = [&](int x, int y, ORX::Color color) {
            std::uint8_t* p = image.Row(y) + std::size_t(x) * 4;
            p[0] = std::uint8_t(color);
            p[1] = std::uint8_t(color >> 8);
            p[2] = std::uint8_t(color >> 16);
            p[3] = 0xFF;
        };
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                put(x, y, 0xFF6E6A66u);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const SNonogramLevel& level = levels[i];
            const int left = int(i % kPerRow) * kTileW + 12, top = int(i / kPerRow) * kTileH + 12;
            // A picture larger than the tile is cut, never drawn outside the image.
            for (int cy = 0; cy < std::min(level.height, 25); ++cy)
                for (int cx = 0; cx < std::min(level.width, 35); ++cx) {
                    const int id = level.solution[cx][cy] != -1 ? level.solution[cx][cy] : level.background[cx][cy];
                    ORX::Color color = id >= 0 && id < int(table.colors.size()) ? table.colors[std::size_t(id)]
                                                                                : 0xFFFFFFFFu;
                    color = SimulateColorVision(color, vision);
                    for (int py = 0; py < kCell; ++py)
                        for (int px = 0; px < kCell; ++px) {
                            const bool edge = px == kCell - 1 || py == kCell - 1;
                            put(left + cx * kCell + px, top + cy * kCell + py, edge ? 0xFFD8D4CCu : color);
                        }
                }
        }
        const std::string path = prefix + "_" + (vision == EColorVision::kNormal ? "normal" : ColorVisionName(vision)) +
                                 ".png";
        std::string error;
        if (!ORX::WritePng(path, image, error)) {
            std::fprintf(stderr, "nonogram_check: cannot write %s: %s\n", path.c_str(), error.c_str());
            ok = false;
        }
    }
    return ok;
}

// Returns true when the level is unique and line-solvable (and, with a colour table, its
// palette passes the colour check).
bool Check(const fs::path& file, bool show, const SColorTable& table, std::vector<SNonogramLevel>* drawn) {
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
    bool good = report.solutions == 1 && report.lineSolvable && level.width > 0 && level.height > 0;
    if (show && !report.lineSolvable)
        ShowOpenCells(report);
    if (!table.colors.empty())
        for (const std::string& fault : CheckPaletteVision(level.palette, table.colors, table.names)) {
            std::printf("    %s\n", fault.c_str());
            good = false;
        }
    if (drawn)
        drawn->push_back(std::move(level));
    return good;
}

} // namespace

int main(int argc, char** argv) {
    bool show = false;
    bool judge = false;
    fs::path exportFolder;
    std::string sheet;
    fs::path colors;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--show") {
            show = true;
        } else if (argument == "--colors" && i + 1 < argc) {
            colors = argv[++i];
        } else if (argument == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (argument == "--export" && i + 2 < argc && std::string(argv[i + 1]) == "webpbn") {
            exportFolder = argv[i + 2];
            i += 2;
        } else if (argument == "--import") {
            judge = true;
        } else if (fs::is_directory(argument)) {
            // The library's colour table, also when one pack's folder is given.
            for (const fs::path& table : {fs::path(argument) / "colors.xml", fs::path(argument) / ".." / "colors.xml"})
                if (colors.empty() && fs::exists(table))
                    colors = table;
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
        std::fprintf(stderr, "usage: nonogram_check [--show] [--colors colors.xml] [--sheet PREFIX] "
                             "[--export webpbn FOLDER] FILE_OR_FOLDER...\n"
                             "       nonogram_check --colors colors.xml --import FILE...\n");
        return 2;
    }
    SColorTable table;
    if (!colors.empty() && !LoadColorTable(colors, table)) {
        std::fprintf(stderr, "nonogram_check: cannot read the colour table %s\n", colors.string().c_str());
        return 2;
    }
    if (judge) {
        int refused = 0;
        for (const fs::path& file : files)
            refused += JudgeImport(file, table) ? 0 : 1;
        std::printf("%zu files judged, %d refused\n", files.size(), refused);
        return refused == 0 ? 0 : 1;
    }
    if (!exportFolder.empty() && table.colors.empty()) {
        std::fprintf(stderr, "nonogram_check: --export needs the colour table (--colors)\n");
        return 2;
    }
    std::vector<SNonogramLevel> drawn;
    int failed = 0;
    for (const fs::path& file : files)
        if (!exportFolder.empty() && !ExportWebpbn(file, table, exportFolder))
            ++failed;
    for (const fs::path& file : files)
        failed += Check(file, show, table, sheet.empty() ? nullptr : &drawn) ? 0 : 1;
    std::printf("%zu levels checked, %d failed (unreadable, not unique, not line-solvable%s)\n", files.size(), failed,
                table.colors.empty() ? "" : " or colours that merge");
    if (!sheet.empty() && !WriteSheets(sheet, drawn, table))
        return 1;
    return failed == 0 ? 0 : 1;
}
