#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ORX {
class IFileSystem;
}

// A level a player brought from another program, judged by the game: its level file in the
// game's own format, with the title and author the file gave; or the reason it was refused.
struct SImportedLevel {
    bool ok = false;
    std::string reason;
    std::string title;
    std::string author;
    std::string levelFile;
};

// What a game does with a file to import: its name (for the format and the fallback title) and
// its bytes. Each game's descriptor gives one.
using LevelImporter = std::function<SImportedLevel(const std::string& fileName, const std::string& bytes)>;

struct SMyLevel {
    std::string title;
    std::string author;
    std::string source;      // the name of the file it came from
    int stars[2] = {0, 0};   // best result in normal and relaxed mode
};

// The pack "My levels" is shown as: right after the shipped packs.
int MyLevelsPack(int levelsCount, int levelsInPack);

// The "My levels" pack of one game: the levels a player imported, in the save folder apart from
// the shipped packs and from the profiles. "my_levels/index.xml" lists them in import order;
// "my_levels/<n>.xml" holds level n (from 1). Every file is written durably (temporary file,
// flush, rename), the level before the index that names it, so a crash leaves the old list or
// the new one. A damaged index is kept aside and the list starts empty; the level files stay.
class CMyLevels {
public:
    // `saveFolder` ends with '/'.
    CMyLevels(ORX::IFileSystem& files, std::string saveFolder);

    void Load();
    int Count() const { return int(m_levels.size()); }
    const SMyLevel& Level(int number) const { return m_levels[std::size_t(number - 1)]; }
    const std::vector<SMyLevel>& Levels() const { return m_levels; }
    std::string Folder() const { return m_folder + "my_levels/"; }
    const std::string& SaveFolder() const { return m_folder; }
    ORX::IFileSystem& Files() const { return m_files; }
    std::string LevelPath(int number) const;
    // The level file's bytes, or false when it is missing.
    bool ReadLevel(int number, std::string& bytes) const;

    // At most one page of the level selection.
    static constexpr int kCapacity = 20;

    // Appends the level and writes it; false with the reason when it cannot be stored, the
    // same level is already there or the pack is full.
    bool Add(const SImportedLevel& level, const std::string& source, int& number, std::string& reason);

    // Keeps the better result of level n in the mode (0 normal, 1 relaxed); writes only a change.
    void SetStars(int number, int mode, int stars);
    // The stars of every level in the mode, as a pack's button shows them.
    int TotalStars(int mode) const;

private:
    bool WriteIndex();

    ORX::IFileSystem& m_files;
    std::string m_folder;
    std::vector<SMyLevel> m_levels;
};

// Imports one file into the store: the message for the player names the file and either the
// level's place in "My levels" or the reason it was refused. Nothing is stored on refusal.
struct SImportReport {
    bool accepted = false;
    std::string message;
};
SImportReport ImportIntoMyLevels(CMyLevels& store, const LevelImporter& importer, const std::string& path);

// Imports every file of the save folder's "import/" folder, in name order, and moves each into
// "import/imported/" or "import/refused/", so none is judged twice and none is lost.
std::vector<SImportReport> ImportFolder(CMyLevels& store, const LevelImporter& importer);

// Largest file an importer is shown; larger ones are refused unread.
inline constexpr std::size_t kImportMaxBytes = 4u << 20;

// What the imports at start-up came to, for the title screen to show once.
std::vector<SImportReport>& ImportReportsToShow();
