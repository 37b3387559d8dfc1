#include "shell/ProfileFiles.h"

#include "resources/FileSystem.h"
#include "shell/SaveSeal.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr std::size_t kMinScrambledLength = 10; // shorter files are taken as they are
constexpr const char* kPlainXmlStart = "<?xml";

} // namespace

ProfileFilePaths::ProfileFilePaths(const std::string& folder, int slot)
    : dat(folder + "player_" + std::to_string(slot) + ".dat"), size(dat + ".size"), nextSize(dat + ".size.next") {}

void ScrambleProfileBytes(std::string& bytes) {
    for (char& byte : bytes)
        byte = char(std::uint8_t(byte) ^ kProfileScrambleKey);
}

std::string EncodeSizeRecord(std::size_t length) {
    const auto value = std::uint32_t(length);
    std::string record(4, '\0');
    for (int i = 0; i < 4; ++i)
        record[std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
    return record;
}

std::optional<std::int32_t> DecodeSizeRecord(const std::string& bytes) {
    if (bytes.size() != 4)
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(std::uint8_t(bytes[std::size_t(i)])) << (8 * i);
    return std::int32_t(value);
}

std::optional<std::string> ReadAbsoluteFile(ORX::IFileSystem& files, const std::string& path) {
    std::FILE* file = files.OpenAbsolute(path, "rb");
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[8192];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

bool WriteIfChanged(ORX::IFileSystem& files, const std::string& path, const std::string& bytes) {
    if (std::optional<std::string> existing = ReadAbsoluteFile(files, path); existing && *existing == bytes)
        return true;
    return files.WriteAbsolute(path, bytes.data(), bytes.size());
}

bool WriteProfileFiles(ORX::IFileSystem& files, const ProfileFilePaths& paths, const std::string& bytes) {
    const std::string record = EncodeSizeRecord(bytes.size());
    return WriteIfChanged(files, paths.nextSize, record) && WriteIfChanged(files, paths.dat, bytes) &&
           WriteIfChanged(files, paths.size, record);
}

void RemoveProfileFiles(ORX::IFileSystem& files, const ProfileFilePaths& paths) {
    files.RemoveFile(paths.dat);
    files.RemoveFile(paths.size);
    files.RemoveFile(paths.nextSize);
}

bool HasProfileFile(ORX::IFileSystem& files, const ProfileFilePaths& paths) {
    if (std::FILE* file = files.OpenAbsolute(paths.dat, "rb")) {
        std::fclose(file);
        return true;
    }
    return files.IsDirectoryPath(paths.dat);
}

ProfileFileContent ReadProfileFiles(ORX::IFileSystem& files, const ProfileFilePaths& paths) {
    ProfileFileContent content;
    std::optional<std::string> raw = ReadAbsoluteFile(files, paths.dat);
    if (!raw)
        return content;
    content.raw = std::move(*raw);
    content.document = content.raw;
    if (content.document.size() > kMinScrambledLength && content.document.rfind(kPlainXmlStart, 0) != 0)
        ScrambleProfileBytes(content.document);

    // A broken seal is damage whatever the length says: the size alone misses a changed byte.
    if (CheckXmlSeal(content.document) == SEAL_BROKEN) {
        content.state = PROFILE_FILE_DAMAGED;
        return content;
    }
    const auto length = std::int64_t(content.raw.size());
    const std::optional<std::string> sizeFile = ReadAbsoluteFile(files, paths.size);
    const std::int32_t recorded = sizeFile ? DecodeSizeRecord(*sizeFile).value_or(0) : 0;
    if (recorded == length) {
        content.state = PROFILE_FILE_VALID;
        return content;
    }
    const std::optional<std::string> nextFile = ReadAbsoluteFile(files, paths.nextSize);
    const std::optional<std::int32_t> next = nextFile ? DecodeSizeRecord(*nextFile) : std::nullopt;
    if (next && *next == length) {
        const std::string record = EncodeSizeRecord(content.raw.size());
        files.WriteAbsolute(paths.size, record.data(), record.size());
        content.state = PROFILE_FILE_REPAIRED;
        return content;
    }
    content.state = PROFILE_FILE_DAMAGED;
    return content;
}

std::string KeepDamagedFile(ORX::IFileSystem& files, const std::string& path, const std::string& raw) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    // Never overwrite an earlier kept copy.
    std::string name = base;
    for (int n = 1; n < 1000; ++n) {
        if (std::FILE* existing = files.OpenAbsolute(name, "rb")) {
            std::fclose(existing);
            name = base + "-" + std::to_string(n);
            continue;
        }
        return files.WriteAbsolute(name, raw.data(), raw.size()) ? name : std::string();
    }
    return {};
}
