#include "shell/ResumeRecord.h"

#include "resources/FileSystem.h"
#include "shell/ProfileFiles.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

constexpr const char* kMagic = "orx-resume";
constexpr std::size_t kMaxNumbers = 100000; // far above any level: a larger list is damage

std::uint32_t Checksum(const std::string& text) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (char c : text) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string Hex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", value);
    return buffer;
}

bool ParseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && at == end && !word.empty();
}

// A name or key: printable, no spaces, so that the line splits cleanly.
bool IsWord(const std::string& word) {
    if (word.empty())
        return false;
    for (char c : word)
        if (std::uint8_t(c) <= ' ')
            return false;
    return true;
}

} // namespace

std::string FormatResumeRecord(const SResumeRecord& record) {
    std::string body = std::string(kMagic) + " " + std::to_string(SResumeRecord::kVersion) + "\n";
    body += "game " + record.game + "\n";
    // The player's name goes to the end of its line as it is (names hold no line breaks).
    body += "player " + record.player + "\n";
    body += "pack " + std::to_string(record.pack) + "\n";
    body += "level " + std::to_string(record.level) + "\n";
    body += "mode " + std::to_string(record.mode) + "\n";
    for (const auto& [key, values] : record.state) {
        body += "list " + key + " " + std::to_string(values.size());
        for (int value : values)
            body += " " + std::to_string(value);
        body += "\n";
    }
    return body + "check " + Hex(Checksum(body)) + "\n";
}

SResumeRead ParseResumeRecord(const std::string& text) {
    SResumeRead read;
    const std::size_t checkAt = text.rfind("check ");
    if (checkAt == std::string::npos || (checkAt > 0 && text[checkAt - 1] != '\n')) {
        read.error = "no checksum line (the file was cut off)";
        return read;
    }
    const std::string body = text.substr(0, checkAt);
    std::string stored = text.substr(checkAt + 6);
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r'))
        stored.pop_back();
    if (stored != Hex(Checksum(body))) {
        read.error = "the checksum does not match the contents";
        return read;
    }
    std::istringstream lines(body);
    std::string line;
    SResumeRecord record;
    int version = 0;
    bool seenMagic = false;
    while (std::getline(lines, line)) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (!seenMagic) {
            if (key != kMagic || !ParseInt(rest, version)) {
                read.error = "not a resume record";
                return read;
            }
            if (version != SResumeRecord::kVersion) {
                read.error = "a record of another version (" + rest + ")";
                return read;
            }
            seenMagic = true;
            continue;
        }
        bool ok = true;
        if (key == "game") {
            record.game = rest;
            ok = IsWord(rest);
        } else if (key == "player") {
            record.player = rest;
        } else if (key == "pack") {
            ok = ParseInt(rest, record.pack);
        } else if (key == "level") {
            ok = ParseInt(rest, record.level);
        } else if (key == "mode") {
            ok = ParseInt(rest, record.mode);
        } else if (key == "list") {
            std::istringstream words(rest);
            std::string name, word;
            int count = -1;
            ok = bool(words >> name >> word) && IsWord(name) && ParseInt(word, count) && count >= 0 &&
                 std::size_t(count) <= kMaxNumbers && !record.state.count(name);
            std::vector<int> values;
            while (ok && words >> word) {
                int value = 0;
                ok = ParseInt(word, value);
                values.push_back(value);
            }
            ok = ok && int(values.size()) == count;
            if (ok)
                record.state[name] = std::move(values);
        } else {
            ok = false;
        }
        if (!ok) {
            read.error = "a damaged line: \"" + line.substr(0, 60) + "\"";
            return read;
        }
    }
    if (!seenMagic || record.game.empty()) {
        read.error = "an incomplete record";
        return read;
    }
    read.record = std::move(record);
    return read;
}

std::string ResumeFilePath(const std::string& folder, int slot, const std::string& game, int pack, int level,
                           int mode) {
    return folder + "resume_" + std::to_string(slot) + "_" + game + "_" + std::to_string(pack) + "_" +
           std::to_string(level) + "_" + std::to_string(mode) + ".txt";
}

bool SaveResumeFile(ORX::IFileSystem& files, const std::string& path, const SResumeRecord& record) {
    return WriteIfChanged(files, path, FormatResumeRecord(record));
}

SResumeRead LoadResumeFile(ORX::IFileSystem& files, const std::string& path) {
    const std::optional<std::string> text = ReadAbsoluteFile(files, path);
    if (!text)
        return {};
    SResumeRead read = ParseResumeRecord(*text);
    if (!read.record)
        files.RemoveFile(path);
    return read;
}
