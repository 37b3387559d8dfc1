#pragma once
#include <string>
#include <vector>

namespace art {

// Each writer puts its pictures under the resource root `root` and returns false when a file
// could not be written.
bool WriteUiKit(const std::string& root);
bool WriteLogosAndPacks(const std::string& root);
bool WriteHud(const std::string& root);
bool WriteNonogramPictures(const std::string& root);
bool WriteBackgrounds(const std::string& root);
bool WriteSplashAndComics(const std::string& root);
bool WriteEditorPictures(const std::string& root);
// One picture per trophy id; ids come from the trophy definition files found under root.
bool WriteTrophies(const std::string& root, const std::vector<std::string>& definitionFiles);
// The game's desktop icon, as hicolor/<size>x<size>/apps/<iconName>.png and scalable/apps/<iconName>.svg.
bool WriteAppIcons(const std::string& game, const std::string& iconName, const std::string& hicolor);

} // namespace art
