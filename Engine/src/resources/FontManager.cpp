#include "resources/FontManager.h"

#include "core/Console.h"
#include "core/XmlValues.h"
#include "resources/BuiltinFiles.h"
#include "resources/ResourcesManager.h"
#include "resources/TextureResource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ORX {
namespace {

int IntOf(pugi::xml_node node, const char* name) { return vesper::ui::AttrInt(node, name, 0); }

float FloatOf(pugi::xml_node node, const char* name) { return node.attribute(name).as_float(0.0f); }

// Reads one metric and keeps it within ±kMaxFontMetric, naming the file and the value when it
// does not fit. Non-numbers become 0.
class CMetricReader {
public:
    explicit CMetricReader(const std::string& source) : m_source(source) {}

    int Int(pugi::xml_node node, const char* name) const {
        const int value = IntOf(node, name);
        if (value >= -CFontManager::kMaxFontMetric && value <= CFontManager::kMaxFontMetric)
            return value;
        Report(name, node.attribute(name).as_string());
        return std::clamp(value, -CFontManager::kMaxFontMetric, CFontManager::kMaxFontMetric);
    }
    float Float(pugi::xml_node node, const char* name) const {
        const float value = FloatOf(node, name);
        const float limit = float(CFontManager::kMaxFontMetric);
        if (value >= -limit && value <= limit)
            return value;
        Report(name, node.attribute(name).as_string());
        return std::isnan(value) ? 0.0f : std::clamp(value, -limit, limit);
    }

private:
    void Report(const char* name, const char* text) const {
        if (m_reported++ < 3)
            ConsoleError("Font " + m_source + ": " + name + "=\"" + text + "\" is out of range (at most " +
                         std::to_string(CFontManager::kMaxFontMetric) + "); the limit is used.");
    }
    const std::string& m_source;
    mutable int m_reported = 0;
};

} // namespace

SFont CFontManager::ParseDescription(const pugi::xml_document& description, const std::string& texturePath,
                                     const std::string& source) {
    const CMetricReader metric(source.empty() ? texturePath : source);
    SFont font;
    font.texturePath = texturePath;
    pugi::xml_node root = description.document_element();
    // Found by name, so a description whose elements come in another order still loads.
    pugi::xml_node common = root.child("common");
    const float scaleW = std::max(FloatOf(common, "scaleW"), 1.0f);
    const float scaleH = std::max(FloatOf(common, "scaleH"), 1.0f);
    font.lineHeight = metric.Float(common, "lineHeight");
    font.letterSpacing = metric.Float(common, "letter_spacing");
    font.halfSize = metric.Float(root.child("info"), "size") * 0.5f;

    pugi::xml_node chars = root.child("chars");
    font.glyphs.reserve(std::size_t(std::clamp(IntOf(chars, "count"), 0, 65536)));
    for (pugi::xml_node c : chars.children("char")) {
        const int id = IntOf(c, "id");
        if (id < 0 || id > 0xFFFF)
            continue; // cannot be represented in a 16-bit code
        SGlyph glyph;
        const float x = metric.Float(c, "x"), y = metric.Float(c, "y");
        glyph.width = metric.Float(c, "width");
        glyph.height = metric.Float(c, "height");
        glyph.xOffset = metric.Int(c, "xoffset");
        glyph.yOffset = metric.Int(c, "yoffset");
        glyph.xAdvance = metric.Int(c, "xadvance");
        glyph.left = x / scaleW;
        glyph.top = y / scaleH;
        glyph.right = (x + glyph.width) / scaleW;
        glyph.bottom = (y + glyph.height) / scaleH;
        glyph.code = char16_t(id);
        if (id == 32)
            font.spaceAdvance = glyph.xAdvance;
        font.glyphs.push_back(glyph);
    }
    std::stable_sort(font.glyphs.begin(), font.glyphs.end(),
                     [](const SGlyph& a, const SGlyph& b) { return a.code < b.code; });
    for (std::size_t i = 0; i < font.glyphs.size(); ++i)
        font.glyphs[i].index = int(i);
    font.glyphCount = int(font.glyphs.size());

    for (pugi::xml_node k : root.child("kernings").children("kerning"))
        font.kerning[char16_t(IntOf(k, "first"))].push_back({char16_t(IntOf(k, "second")), metric.Int(k, "amount")});
    return font;
}

namespace {

// A description that is missing or did not parse gives a font without glyphs.
SFont Parse(const ResourceHandle<CXMLResource>& description, const std::string& texturePath,
            const std::string& source) {
    static const pugi::xml_document kEmpty;
    return CFontManager::ParseDescription(description ? description->Document() : kEmpty, texturePath, source);
}

} // namespace

void CFontManager::LoadFonts(CResourcesManager& resources, const std::string& path) {
    auto list = resources.GetXML(path);
    pugi::xml_node root = list ? list->Document().document_element() : pugi::xml_node();
    if (!root.child("font")) {
        const std::string why = !list                        ? "not an XML file"
                                : !list->LoadError().empty() ? list->LoadError()
                                : root                       ? "no <font> in it"
                                                             : "no such file";
        ConsoleError("The font list " + path + " cannot be read (" + why +
                     "); the built-in font stands in for every font.");
        m_listUnusable = true;
        Builtin(resources);
        if (m_firstName.empty())
            m_firstName = kBuiltinFontName;
        return;
    }
    for (pugi::xml_node entry : root.children("font")) {
        const std::string name = entry.attribute("name").as_string();
        const std::string descPath = entry.attribute("descPath").as_string();
        auto description = resources.GetXML(descPath);
        auto font = std::make_shared<SFont>(Parse(description, entry.attribute("texturePath").as_string(), descPath));
        const std::string why = Unusable(resources, *font, descPath, description ? description->LoadError() : "");
        if (!why.empty()) {
            ConsoleError("The font \"" + name + "\" cannot be used: " + why + "; the built-in font stands in.");
            font = Builtin(resources);
        }
        m_fonts[name] = std::move(font);
        if (m_firstName.empty())
            m_firstName = name;
    }
}

std::string CFontManager::Unusable(CResourcesManager& resources, const SFont& font, const std::string& descPath,
                                   const std::string& descError) {
    if (font.glyphCount == 0)
        return descPath + " " + (!descError.empty() ? "is " + descError : "is missing or holds no glyph");
    auto texture = resources.GetAs<CTextureResource>(font.texturePath);
    if (!texture || texture->IsPlaceholder())
        return "its texture " + font.texturePath + " is missing or not an image";
    return {};
}

const std::shared_ptr<SFont>& CFontManager::Builtin(CResourcesManager& resources) {
    if (!m_builtin) {
        m_builtin = std::make_shared<SFont>(
            Parse(resources.GetXML(kBuiltinFontDescription), kBuiltinFontTexture, kBuiltinFontDescription));
        m_fonts[kBuiltinFontName] = m_builtin;
    }
    return m_builtin;
}

const SFont& CFontManager::GetFont(const std::string& name) const {
    static const SFont kEmpty;
    auto found = m_fonts.find(name);
    if (found != m_fonts.end())
        return *found->second;
    return m_listUnusable && m_builtin ? *m_builtin : kEmpty;
}

const SGlyph* CFontManager::FindGlyph(const SFont& font, char16_t code) {
    auto it = std::lower_bound(font.glyphs.begin(), font.glyphs.end(), code,
                               [](const SGlyph& g, char16_t c) { return g.code < c; });
    return it != font.glyphs.end() && it->code == code ? &*it : nullptr;
}

int CFontManager::GetKerning(const SFont& font, char16_t first, char16_t second) {
    auto found = font.kerning.find(first);
    if (found == font.kerning.end())
        return 0;
    for (const SKerning& pair : found->second)
        if (pair.second == second)
            return pair.amount; // the first listed amount wins
    return 0;
}

} // namespace ORX
