#pragma once
#include <string>

namespace art {

// Review sheets: every tile of a set composed as in play (face on body), or every picture
// under a folder side by side on a neutral checker background.
bool WriteTileSheet(const std::string& setFolder, const std::string& outPng, bool greyscale);
bool WriteFolderSheet(const std::string& folder, const std::string& outPng);
// A Mahjong screen composed from the generated pictures, to judge them together.
bool WriteMockScreen(const std::string& root, const std::string& outPng);

} // namespace art
