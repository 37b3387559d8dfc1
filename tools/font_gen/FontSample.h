#pragma once
#include <string>

namespace fontgen {

// Lays out one line of UTF-8 text with a generated font the way the game's text layout does
// (pen advances by x offset + x advance + kerning) and writes it as a PNG, for review.
bool WriteSample(const std::string& root, const std::string& fontName, const std::string& text,
                 const std::string& outPng);

} // namespace fontgen
