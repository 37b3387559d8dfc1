#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ORX {
class IFileSystem;
}

// Named lists of numbers: how a game's play class hands over its state to be kept.
using CNumberLists = std::map<std::string, std::vector<int>>;

// A level left in the middle: which level, whose, and the game's own state. Kept as text, one
// item a line, closed by a checksum line, so a cut or edited file is refused as a whole.
struct SResumeRecord {
    static constexpr int kVersion = 2;

    std::string game;           // "mahjong" or "nonograms"
    std::uint64_t playerId = 0; // whose; 0 in a record of version 1, which had only the name
    std::string player;         // the profile's name, any characters; what version 1 matched by
    int pack = 0;
    int level = 0;
    int mode = 0;
    CNumberLists state;
};

std::string FormatResumeRecord(const SResumeRecord& record);

struct SResumeRead {
    std::optional<SResumeRecord> record;
    std::string error; // empty with a record; why the text was refused otherwise
};
SResumeRead ParseResumeRecord(const std::string& text);

// Which level a record is for.
struct SResumeKey {
    std::string game;
    int pack = 0;
    int level = 0;
    int mode = 0;
};

// "resume_<player id>_<game>_<pack>_<level>_<mode>.txt" in the save folder (which ends in "/"):
// neither a rename nor a move to another slot touches it.
std::string ResumeFilePath(const std::string& folder, std::uint64_t playerId, const SResumeKey& key);
// Where version 1 kept it: "resume_<slot>_...", matched by the name inside.
std::string SlotResumeFilePath(const std::string& folder, int slot, const SResumeKey& key);

// Written like the profile: to a temporary file, flushed, renamed over the old one.
bool SaveResumeFile(ORX::IFileSystem& files, const std::string& path, const SResumeRecord& record);
// No file: neither record nor error. A damaged or old file: the error, and the file is removed
// so it is reported once.
SResumeRead LoadResumeFile(ORX::IFileSystem& files, const std::string& path);

// Whose record is looked for.
struct SResumeOwner {
    std::uint64_t id = 0;
    std::string name;
    int slot = -1;
};
constexpr int kResumeSlotCount = 7; // the slots a version-1 record may lie under

// The owner's record of the level, under its id; else a version-1 record of the same name under
// any slot (a deletion may have moved the player since), rewritten under the id and removed.
// A record at the id's path for another player or level is removed; one of another name at a
// slot's path is left to its owner. Damage is reported as LoadResumeFile reports it.
SResumeRead LoadPlayerResume(ORX::IFileSystem& files, const std::string& folder, const SResumeOwner& owner,
                             const SResumeKey& key);
