#pragma once

#include <string>
#include <string_view>

namespace ORX {

// Texts come from files as UTF-8 and are shown as UTF-16; characters beyond U+FFFF become
// surrogate pairs. Malformed bytes turn into U+FFFD rather than being dropped silently.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

} // namespace ORX
