#include "ui/TextWidget.h"

#include "ui/UiContext.h"
#include "core/Utf.h"
#include "ui/ImageWidget.h"
#include "ui/LayoutLoader.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"

#include "core/Console.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace ORX::vesper::ui {
namespace {

// Tags of glyph images carry the character code plus this, so a reused image that already
// shows the same character of the same font is left alone; a font change clears the tags.
constexpr int kGlyphTagBase = 10000;

// space_size and line_height are whole pixels; beyond ±kMaxTextMetric the conversion to int
// would be undefined, so the value is reported and the limit used.
constexpr float kMaxTextMetric = 16384.0f;

int ReadPixels(const pugi::xml_node& element, const char* name) {
    const float value = AttrFloat(element, name);
    if (value >= -kMaxTextMetric && value <= kMaxTextMetric)
        return int(value);
    ConsoleError(LayoutBeingRead() + ", text \"" + element.attribute("name").as_string() + "\": " + name + "=\"" +
                 element.attribute(name).as_string() + "\" is out of range; " +
                 std::to_string(int(kMaxTextMetric)) + " at most is used.");
    return std::isnan(value) ? 0 : int(std::clamp(value, -kMaxTextMetric, kMaxTextMetric));
}

} // namespace

void CTextWidget::OnCreate() {
    // The text colour reaches unmarked glyphs through the container.
    SetCascadeColorChange(true);
    m_container = CreateWidgetOf<CBaseWidget>();
    m_container->SetCascadeColorChange(true);
    AddChild(m_container);
}

void CTextWidget::SetFontAndText(const SFont& font, const std::u16string& text) {
    // A font the font manager keeps is shared; any other (a test's, a temporary) is copied.
    std::shared_ptr<const SFont> shared = font.weak_from_this().lock();
    if (!shared)
        shared = std::make_shared<SFont>(font);
    if (shared != m_font)
        for (CImageWidget* image : m_pool)
            image->SetTag(0); // the old font's texture, coordinates and size must not be kept
    m_font = std::move(shared);
    m_metrics.letterSpacing = font.letterSpacing;
    m_metrics.halfSize = font.halfSize;
    m_metrics.spaceAdvance = font.spaceAdvance;
    m_metrics.lineHeight = int(font.lineHeight);
    if (m_container && m_container->GetParent() != this)
        AddChild(m_container);
    SetText(text);
}

void CTextWidget::SetFontAndText(const std::string& fontName, const std::u16string& text) {
    SetFontAndText(WidgetFont(fontName), text);
}

void CTextWidget::SetText(const std::u16string& text) {
    m_rawText = text;
    SMarkedText marked = StripColorMarkup(text);
    m_text = std::move(marked.text);
    m_colors = std::move(marked.colors);
    Relayout();
}

void CTextWidget::ParseAttributes(const pugi::xml_node& element) {
    std::u16string text;
    const std::string source = element.attribute("text").as_string();
    if (!source.empty() && source[0] == '#' && Ui())
        text = Ui()->Localization().GetText(source.substr(1));
    else
        text = Utf8ToUtf16(source);
    SetFontAndText(std::string(element.attribute("font").as_string()), text);

    bool overridden = false;
    if (HasAttr(element, "letter_spacing")) {
        m_metrics.letterSpacing = AttrFloat(element, "letter_spacing");
        overridden = true;
    }
    if (HasAttr(element, "space_size")) {
        m_metrics.spaceAdvance = ReadPixels(element, "space_size");
        overridden = true;
    }
    if (HasAttr(element, "line_height")) {
        m_metrics.lineHeight = ReadPixels(element, "line_height");
        overridden = true;
    }
    if (HasAttr(element, "max_width")) {
        m_maxWidth = AttrFloat(element, "max_width");
        overridden = true;
    }
    if (overridden)
        Relayout();
}

void CTextWidget::OnHotSpotChanged() {
    if (m_container && GetHotSpot() != m_laidOutHotSpot)
        Relayout();
}

CImageWidget* CTextWidget::TakeGlyphImage() {
    if (m_used < int(m_pool.size())) {
        CImageWidget* image = m_pool[m_used++];
        image->SetVisible(true);
        return image;
    }
    auto* image = CreateWidgetOf<CImageWidget>();
    // Glyph positions are offsets from the container's origin, whatever its size.
    image->SetAnchor(HS_UL);
    m_container->AddChild(image);
    m_pool.push_back(image);
    ++m_used;
    return image;
}

void CTextWidget::Relayout() {
    if (!m_container)
        return;
    const bool cjk = Ui() && Ui()->Localization().IsCJK();
    const int hotSpot = GetHotSpot();
    m_laidOutHotSpot = hotSpot;
    const STextLayoutResult layout = LayOutText(*m_font, m_text, m_metrics, m_maxWidth, hotSpot, cjk);

    m_used = 0;
    if (layout.placed) {
        for (const SPlacedGlyph& placed : layout.glyphs) {
            CImageWidget* image = TakeGlyphImage();
            auto marked = m_colors.find(placed.characterIndex);
            image->SetIgnoreParentColor(marked != m_colors.end());
            image->SetColor(marked != m_colors.end() ? marked->second : 0xFFFFFFFF);
            const SGlyph& g = *placed.glyph;
            if (image->GetTag() != g.code + kGlyphTagBase) {
                image->SetTexture(m_font->texturePath);
                image->SetUV(g.left, g.top, g.right, g.bottom);
                image->SetSize(g.width, g.height);
                image->SetHotSpot(HS_UL);
                image->SetTag(g.code + kGlyphTagBase);
            }
            image->SetPosition(Vector(placed.x, placed.y));
        }
    } else {
        m_used = int(m_pool.size()); // the custom hot spot leaves every glyph where it was
    }

    if (layout.containerAnchored)
        m_container->SetAnchor(hotSpot);
    m_container->SetPosition(layout.containerPosition);
    SetSize(layout.width, layout.height, 0.0f);
    for (std::size_t i = std::size_t(m_used); i < m_pool.size(); ++i)
        m_pool[i]->SetVisible(false);
}

} // namespace ORX::vesper::ui
