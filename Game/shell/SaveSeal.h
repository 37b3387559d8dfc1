#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A checksum over a saved text, so that a change of any byte (one that keeps the length, too)
// tells damage from a file as it was written. FNV-1a: every single-byte change moves it.
std::uint32_t SaveChecksum(std::string_view text);
std::string ChecksumHex(std::uint32_t value);

// Saved XML ends in a comment holding the checksum of everything before it, so a sealed
// document still parses as it is and a file from before seals reads as unsealed.
std::string SealXmlText(std::string text);

enum SealState {
    SEAL_NONE, // written before seals: taken as it is
    SEAL_INTACT,
    SEAL_BROKEN, // the text is not what was written
};
SealState CheckXmlSeal(std::string_view text);
