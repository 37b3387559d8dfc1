#pragma once
#include <string>

namespace art {

// Review sheet of Mahjong layouts: every xml/levels/<pack>/<level>.xml under `levelsFolder`
// drawn as plain blocks, one colour per floor and raised like the game raises upper floors,
// gold tiles gold and marks dotted, each captioned with its number, name and counts.
// `pack` 0 draws every pack (packs one to a row block), otherwise that pack only.
bool WriteLevelSheet(const std::string& levelsFolder, const std::string& outPng, int pack);

} // namespace art
