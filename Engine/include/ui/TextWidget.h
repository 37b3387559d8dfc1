#pragma once

#include "resources/FontManager.h"
#include "ui/BaseWidget.h"
#include "ui/TextLayout.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ORX::vesper::ui {

class CImageWidget;

// A line or block of text in a bitmap font: one pooled image per visible character inside a
// glyph container, placed by the text layout and aligned by the widget's hot spot.
class CTextWidget : public CBaseWidget {
public:
    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    void OnHotSpotChanged() override;

    void SetFontAndText(const SFont& font, const std::u16string& text);
    void SetFontAndText(const std::string& fontName, const std::u16string& text);
    void SetText(const std::u16string& text);
    const std::u16string& GetText() const { return m_text; }

    void SetMaxWidth(float width) {
        m_maxWidth = width;
        Relayout();
    }
    float GetMaxWidth() const { return m_maxWidth; }
    const STextMetrics& Metrics() const { return m_metrics; }
    int GlyphsInUse() const { return m_used; }
    int PoolSize() const { return int(m_pool.size()); }
    CBaseWidget* GlyphContainer() const { return m_container; }

private:
    void Relayout();
    CImageWidget* TakeGlyphImage();

    std::u16string m_text;
    std::u16string m_rawText;
    std::shared_ptr<const SFont> m_font = std::make_shared<SFont>();
    STextMetrics m_metrics;
    CBaseWidget* m_container = nullptr;
    std::vector<CImageWidget*> m_pool;
    int m_used = 0;
    float m_maxWidth = 0.0f;
    int m_laidOutHotSpot = -1;
    std::map<int, Color> m_colors;
};

} // namespace ORX::vesper::ui
