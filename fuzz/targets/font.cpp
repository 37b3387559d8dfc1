// A bitmap font description, then a wrapping layout with every kind of text code in it.
#include "FuzzTarget.h"
#include "FuzzFolder.h"

#include "resources/FontManager.h"
#include "ui/BaseWidget.h"
#include "ui/TextLayout.h"

#include <pugixml.hpp>

ORX_FUZZ_TARGET(font) {
    ORX::fuzz::SilenceLog();
    pugi::xml_document description;
    description.load_buffer(data, size);
    const ORX::SFont font = ORX::CFontManager::ParseDescription(description, "fonts/fuzz.png", "fonts/fuzz.xml");
    ORX::vesper::ui::STextMetrics metrics;
    metrics.letterSpacing = font.letterSpacing;
    metrics.halfSize = font.halfSize;
    metrics.spaceAdvance = font.spaceAdvance;
    metrics.lineHeight = int(font.lineHeight);
    const std::u16string text = u"Aa Bb ^hidden^ Ññ 123\nWWW wrap—ЖЯ 漢字 ";
    for (float width : {0.0f, 40.0f, 400.0f})
        for (int hotSpot : {ORX::vesper::ui::HS_UL, ORX::vesper::ui::HS_MID, ORX::vesper::ui::HS_DR})
            ORX::vesper::ui::LayOutText(font, text, metrics, width, hotSpot, width == 40.0f);
    return 0;
}
