#include "shell/ProfileNameFold.h"

#include "core/Utf.h"

#include <cstdint>

namespace {

// Decodes one UTF-8 sequence at text[i]; on a malformed sequence returns the byte itself
// (marked invalid) and advances one byte.
char32_t DecodeOne(std::string_view text, std::size_t& i, bool& valid) {
    const auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
    const std::uint8_t lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    valid = length > 0 && i + std::size_t(length) <= text.size();
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int k = 1; valid && k < length; ++k) {
        if ((byte(i + std::size_t(k)) & 0xC0) != 0x80)
            valid = false;
        else
            code = (code << 6) | (byte(i + std::size_t(k)) & 0x3F);
    }
    if (!valid) {
        ++i;
        return lead;
    }
    i += std::size_t(length);
    return code;
}

// In blocks where upper and lower case alternate, the upper one sits on the even (or odd) code.
bool InPairBlock(char32_t c, char32_t first, char32_t last, bool upperEven) {
    return c >= first && c <= last && ((c % 2 == 0) == upperEven);
}

char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    if (c < 0x80)
        return c;
    // Latin-1: À..Þ except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // Latin Extended-A.
    if (c == 0x130) // capital I with dot
        return U'i';
    if (c == 0x178) // Ÿ
        return 0xFF;
    if (InPairBlock(c, 0x100, 0x137, true) || InPairBlock(c, 0x139, 0x148, false) ||
        InPairBlock(c, 0x14A, 0x177, true) || InPairBlock(c, 0x179, 0x17E, false))
        return c + 1;
    if (c == 0x17F) // long s
        return U's';
    // Greek.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2) // final sigma folds with sigma
        return 0x3C3;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    // Cyrillic: Ѐ..Џ, А..Я, then the alternating blocks.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (InPairBlock(c, 0x460, 0x481, true) || InPairBlock(c, 0x48A, 0x4BF, true) ||
        InPairBlock(c, 0x4C1, 0x4CE, false) || InPairBlock(c, 0x4D0, 0x52F, true))
        return c + 1;
    if (c == 0x4C0)
        return 0x4CF;
    return c;
}

} // namespace

std::string FoldNameCase(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        bool valid = true;
        const char32_t code = DecodeOne(utf8, i, valid);
        if (!valid) {
            folded += char(code);
            continue;
        }
        const char32_t lower = ToLower(code);
        if (lower == 0xDF || lower == 0x1E9E) // ß and capital ẞ compare as "ss"
            folded += "ss";
        else
            ORX::AppendUtf8(folded, lower);
    }
    return folded;
}
