// mahjong_levels: turns the designers' pack files into the game's level files.
//   mahjong_levels CONTENT_DIR OUT_RESOURCES_DIR
//
// Reads every content/mahjong/pack*.txt (format in LevelSource.cpp) and writes
// OUT/xml/levels/<pack>/<level>.xml. Step goals not written in the source are measured here
// (MeasureStepGoals; the seed is fixed per level so the output is reproducible).
// Any problem in a source fails the build.

#include "LevelSource.h"

#include "mahjong/LevelDesignRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void Calibrate(CLevelSource& source) {
    const CStepGoals goals = MeasureStepGoals(source.data, std::uint32_t(source.pack * 100 + source.level));
    if (source.minStepTask == 0)
        source.data.minStepTask = goals.minStepTask;
    if (source.maxStepTask == 0)
        source.data.maxStepTask = goals.maxStepTask;
}

bool WriteIfChanged(const fs::path& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text)
                return true;
        }
    }
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out)
            return false;
    }
    fs::rename(temporary, path);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mahjong_levels CONTENT_DIR OUT_RESOURCES_DIR\n");
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".txt" && entry.path().filename().string().rfind("pack", 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    bool ok = true;
    std::vector<CLevelSource> levels;
    for (const fs::path& file : files)
        ok = ReadPackSource(file.string(), levels) && ok;
    std::set<std::pair<int, int>> seen;
    for (const CLevelSource& source : levels)
        if (!seen.insert({source.pack, source.level}).second) {
            std::fprintf(stderr, "%s: pack %d level %d is defined twice\n", source.where.c_str(), source.pack,
                         source.level);
            ok = false;
        }
    if (!ok)
        return 1;

    const fs::path out = fs::path(argv[2]) / "xml" / "levels";
    for (CLevelSource& source : levels) {
        Calibrate(source);
        const fs::path path = out / std::to_string(source.pack) / (std::to_string(source.level) + ".xml");
        const std::string comment = source.name + " (generated from content/mahjong; edit the source, not this file)";
        if (!WriteIfChanged(path, WriteLevel(source.data, comment))) {
            std::fprintf(stderr, "mahjong_levels: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("mahjong_levels: %zu levels written to %s\n", levels.size(), out.c_str());
    return 0;
}
