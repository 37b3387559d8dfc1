#include "shell/ResumeRecord.h"

#include "resources/FileSystem.h"
#include "shell/ProfileBasePlayer.h"
#include "shell/ProfileFiles.h"
#include "shell/SaveSeal.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

constexpr const char* kMagic = "orx-resume";
constexpr std::size_t kMaxNumbers = 100000; // far above any level: a larger list is damage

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

// The name on one line whatever it holds: backslash, line breaks and other control bytes escaped.
std::string EscapeName(const std::string& name) {
    std::string text;
    for (char c : name) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else if (std::uint8_t(c) < ' ' || c == '\x7f') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(std::uint8_t(c)));
            text += hex;
        } else
            text += c;
    }
    return text;
}

bool UnescapeName(const std::string& text, std::string& name) {
    name.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            name += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            return false;
        const char next = text[++i];
        if (next == '\\' || next == 'n') {
            name += next == 'n' ? '\n' : '\\';
        } else if (next == 'x' && i + 2 < text.size()) {
            unsigned value = 0;
            const auto [at, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            if (error != std::errc() || at != text.data() + i + 3)
                return false;
            name += char(value);
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool SameLevel(const SResumeRecord& record, const SResumeKey& key) {
    return record.game == key.game && record.pack == key.pack && record.level == key.level && record.mode == key.mode;
}

std::string KeyTail(const SResumeKey& key) {
    return "_" + key.game + "_" + std::to_string(key.pack) + "_" + std::to_string(key.level) + "_" +
           std::to_string(key.mode) + ".txt";
}

} // namespace

std::string FormatResumeRecord(const SResumeRecord& record) {
    std::string body = std::string(kMagic) + " " + std::to_string(SResumeRecord::kVersion) + "\n";
    body += "game " + record.game + "\n";
    if (record.playerId != 0)
        body += "player_id " + PlayerIdText(record.playerId) + "\n";
    body += "player " + EscapeName(record.player) + "\n";
    body += "pack " + std::to_string(record.pack) + "\n";
    body += "level " + std::to_string(record.level) + "\n";
    body += "mode " + std::to_string(record.mode) + "\n";
    for (const auto& [key, values] : record.state) {
        body += "list " + key + " " + std::to_string(values.size());
        for (int value : values)
            body += " " + std::to_string(value);
        body += "\n";
    }
    return body + "check " + ChecksumHex(SaveChecksum(body)) + "\n";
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
    if (stored != ChecksumHex(SaveChecksum(body))) {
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
            if (version != SResumeRecord::kVersion && version != 1) {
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
        } else if (key == "player" && version == 1) {
            record.player = rest; // version 1 wrote the name as it was
        } else if (key == "player") {
            ok = UnescapeName(rest, record.player);
        } else if (key == "player_id" && version != 1) {
            record.playerId = ParsePlayerId(rest);
            ok = record.playerId != 0;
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

std::string ResumeFilePath(const std::string& folder, std::uint64_t playerId, const SResumeKey& key) {
    return folder + "resume_" + PlayerIdText(playerId) + KeyTail(key);
}

std::string SlotResumeFilePath(const std::string& folder, int slot, const SResumeKey& key) {
    return folder + "resume_" + std::to_string(slot) + KeyTail(key);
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

SResumeRead LoadPlayerResume(ORX::IFileSystem& files, const std::string& folder, const SResumeOwner& owner,
                             const SResumeKey& key) {
    const std::string path = ResumeFilePath(folder, owner.id, key);
    SResumeRead read = LoadResumeFile(files, path);
    if (read.record) {
        if (read.record->playerId == owner.id && SameLevel(*read.record, key))
            return read;
        files.RemoveFile(path);
        return {};
    }
    if (!read.error.empty())
        return read;

    // Version 1: the owner's own slot first, then the slots a deletion may have moved them from.
    for (int i = -1; i < kResumeSlotCount; ++i) {
        const int slot = i < 0 ? owner.slot : i;
        if (slot < 0 || (i >= 0 && slot == owner.slot))
            continue;
        const std::string oldPath = SlotResumeFilePath(folder, slot, key);
        SResumeRead old;
        if (slot == owner.slot) {
            old = LoadResumeFile(files, oldPath); // damage in one's own slot is reported as ever
            if (!old.error.empty())
                return old;
        } else if (const std::optional<std::string> text = ReadAbsoluteFile(files, oldPath)) {
            old = ParseResumeRecord(*text); // another's damage stays for them to be told of
        }
        if (!old.record || old.record->playerId != 0 || old.record->player != owner.name)
            continue;
        if (!SameLevel(*old.record, key)) {
            files.RemoveFile(oldPath); // not the level its name says: nobody's
            continue;
        }
        old.record->playerId = owner.id;
        // Removed only once written anew, so a failed write leaves it for next time.
        if (SaveResumeFile(files, path, *old.record))
            files.RemoveFile(oldPath);
        return old;
    }
    return {};
}
