#pragma once

#include "shell/TrophyRecord.h"

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}
namespace ORX {
class IFileSystem;
}

inline constexpr const char* kTrophyDefinitionsFile = "xml/config/trophies.xml";

// Every <trophy id need/> below the first element, in file order, as fresh open records.
std::vector<TrophyRecord> ParseTrophyDefinitions(const pugi::xml_document& document);

// Reads the definitions through the editions map; a missing or broken file logs and gives none.
std::vector<TrophyRecord> LoadTrophyDefinitions(ORX::IFileSystem& files,
                                                const std::string& name = kTrophyDefinitionsFile);
