#pragma once
#include <set>
#include <string>
#include <vector>

namespace fontgen {

enum class Effect { kNone, kShadow, kOutline };

struct FontStyle {
    std::string name;
    std::vector<std::string> faces; // font files in fallback order
    int pixelSize;
    Effect effect;
};

// Renders one font into fonts/<name>.png and fonts/<name>.xml under root.
bool BuildFont(const std::string& root, const FontStyle& style, const std::set<char32_t>& chars);

// Renders each font into fonts/<name>.png and fonts/<name>.xml under root and writes
// xml/fonts.xml naming them all.
bool WriteFonts(const std::string& root, const std::vector<FontStyle>& fonts, const std::set<char32_t>& chars);

} // namespace fontgen
