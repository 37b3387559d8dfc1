#include "shell/SaveSeal.h"

#include <cstdio>

namespace {

constexpr std::string_view kSealStart = "<!-- check ";
constexpr std::string_view kSealEnd = " -->\n";
constexpr std::size_t kHexDigits = 8;

} // namespace

std::uint32_t SaveChecksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= std::uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string ChecksumHex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", value);
    return buffer;
}

std::string SealXmlText(std::string text) {
    const std::string check = ChecksumHex(SaveChecksum(text));
    text += kSealStart;
    text += check;
    text += kSealEnd;
    return text;
}

SealState CheckXmlSeal(std::string_view text) {
    const std::size_t at = text.rfind(kSealStart);
    if (at == std::string_view::npos)
        return SEAL_NONE;
    // Anything but the exact closing form after the marker is a changed seal.
    const std::string_view rest = text.substr(at + kSealStart.size());
    if (rest.size() != kHexDigits + kSealEnd.size() || rest.substr(kHexDigits) != kSealEnd)
        return SEAL_BROKEN;
    return rest.substr(0, kHexDigits) == ChecksumHex(SaveChecksum(text.substr(0, at))) ? SEAL_INTACT : SEAL_BROKEN;
}
