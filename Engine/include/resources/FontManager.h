#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace ORX {

class CResourcesManager;

struct SGlyph {
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    float left = 0, top = 0, right = 0, bottom = 0; // texture coordinates
    char16_t code = 0;
    int index = 0;
    float width = 0, height = 0; // pixels
};

struct SKerning {
    char16_t second = 0;
    int amount = 0;
};

// One bitmap font: glyphs sorted by code for binary search, kerning pairs by first code.
// The font manager keeps its fonts shared, so text widgets share them rather than copy them.
struct SFont : std::enable_shared_from_this<SFont> {
    std::vector<SGlyph> glyphs;
    int glyphCount = 0;
    std::map<char16_t, std::vector<SKerning>> kerning;
    float letterSpacing = 0.0f;
    float halfSize = 0.0f;
    int spaceAdvance = 8; // fonts without a space glyph still separate words
    float lineHeight = 0.0f;
    std::string texturePath;
};

// Every font of "xml/fonts.xml", parsed once at start-up and kept by name. A font whose
// description or texture cannot be read, and every font when the list itself cannot, is the
// built-in font (compiled into the engine), with a message naming the file and why.
class CFontManager {
public:
    void LoadFonts(CResourcesManager& resources, const std::string& path);
    // The name FirstFontName gives when no font of the list could be used.
    static constexpr const char* kBuiltinFontName = "builtin";
    // Positions, sizes, offsets, advances, kerning and the line height of a description are
    // kept within ±kMaxFontMetric pixels, so sums of them stay far from integer overflow and
    // their conversions to int are defined; a value beyond is reported and the limit used.
    static constexpr int kMaxFontMetric = 16384;

    // Parses one BMFont XML description; the texture path is stored with it. Messages name
    // source (the description's file), or the texture path when it is empty.
    static SFont ParseDescription(const pugi::xml_document& description, const std::string& texturePath,
                                  const std::string& source = {});

    // An unknown name gives an empty font (every character is skipped), or the built-in font
    // when the list could not be read.
    const SFont& GetFont(const std::string& name) const;
    // The name of the first font in the list file, for widgets that need some font.
    const std::string& FirstFontName() const { return m_firstName; }
    // Whether the name draws with the built-in font.
    bool IsBuiltin(const std::string& name) const { return m_builtin && &GetFont(name) == m_builtin.get(); }
    void SetFont(const std::string& name, SFont font) { m_fonts[name] = std::make_shared<SFont>(std::move(font)); }

    static const SGlyph* FindGlyph(const SFont& font, char16_t code);
    static int GetKerning(const SFont& font, char16_t first, char16_t second);

private:
    // Why the font of this entry cannot be used; empty when it can.
    static std::string Unusable(CResourcesManager& resources, const SFont& font, const std::string& descPath,
                                const std::string& descError);
    const std::shared_ptr<SFont>& Builtin(CResourcesManager& resources);

    std::map<std::string, std::shared_ptr<SFont>> m_fonts;
    std::string m_firstName;
    std::shared_ptr<SFont> m_builtin; // parsed when first needed
    bool m_listUnusable = false;
};

} // namespace ORX
