#include "nonograms/NonogramLoader.h"

#include "resources/Config.h"
#include "core/Log.h"
#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramColors.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "nonograms/import/NonogramImport.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

#include <pugixml.hpp>

#include <limits>

std::vector<ORX::Color> LoadNonogramColorTable(ORX::CResourcesManager& resources) {
    auto colors = resources.GetXML(kNonogramColorsFile);
    if (!colors)
        return {};
    return ReadColorTable(colors->Document());
}

namespace {
NonogramMyLevelReader& MyReader() {
    static NonogramMyLevelReader reader;
    return reader;
}
} // namespace

void SetNonogramMyLevelReader(NonogramMyLevelReader reader) { MyReader() = std::move(reader); }

SNonogramLevel LoadNonogramLevel(ORX::CResourcesManager& resources, SLevelRef ref, std::vector<ORX::Color> colorTable) {
    SNonogramLevel level;
    level.pack = ref.pack;
    level.level = ref.level;
    level.colorTable = std::move(colorTable);

    if (std::string bytes, title; MyReader() && MyReader()(ref, bytes, title)) {
        pugi::xml_document document;
        document.load_buffer(bytes.data(), bytes.size());
        if (!ReadLevelFile(document, {kImportedLives, -1}, level))
            ORX::Log().Error("My levels " + std::to_string(ref.level) + " is damaged; the field stays empty");
        level.title = title;
        return level;
    }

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
