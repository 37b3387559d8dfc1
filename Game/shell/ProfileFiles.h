#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ORX {
class IFileSystem;
}

// The byte every profile file is combined with. It only keeps players from editing their
// progress in a text editor; it protects nothing.
inline constexpr std::uint8_t kProfileScrambleKey = 0x6B;

// The files of one profile slot in the save folder.
struct ProfileFilePaths {
    std::string dat;  // "player_N.dat": the scrambled document
    std::string size; // "player_N.dat.size": its length, little-endian int32
    // The length of the .dat being written, recorded before the .dat is replaced. A save cut
    // off between replacing the .dat and its .size leaves a new .dat that matches this record.
    std::string nextSize;

    ProfileFilePaths(const std::string& folder, int slot);
};

// Exclusive-or with the key; the same call scrambles and unscrambles.
void ScrambleProfileBytes(std::string& bytes);

std::string EncodeSizeRecord(std::size_t length);
// Null unless the record is exactly four bytes.
std::optional<std::int32_t> DecodeSizeRecord(const std::string& bytes);

// The whole file, or null when it cannot be opened or read.
std::optional<std::string> ReadAbsoluteFile(ORX::IFileSystem& files, const std::string& path);

// Writes the file durably unless it already holds exactly these bytes: every save flushes to
// disk, so the records that rarely change are not written again.
bool WriteIfChanged(ORX::IFileSystem& files, const std::string& path, const std::string& bytes);

// Replaces the slot's files so that a crash at any moment leaves either the old profile or the
// new one loadable: every file is written to a temporary name, flushed and renamed, the length
// record ahead first, then the .dat, then the .size. A record that already holds the new length
// is left alone; the order still holds for every record that changes.
bool WriteProfileFiles(ORX::IFileSystem& files, const ProfileFilePaths& paths, const std::string& bytes);

void RemoveProfileFiles(ORX::IFileSystem& files, const ProfileFilePaths& paths);

// True when the slot's .dat is there, readable or not: a slot holding one is nobody's to take.
bool HasProfileFile(ORX::IFileSystem& files, const ProfileFilePaths& paths);

enum ProfileFileState {
    PROFILE_FILE_MISSING,
    PROFILE_FILE_VALID,
    PROFILE_FILE_REPAIRED, // the .size was stale after an interrupted save and has been rewritten
    PROFILE_FILE_DAMAGED,
};

struct ProfileFileContent {
    ProfileFileState state = PROFILE_FILE_MISSING;
    std::string raw;      // the bytes as stored
    std::string document; // unscrambled
};

// Reads a slot's .dat and checks its seal and its length against the records beside it.
ProfileFileContent ReadProfileFiles(ORX::IFileSystem& files, const ProfileFilePaths& paths);

// Keeps a damaged save file's bytes beside it under a new name before it is written again;
// returns the name used, or empty when it could not be written.
std::string KeepDamagedFile(ORX::IFileSystem& files, const std::string& path, const std::string& raw);
