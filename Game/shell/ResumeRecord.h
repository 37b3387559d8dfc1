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
    static constexpr int kVersion = 1;

    std::string game;   // "mahjong" or "nonograms"
    std::string player; // the profile's name: a slot reused by another player offers nothing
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

// "resume_<slot>_<game>_<pack>_<level>_<mode>.txt" in the save folder (which ends in "/").
std::string ResumeFilePath(const std::string& folder, int slot, const std::string& game, int pack, int level,
                           int mode);

// Written like the profile: to a temporary file, flushed, renamed over the old one.
bool SaveResumeFile(ORX::IFileSystem& files, const std::string& path, const SResumeRecord& record);
// No file: neither record nor error. A damaged or old file: the error, and the file is removed
// so it is reported once.
SResumeRead LoadResumeFile(ORX::IFileSystem& files, const std::string& path);
