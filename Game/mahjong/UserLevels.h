#pragma once

#include <functional>
#include <string>

namespace ORX {
class IFileSystem;
}
struct CLevelData;

// Levels written by the level editor. The shipped resource folder is read-only once the game is
// installed, so they live in the player's data folder ("levels/<pack>/<level>.xml", or
// "levels/temp.xml" for the scratch level) and are read before the shipped levels.

// Where that folder is (ending in "/"), asked for whenever a level is read or written; an
// empty answer means there is none.
void SetUserLevelsFolder(std::function<std::string()> folder);

// The absolute path of the level's file there, or empty without a folder.
std::string UserLevelFile(int pack, int level);

// The bytes of the level's file there, or false when there is none.
bool ReadUserLevel(int pack, int level, std::string& bytes);

// Writes the level file durably (temporary file, flush, rename), creating the folders.
bool SaveUserLevel(ORX::IFileSystem& files, const CLevelData& level);

// The same level as a KMahjongg layout beside it ("levels/<pack>/<level>.layout"), for other
// programs; the path written, or empty when it could not be.
std::string SaveUserLayout(ORX::IFileSystem& files, const CLevelData& level, const std::string& title);

// Levels the player imported from other programs ("My levels"): the bytes of (pack, level)
// when it is one of them. Asked before the editor's levels and the shipped ones.
using MyLevelReader = std::function<bool(int pack, int level, std::string& bytes)>;
void SetMyLevelReader(MyLevelReader reader);
bool ReadMyLevel(int pack, int level, std::string& bytes);
