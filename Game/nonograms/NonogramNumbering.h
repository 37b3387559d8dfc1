#pragma once

#include <optional>
#include <string>
#include <vector>

// Packs and levels count from 1; progress is stored under the global number.
struct SLevelRef {
    int pack = 1;
    int level = 1;
    bool operator==(const SLevelRef&) const = default;
};

inline constexpr int kDefaultLevelsInPack = 20;


// "xml/levels_nonograms/2/7.xml" for pack 2, level 7.
std::string NonogramLevelFileName(SLevelRef ref);
std::string NonogramPackFolder(int pack);
// Localisation key of the level's title: "level_name_2_7".
std::string NonogramLevelNameKey(SLevelRef ref);

inline const std::string kNonogramColorsFile = "xml/levels_nonograms/colors.xml";
inline const std::string kNonogramBalanceFile = "xml/levels_nonograms/balance.xml";

// The configured total when the key is present. Otherwise the number of level files among
// the given names ("<pack>/<level>.xml" or just "<level>.xml"; anything else is not counted),
// with a log message saying so, because without a total the last level never ends the game.
int ResolveLevelsCount(std::optional<int> configured, const std::vector<std::string>& files);
