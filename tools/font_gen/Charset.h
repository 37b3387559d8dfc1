#pragma once
#include <set>
#include <string>

namespace fontgen {

// The characters every font carries: printable ASCII, Latin-1, the extra letters of French and
// German, Russian Cyrillic and the typographic punctuation the translations use.
std::set<char32_t> BaseCharset();
// Adds every character of the text (UTF-8) to `out`; characters above U+FFFF are dropped,
// the bitmap font format stores 16-bit codes. Returns false on malformed UTF-8.
bool AddUtf8(const std::string& text, std::set<char32_t>& out);
// Every character in the text nodes and attribute values of an XML file.
bool AddXmlText(const std::string& path, std::set<char32_t>& out);

} // namespace fontgen
