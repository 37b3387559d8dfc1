#include "nonograms/NonogramLoader.h"

#include "resources/Config.h"
#include "core/Log.h"
#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramColors.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

#include <limits>

std::vector<ORX::Color> LoadNonogramColorTable(ORX::CResourcesManager& resources) {
    auto colors = resources.GetXML(kNonogramColorsFile);
    if (!colors)
        return {};
    return ReadColorTable(colors->Document());
}

SNonogramLevel LoadNonogramLevel(ORX::CResourcesManager& resources, SLevelRef ref, std::vector<ORX::Color> colorTable) {
    SNonogramLevel level;
    level.pack = ref.pack;
    level.level = ref.level;
    level.colorTable = std::move(colorTable);

    SNonogramBalance balance;
    if (auto balanceFile = resources.GetXML(kNonogramBalanceFile))
        balance = ReadLevelBalance(balanceFile->Document(), ref.pack, ref.level);

    const std::string name = NonogramLevelFileName(ref);
    auto levelFile = resources.GetXML(name);
    const pugi::xml_document empty;
    if (!ReadLevelFile(levelFile ? levelFile->Document() : empty, balance, level))
        ORX::Log().Error("Nonogram level " + name + " is missing or damaged; the field stays empty");
    else if (level.palette.size() > std::size_t(kNonogramMaxColors))
        ORX::Log().Error("Nonogram level " + name + " has " + std::to_string(level.palette.size()) +
                         " colours; only the first " + std::to_string(kNonogramMaxColors) + " get a colour button");
    return level;
}

int NonogramLevelsCount(const ORX::CConfig& config, ORX::IFileSystem& files) {
    constexpr int kMissing = std::numeric_limits<int>::min();
    const int configured = config.Int("levels_count", kMissing);
    if (configured != kMissing)
        return configured;
    std::vector<std::string> levelFiles;
    for (int pack = 1;; ++pack) {
        const std::vector<std::string> listing = files.ListFiles(NonogramPackFolder(pack));
        if (listing.empty())
            break;
        for (const std::string& name : listing)
            levelFiles.push_back(std::to_string(pack) + "/" + name);
    }
    return ResolveLevelsCount(std::nullopt, levelFiles);
}
