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

namespace {

// Why a level as read cannot be played: no picture size to build a field of.
std::string Unplayable(bool read, const SNonogramLevel& level) {
    return !read || level.width <= 0 || level.height <= 0 ? "it holds no picture size" : "";
}

// An unplayable level is left empty, so nothing of the damaged file is shown or played.
void Refuse(SNonogramLevel& level, const std::string& what, const std::string& why, std::string* problem) {
    ORX::Log().Error(what + " cannot be played (" + why + "); the player is told and goes back to the title");
    SNonogramLevel empty;
    empty.pack = level.pack;
    empty.level = level.level;
    empty.colorTable = std::move(level.colorTable);
    level = std::move(empty);
    if (problem)
        *problem = why;
}

} // namespace

SNonogramLevel LoadNonogramLevel(ORX::CResourcesManager& resources, SLevelRef ref, std::vector<ORX::Color> colorTable,
                                 std::string* problem) {
    SNonogramLevel level;
    level.pack = ref.pack;
    level.level = ref.level;
    level.colorTable = std::move(colorTable);
    if (problem)
        problem->clear();

    if (std::string bytes, title; MyReader() && MyReader()(ref, bytes, title)) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
        const bool read = ReadLevelFile(document, {kImportedLives, -1}, level);
        std::string why = parsed ? Unplayable(read, level) : ORX::XmlParseError(parsed, bytes.data(), bytes.size());
        if (!why.empty())
            Refuse(level, "My levels " + std::to_string(ref.level), why, problem);
        level.title = title;
        return level;
    }

    SNonogramBalance balance;
    if (auto balanceFile = resources.GetXML(kNonogramBalanceFile))
        balance = ReadLevelBalance(balanceFile->Document(), ref.pack, ref.level);

    const std::string name = NonogramLevelFileName(ref);
    auto levelFile = resources.GetXML(name);
    const pugi::xml_document empty;
    const bool read = ReadLevelFile(levelFile ? levelFile->Document() : empty, balance, level);
    std::string why = !levelFile                        ? "not an XML file"
                      : !levelFile->LoadError().empty() ? levelFile->LoadError()
                      : !levelFile->Document().first_child() ? "no such file"
                                                             : Unplayable(read, level);
    if (!why.empty())
        Refuse(level, "Nonogram level " + name, why, problem);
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
