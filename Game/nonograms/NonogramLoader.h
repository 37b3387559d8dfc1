#pragma once

#include "nonograms/NonogramLevel.h"
#include "nonograms/NonogramNumbering.h"

#include <functional>
#include <string>
#include <vector>

namespace ORX {
class CConfig;
class CResourcesManager;
class IFileSystem;
} // namespace ORX

// Reads the shared colour table through the resource manager and releases it again.
std::vector<ORX::Color> LoadNonogramColorTable(ORX::CResourcesManager& resources);

// Levels the player imported from other programs ("My levels"): the level file of (pack, level)
// and its title when it is one of them. Asked before the shipped levels.
using NonogramMyLevelReader = std::function<bool(SLevelRef ref, std::string& bytes, std::string& title)>;
void SetNonogramMyLevelReader(NonogramMyLevelReader reader);

// Reads the balance entry and the level file of (pack, level). A level file that cannot be
// played (missing, not well-formed, no picture in it) is logged and gives an empty 0 x 0 level;
// `problem`, when given, then says why in a few words (empty for a playable level).
SNonogramLevel LoadNonogramLevel(ORX::CResourcesManager& resources, SLevelRef ref, std::vector<ORX::Color> colorTable,
                                 std::string* problem = nullptr);

// levels_count from the configuration, or the number of level files in the pack folders
// 1, 2, ... up to the first folder that is missing or empty.
int NonogramLevelsCount(const ORX::CConfig& config, ORX::IFileSystem& files);
