#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace ORX {

// One `sound` entry of a sound list file.
struct SoundDefinition {
    std::string name;
    std::string path;
    float volume = 1.0f;
    bool streamed = false;
    bool looped = false;
    std::string group;
};

// The `sound` children of the document element, in file order; of two entries with the same
// name only the first is kept.
std::vector<SoundDefinition> ParseSoundList(const pugi::xml_document& document);

// True when the first character is one of "1tTyY".
bool ParseSoundFlag(const char* text);

} // namespace ORX
