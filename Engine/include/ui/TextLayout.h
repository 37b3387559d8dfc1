#pragma once

#include "core/Types.h"
#include "resources/FontManager.h"

#include <map>
#include <string>
#include <vector>

namespace ORX::vesper::ui {

// Layout codes beside glyph indices.
constexpr int kCodeSpace = 10000001;
constexpr int kCodeNewline = 10000002;
constexpr int kCodeHidden = 10000003;
constexpr int kCodeNoGlyph = -1;

// Text with its colour markup taken out: "<color:AARRGGBB>...</color>" colours the characters
// between the tags. Markup does not nest.
struct SMarkedText {
    std::u16string text;
    std::map<int, Color> colors; // character index → colour
};
SMarkedText StripColorMarkup(const std::u16string& text);

struct STextMetrics {
    float letterSpacing = 0.0f;
    float halfSize = 10.0f;
    int spaceAdvance = 8;
    int lineHeight = 22;
};

struct SPlacedGlyph {
    const SGlyph* glyph = nullptr;
    int characterIndex = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// Where everything goes; computed without any widget so it can be tested on its own.
struct STextLayoutResult {
    std::vector<int> codes;
    std::vector<SPlacedGlyph> glyphs;
    int lineCount = 0;
    float width = 0.0f; // the widest line, whole units
    float height = 0.0f;
    bool placed = true; // false for the custom hot spot: glyphs keep their old places
    // How the glyph container sits in the text widget.
    bool containerAnchored = false; // true: anchor = hot spot, position as given below
    Vector containerPosition;
};

// Lays out text for a font: classification, wrapping at maxWidth (0: only newlines break;
// CJK breaks anywhere), alignment by the hot spot's column and row, kerning.
STextLayoutResult LayOutText(const SFont& font, const std::u16string& text, const STextMetrics& metrics, float maxWidth,
                             int hotSpot, bool cjk);

} // namespace ORX::vesper::ui
