// nonogram_check: judges nonogram level files with the game's own solver.
//   nonogram_check [--show] [--colors colors.xml] [--sheet PREFIX] [--palette-sheet FILE]
//                  [--markdown OUT.md] [--names TSV] [--export webpbn FOLDER] FILE_OR_FOLDER...
//   nonogram_check --colors colors.xml --import FILE...
//
// For every level: size, colours, whether the clues have exactly one solution, whether line
// logic alone solves them, and the number of line-logic sweeps as a difficulty figure. A folder
// stands for every numbered level file below it. --show draws what line logic leaves open.
// With a colour table (--colors, or the colors.xml of a folder given or of its parent) every
// level's palette must also stay apart under simulated colour vision deficiencies and keep its
// clue numbers readable, and one of the game's cell looks must keep its colours apart from
// unknown cells and empty marks (NonogramColorVision.h); the worst pair, digit and look under
// each vision close the report. --sheet draws the pictures, five to a row in the order checked,
// each captioned with its pack-level, title and size, as PREFIX_<vision>.png for every vision (normal.png, deuteranopia.png, tritanopia_brettel.png...).
// --palette-sheet FILE draws every level's palette as seen with each vision, one row a level:
// per vision the unknown cell with its empty mark, then the paint colours on unknown cells.
// --markdown OUT.md writes the difficulty table of the levels checked, with a summary per pack.
// --names TSV (content/texts/nonograms_levels.tsv) gives the table and the sheets English titles.
// --export webpbn FOLDER also writes each checked level as a webpbn XML puzzle into FOLDER.
// --import judges files of other programs (webpbn XML, .non) as the game's import does.
// The exit code is 0 only when every level is unique, line-solvable and passes the colour check
// (with --import: when every file would be imported).

#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramColorVision.h"
#include "nonograms/NonogramColors.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "nonograms/NonogramSolver.h"
#include "nonograms/import/NonogramImport.h"
#include "nonograms/import/NonogramTextFormats.h"
#include "resources/Image.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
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

// The figures the difficulty table holds for one level.
struct SMeasure {
    int pack = 0, level = 0, width = 0, height = 0, colours = 0, passes = 0;
    int hardest = 0; // fewest cells a sweep fixed while cells were still open
    double difficulty = 0;
};

// Line-logic sweeps weigh most; size and colours add to the work of each sweep; a sweep that
// fixes only a cell or two (a deduction that is hard to find) adds up to two more.
double Difficulty(const SMeasure& m) {
    const double narrow = m.hardest >= 3 ? 0.0 : 3.0 - m.hardest;
    return m.passes + m.width * m.height / 100.0 + m.colours / 2.0 + narrow;
}

int HardestStep(const std::vector<int>& decided) {
    int fewest = 0;
    for (std::size_t i = 0; i + 1 < decided.size(); ++i) // the last sweep only finds that all is done
        if (decided[i] > 0 && (fewest == 0 || decided[i] < fewest))
            fewest = decided[i];
    return fewest;
}

std::pair<int, int> PackAndLevel(const fs::path& file) {
    const std::string pack = file.parent_path().filename().string();
    const bool numbered =
        !pack.empty() && std::all_of(pack.begin(), pack.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    return {numbered ? std::stoi(pack) : 0, std::stoi(file.stem().string())};
}

std::map<std::string, std::string> ReadNames(const fs::path& table) {
    std::map<std::string, std::string> names;
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() >= 3 && !cells[0].empty() && cells[0][0] != '#')
            names[cells[0]] = cells[2];
    }
    return names;
}

bool WriteMarkdown(const fs::path& out, const std::vector<SMeasure>& measures,
                   const std::map<std::string, std::string>& names) {
    std::string rows, summary;
    std::map<int, std::vector<const SMeasure*>> byPack;
    for (const SMeasure& m : measures) {
        byPack[m.pack].push_back(&m);
        const auto name = names.find("level_name_" + std::to_string(m.pack) + "_" + std::to_string(m.level));
        char row[256];
        std::snprintf(row, sizeof row, "| %d-%d | %s | %dx%d | %d | %d | %d | %.1f |\n", m.pack, m.level,
                      name == names.end() ? "" : name->second.c_str(), m.width, m.height, m.colours, m.passes,
                      m.hardest, m.difficulty);
        rows += row;
    }
    for (const auto& [pack, levels] : byPack) {
        double cells = 0, colours = 0, passes = 0, hardest = 0, difficulty = 0, lowest = 1e9, highest = 0;
        int falls = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const SMeasure& m = *levels[i];
            cells += m.width * m.height;
            colours += m.colours;
            passes += m.passes;
            hardest += m.hardest;
            difficulty += m.difficulty;
            lowest = std::min(lowest, m.difficulty);
            highest = std::max(highest, m.difficulty);
            falls += i > 0 && m.difficulty < levels[i - 1]->difficulty ? 1 : 0;
        }
        const double n = double(levels.size());
        char row[256];
        std::snprintf(row, sizeof row, "| %d | %.0f | %.1f | %.1f | %.1f | **%.1f** | %.1f .. %.1f | %d |\n", pack,
                      cells / n, colours / n, passes / n, hardest / n, difficulty / n, lowest, highest, falls);
        summary += row;
    }
    std::ofstream file(out);
    file << "# Nonogram level library\n\n"
         << "Written by `nonogram_check --markdown` (tools/nonogram_check) from the built level files; do not edit by\n"
         << "hand. Every picture has one solution and line logic alone finds it. Passes: sweeps of the line\n"
         << "solver over the changed rows and columns until nothing changes; hardest step: the fewest cells one\n"
         << "sweep fixed while cells were still open (1 means the whole picture hung on a single deduction).\n"
         << "Difficulty D = passes + cells / 100 + colours / 2 + (3 - hardest step, when that is below 3).\n"
         << "Lives: 3, and one more for every 150 cells beyond 250 (LivesForSize).\n\n"
         << "## By pack\n\n"
         << "| pack | cells | colours | passes | hardest step | D | D range | falls |\n"
         << "|---|---|---|---|---|---|---|---|\n"
         << summary << "\n## Levels\n\n"
         << "| level | name | size | colours | passes | hardest step | D |\n"
         << "|---|---|---|---|---|---|---|\n"
         << rows;
    return bool(file);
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

// The closest calls of the whole library under each vision, for the report's last lines.
struct SVisionWorst {
    double pair = 1000.0, digit = 21.0, look = 1000.0;
    std::string pairWhat, digitWhat, lookWhat;
};
SVisionWorst g_worst[std::size(kAllVisions)];

std::string NameOf(const SColorTable& table, int id) {
    return id >= 0 && id < int(table.names.size()) ? table.names[std::size_t(id)] : "colour " + std::to_string(id);
}
ORX::Color ColorOf(const SColorTable& table, int id) {
    return id >= 0 && id < int(table.colors.size()) ? table.colors[std::size_t(id)] : 0xFFFFFFFFu;
}

void NoteWorst(const SNonogramLevel& level, const SCellLook& look, const SColorTable& table, const std::string& where) {
    for (std::size_t v = 0; v < std::size(kAllVisions); ++v) {
        const EColorVision vision = kAllVisions[v];
        SVisionWorst& worst = g_worst[v];
        auto seen = [&](ORX::Color c) { return SimulateColorVision(c, vision); };
        for (std::size_t i = 0; i < level.palette.size(); ++i) {
            const ORX::Color color = ColorOf(table, level.palette[i]);
            const double digit = ContrastRatio(seen(color), seen(ClueChipColor(color)));
            if (digit < worst.digit)
                worst.digit = digit, worst.digitWhat = NameOf(table, level.palette[i]);
            for (ORX::Color against : {look.unknown, look.emptyMark}) {
                const double d = ColorDifference(seen(color), seen(against));
                if (d < worst.look)
                    worst.look = d, worst.lookWhat = NameOf(table, level.palette[i]) + " against the " +
                                                     (against == look.unknown ? "unknown cell" : "empty mark") + ", " +
                                                     where;
            }
            for (std::size_t j = i + 1; j < level.palette.size(); ++j) {
                const double d = ColorDifference(seen(color), seen(ColorOf(table, level.palette[j])));
                if (d < worst.pair)
                    worst.pair = d, worst.pairWhat = NameOf(table, level.palette[i]) + " and " +
                                                     NameOf(table, level.palette[j]) + ", " + where;
            }
        }
    }
}

void PrintWorst() {
    for (std::size_t v = 0; v < std::size(kAllVisions); ++v) {
        const SVisionWorst& worst = g_worst[v];
        std::printf("%s: closest pair %.1f (%s); faintest digit %.2f:1 (%s); closest to a cell look %.1f (%s)\n",
                    ColorVisionName(kAllVisions[v]), worst.pair, worst.pairWhat.c_str(), worst.digit,
                    worst.digitWhat.c_str(), worst.look, worst.lookWhat.c_str());
    }
}

std::vector<ORX::Color> PaletteColors(const SNonogramLevel& level, const SColorTable& table) {
    std::vector<ORX::Color> colors;
    for (int id : level.palette)
        colors.push_back(ColorOf(table, id));
    return colors;
}

// One row a level, in the order checked: for each vision (in kAllVisions order) the unknown cell
// with its empty mark, then the paint colours, 16 pixels a swatch.
bool WritePaletteSheet(const std::string& path, const std::vector<SNonogramLevel>& levels, const SColorTable& table) {
    constexpr int kSwatch = 16, kSlots = 1 + kNonogramMaxColors, kGroup = kSlots * kSwatch + 12;
    ORX::CImage image;
    constexpr int kPackGap = 8; // a wider gap after every 20 levels
    const int rows = std::max(int(levels.size()), 1);
    image.Allocate(int(std::size(kAllVisions)) * kGroup + 8, rows * (kSwatch + 4) + (rows / 20) * kPackGap + 8);
    auto fill = [&](int x0, int y0, int w, int h, ORX::Color color) {
        for (int y = y0; y < y0 + h && y < image.height; ++y)
            for (int x = x0; x < x0 + w && x < image.width; ++x) {
                std::uint8_t* p = image.Row(y) + std::size_t(x) * 4;
                p[0] = std::uint8_t(color), p[1] = std::uint8_t(color >> 8), p[2] = std::uint8_t(color >> 16),
                p[3] = 0xFF;
            }
    };
    fill(0, 0, image.width, image.height, 0xFF6E6A66u);
    for (std::size_t row = 0; row < levels.size(); ++row) {
        SCellLook look;
        ChooseCellLook(PaletteColors(levels[row], table), look);
        const int top = 6 + int(row) * (kSwatch + 4) + int(row / 20) * kPackGap;
        for (std::size_t v = 0; v < std::size(kAllVisions); ++v) {
            auto seen = [&](ORX::Color c) { return SimulateColorVision(c, kAllVisions[v]); };
            const int left = 6 + int(v) * kGroup;
            fill(left, top, kSwatch, kSwatch, seen(look.unknown));
            fill(left + 4, top + 7, kSwatch - 8, 2, seen(look.emptyMark)); // the mark, as a bar
            fill(left + 7, top + 4, 2, kSwatch - 8, seen(look.emptyMark));
            for (std::size_t i = 0; i < levels[row].palette.size() && i < std::size_t(kNonogramMaxColors); ++i)
                fill(left + int(i + 1) * kSwatch + 1, top + 1, kSwatch - 2, kSwatch - 2,
                     seen(ColorOf(table, levels[row].palette[i])));
        }
    }
    std::string error;
    if (!ORX::WritePng(path, image, error)) {
        std::fprintf(stderr, "nonogram_check: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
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

// Draws the checked pictures as seen with each vision, five to a row, 8 pixels a cell, each
// under its caption: pack-level, English title (from the names table) and size.
bool WriteSheets(const std::string& prefix, const std::vector<SNonogramLevel>& levels,
                 const std::vector<SMeasure>& measures, const std::map<std::string, std::string>& names,
                 const SColorTable& table) {
    // Tiles hold the largest puzzles that fit the play screen, 35 x 25, below a caption line.
    constexpr int kCell = 8, kPerRow = 5, kCaption = 22, kTileW = 35 * kCell + 24, kTileH = 25 * kCell + 24 + kCaption;
    const int rows = (int(levels.size()) + kPerRow - 1) / kPerRow;
    auto rgb = [](cairo_t* cr, ORX::Color c) { // ORX::Color is 0xAARRGGBB
        cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    };
    bool ok = true;
    for (EColorVision vision : kAllVisions) {
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPerRow * kTileW, std::max(rows, 1) * kTileH);
        cairo_t* cr = cairo_create(surface);
        rgb(cr, 0xFF6E6A66u);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 13);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const SNonogramLevel& level = levels[i];
            const int left = int(i % kPerRow) * kTileW + 12, top = int(i / kPerRow) * kTileH + 12;
            if (i < measures.size()) {
                const SMeasure& m = measures[i];
                const auto name = names.find("level_name_" + std::to_string(m.pack) + "_" + std::to_string(m.level));
                const std::string caption = std::to_string(m.pack) + "-" + std::to_string(m.level) + " " +
                                            (name == names.end() ? "" : name->second + "  ") +
                                            std::to_string(level.width) + "x" + std::to_string(level.height);
                rgb(cr, 0xFFF1EDE6u);
                cairo_move_to(cr, left, top + 12);
                cairo_show_text(cr, caption.c_str());
            }
            // A picture larger than the tile is cut, never drawn outside it.
            for (int cy = 0; cy < std::min(level.height, 25); ++cy)
                for (int cx = 0; cx < std::min(level.width, 35); ++cx) {
                    const int id = level.solution[cx][cy] != -1 ? level.solution[cx][cy] : level.background[cx][cy];
                    const ORX::Color color =
                        id >= 0 && id < int(table.colors.size()) ? table.colors[std::size_t(id)] : 0xFFFFFFFFu;
                    const int x = left + cx * kCell, y = top + kCaption + cy * kCell;
                    rgb(cr, 0xFFD8D4CCu); // the grid line right and below each cell
                    cairo_rectangle(cr, x, y, kCell, kCell);
                    cairo_fill(cr);
                    rgb(cr, SimulateColorVision(color, vision));
                    cairo_rectangle(cr, x, y, kCell - 1, kCell - 1);
                    cairo_fill(cr);
                }
        }
        cairo_destroy(cr);
        const std::string path = prefix + "_" + ColorVisionKey(vision) + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "nonogram_check: cannot write %s\n", path.c_str());
            ok = false;
        }
        cairo_surface_destroy(surface);
    }
    return ok;
}

// The level's entry in the balance.xml of its library (the folder above its pack), so the sheets
// show the night sky or water a picture is painted on; none when there is no such file.
SNonogramBalance BalanceBeside(const fs::path& file) {
    static std::map<fs::path, pugi::xml_document> loaded;
    const fs::path path = file.parent_path().parent_path() / "balance.xml";
    auto [entry, fresh] = loaded.try_emplace(path);
    if (fresh)
        entry->second.load_file(path.c_str());
    const auto [pack, level] = PackAndLevel(file);
    return ReadLevelBalance(entry->second, pack, level);
}

// Returns true when the level is unique and line-solvable (and, with a colour table, its
// palette passes the colour check).
bool Check(const fs::path& file, bool show, const SColorTable& table, std::vector<SNonogramLevel>* drawn,
           std::vector<SMeasure>& measures) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str()) || !document.child("cells")) {
        std::printf("%s: unreadable level file\n", file.string().c_str());
        return false;
    }
    SNonogramLevel level;
    if (!ReadLevelFile(document, BalanceBeside(file), level)) {
        std::printf("%s: damaged picture size\n", file.string().c_str());
        return false;
    }
    const SSolveReport report = SolveNonogram(PuzzleFromSolution(level.solution));
    const char* uniqueness = report.solutions == 1   ? "unique"
                             : report.solutions == 0 ? "no solution"
                             : report.solutions < 0  ? "undecided"
                                                     : "several solutions";
    SMeasure measure;
    std::tie(measure.pack, measure.level) = PackAndLevel(file);
    measure.width = level.width;
    measure.height = level.height;
    measure.colours = int(report.slotColors.size());
    measure.passes = report.passes;
    measure.hardest = HardestStep(report.decided);
    measure.difficulty = Difficulty(measure);
    measures.push_back(measure);
    std::printf("%s: %dx%d, %d colours, %s, %s, %d passes, hardest step %d cells, %d guesses, difficulty %.1f\n",
                file.string().c_str(), level.width, level.height, measure.colours, uniqueness,
                report.lineSolvable ? "line-solvable" : "needs guessing", report.passes, measure.hardest,
                report.guesses, measure.difficulty);
    bool good = report.solutions == 1 && report.lineSolvable && level.width > 0 && level.height > 0;
    if (show && !report.lineSolvable)
        ShowOpenCells(report);
    if (!table.colors.empty()) {
        for (const std::string& fault : CheckPaletteVision(level.palette, table.colors, table.names)) {
            std::printf("    %s\n", fault.c_str());
            good = false;
        }
        SCellLook look;
        const std::vector<ORX::Color> colors = PaletteColors(level, table);
        if (!ChooseCellLook(colors, look)) {
            std::printf("    no cell look keeps the colours apart from unknown cells and empty marks (%.1f with the "
                        "usual one, need %.0f)\n",
                        LookDifference(colors, look), kMinLookDifference);
            good = false;
        }
        NoteWorst(level, look, table, file.parent_path().filename().string() + "/" + file.stem().string());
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
    std::string sheet, paletteSheet;
    fs::path colors, markdown, namesTable;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--show") {
            show = true;
        } else if (argument == "--colors" && i + 1 < argc) {
            colors = argv[++i];
        } else if (argument == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (argument == "--palette-sheet" && i + 1 < argc) {
            paletteSheet = argv[++i];
        } else if (argument == "--markdown" && i + 1 < argc) {
            markdown = argv[++i];
        } else if (argument == "--names" && i + 1 < argc) {
            namesTable = argv[++i];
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
        std::fprintf(stderr, "usage: nonogram_check [--show] [--colors colors.xml] [--sheet PREFIX] [--palette-sheet "
                             "FILE] [--markdown OUT.md] [--names TSV] [--export webpbn FOLDER] FILE_OR_FOLDER...\n"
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
    std::vector<SMeasure> measures;
    int failed = 0;
    for (const fs::path& file : files)
        if (!exportFolder.empty() && !ExportWebpbn(file, table, exportFolder))
            ++failed;
    for (const fs::path& file : files)
        failed += Check(file, show, table, sheet.empty() && paletteSheet.empty() ? nullptr : &drawn, measures) ? 0 : 1;
    const std::map<std::string, std::string> names =
        namesTable.empty() ? std::map<std::string, std::string>{} : ReadNames(namesTable);
    if (!markdown.empty() && !WriteMarkdown(markdown, measures, names)) {
        std::fprintf(stderr, "nonogram_check: cannot write %s\n", markdown.string().c_str());
        return 1;
    }
    std::printf("%zu levels checked, %d failed (unreadable, not unique, not line-solvable%s)\n", files.size(), failed,
                table.colors.empty() ? "" : " or colours that merge");
    if (!table.colors.empty())
        PrintWorst();
    if (!sheet.empty() && !WriteSheets(sheet, drawn, measures, names, table))
        return 1;
    if (!paletteSheet.empty() && !WritePaletteSheet(paletteSheet, drawn, table))
        return 1;
    return failed == 0 ? 0 : 1;
}
