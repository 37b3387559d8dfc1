#include "nonograms/NonogramNumbering.h"

#include "core/Log.h"

#include <algorithm>
#include <cctype>

std::string NonogramPackFolder(int pack) { return "xml/levels_nonograms/" + std::to_string(pack); }

std::string NonogramLevelFileName(SLevelRef ref) {
    return NonogramPackFolder(ref.pack) + "/" + std::to_string(ref.level) + ".xml";
}

std::string NonogramLevelNameKey(SLevelRef ref) {
    return "level_name_" + std::to_string(ref.pack) + "_" + std::to_string(ref.level);
}

namespace {

bool IsLevelFileName(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string suffix = ".xml";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    return std::all_of(name.begin(), name.end() - suffix.size(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

int ResolveLevelsCount(std::optional<int> configured, const std::vector<std::string>& files) {
    if (configured)
        return *configured;
    const int levelFilesFound = int(std::count_if(files.begin(), files.end(), IsLevelFileName));
    ORX::Log().Error("Configuration has no levels_count; using the " + std::to_string(levelFilesFound) +
                     " nonogram level files found");
    return levelFilesFound;
}
