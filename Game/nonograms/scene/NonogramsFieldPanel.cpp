#include "nonograms/scene/NonogramsFieldPanel.h"

#include "core/Utf.h"
#include "nonograms/NonogramColorVision.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "nonograms/NonogramPlay.h"
#include "nonograms/scene/NonogramSymbols.h"
#include "nonograms/scene/NonogramsFieldQueue.h"
#include "ui/ButtonWidget.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ScaleActions.h"

#include <algorithm>
#include <string>

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;

namespace {

constexpr const char* kHeartFull = "images/ui/heart_full.png";
constexpr const char* kHeartEmpty = "images/ui/heart_empty.png";
constexpr Color kLostHeartTint = 0xFFFF0000u;
constexpr Color kUntinted = 0xFFFFFFFFu;

} // namespace

void CNonogramsFieldPanel::Bind(CBaseWidget* screen, const SNonogramLevel& level, int globalLevel, int startLives,
                                bool symbols, SActions actions) {
    m_actions = std::move(actions);
    if (!screen)
        return;
    BindTexts(screen, level, globalLevel);
    BindPalette(screen, level, symbols);
    BindHearts(screen, startLives);
    m_hintButton = screen->GetChildByTag(TAG_HINT_BUTTON, true);
    m_hintFrame = screen->GetChildByTag(TAG_HINT_FRAME, true);
    m_hintMeter = dynamic_cast<CImageWidget*>(screen->GetChildByTag(TAG_HINT_METER, true));
    if (auto* hint = dynamic_cast<CButtonWidget*>(m_hintButton))
        hint->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK && m_actions.useHint)
                m_actions.useHint();
        });
}

void CNonogramsFieldPanel::BindTexts(CBaseWidget* screen, const SNonogramLevel& level, int globalLevel) {
    if (auto* name = dynamic_cast<CTextWidget*>(screen->GetChildByTag(TAG_LEVEL_NAME, true)))
        name->SetText(level.title.empty() ? WidgetLocalizedText(NonogramLevelNameKey({level.pack, level.level}))
                                          : Utf8ToUtf16(level.title));
    if (auto* number = dynamic_cast<CTextWidget*>(screen->GetChildByTag(TAG_LEVEL_NUMBER, true))) {
        std::u16string text = number->GetText();
        const std::u16string pack = Utf8ToUtf16(std::to_string(level.pack));
        // An imported level counts within "My levels" only.
        const std::u16string global = Utf8ToUtf16(std::to_string(level.title.empty() ? globalLevel : level.level));
        if (auto at = text.find(u"%s"); at != std::u16string::npos)
            text.replace(at, 2, pack);
        if (auto at = text.find(u"%v"); at != std::u16string::npos)
            text.replace(at, 2, global);
        number->SetText(text);
    }
    // Long texts (some languages, some titles) shrink to the panel's width.
    for (int tag : {TAG_LEVEL_NAME, TAG_LEVEL_NUMBER, TAG_TOOLS_TEXT})
        if (CBaseWidget* text = screen->GetChildByTag(tag, true)) {
            const float room = text->GetParent() ? text->GetParent()->GetSize().x - 60.0f : 206.0f;
            const float width = text->GetSize().x;
            text->SetScaleOne(width > room && width > 0.0f ? room / width : 1.0f);
        }
}

void CNonogramsFieldPanel::BindPalette(CBaseWidget* screen, const SNonogramLevel& level, bool symbols) {
    // One button per palette entry, tinted with it, in rows that push the rest of the panel down.
    const SNonogramPaletteLayout palette = LayOutNonogramPalette(int(level.palette.size()));
    m_colorButtons.clear();
    for (int i = 0; i < kNonogramMaxColors; ++i) {
        CBaseWidget* button = screen->GetChildByTag(TAG_FIRST_COLOR + i, true);
        if (!button)
            continue;
        m_colorButtons.push_back(button);
        if (i >= int(palette.slots.size())) {
            button->SetVisible(false);
            button->SetCatchTouch(false);
            continue;
        }
        if (i == 0 && !m_paletteOriginKnown) {
            m_paletteOrigin = button->GetPosition();
            m_paletteOriginKnown = true;
        }
        const SNonogramPaletteLayout::SSlot& slot = palette.slots[std::size_t(i)];
        button->SetPositionF(m_paletteOrigin.x + slot.x, m_paletteOrigin.y + slot.y, m_paletteOrigin.z);
        button->SetVisible(true);
        const Color color = level.ColorOf(level.palette[std::size_t(i)]);
        button->SetCascadeColorChange(true);
        button->SetColor(color);
        button->SetCatchTouch(true);
        if (symbols && button->GetParent()) {
            // A sibling above the button, so the button's tint does not reach it.
            auto* symbol = CreateWidgetOf<CImageWidget>();
            symbol->SetTexture(NonogramSymbolTexture(i));
            symbol->SetName("palette_symbol_" + std::to_string(i + 1));
            symbol->SetAnchor(button->GetAnchor());
            symbol->SetPosition(button->GetPosition());
            symbol->SetScaleOne(0.8f);
            symbol->SetLayer(button->GetLayer() + 1);
            button->GetParent()->AddChild(symbol);
        }
        button->SetEventHandler([this, i](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
            if (type != ET_MOUSE_UP)
                return RC_PASS;
            if (m_actions.selectColour)
                m_actions.selectColour(i);
            return RC_HANDLED;
        });
    }
    m_selection = screen->GetChildByTag(TAG_SELECTION, true);
    for (int tag : {TAG_TOOLS_TEXT, TAG_HINT_DIVIDER, TAG_HINT_LABEL, TAG_HINT_FRAME, TAG_HINT_BUTTON})
        if (CBaseWidget* below = screen->GetChildByTag(tag, true)) {
            const float y = m_belowPalette.emplace(below, below->GetPosition().y).first->second;
            below->SetPositionY(y + palette.extraHeight);
        }
}

void CNonogramsFieldPanel::BindHearts(CBaseWidget* screen, int startLives) {
    m_hearts.clear();
    for (int i = 0; i < kHearts; ++i)
        if (auto* heart = dynamic_cast<CImageWidget*>(screen->GetChildByTag(TAG_FIRST_HEART + i, true)))
            m_hearts.push_back(heart);
    if (m_hearts.size() <= 1)
        return;
    // The hearts of this level's lives, centred where the whole row was.
    const float first = m_hearts.front()->GetPosition().x;
    const float step = (m_hearts.back()->GetPosition().x - first) / float(m_hearts.size() - 1);
    const int shown = std::clamp(startLives, 1, int(m_hearts.size()));
    const float centre = first + step * float(m_hearts.size() - 1) * 0.5f;
    for (int i = 0; i < int(m_hearts.size()); ++i)
        m_hearts[std::size_t(i)]->SetPositionX(centre + step * (float(i) - float(shown - 1) * 0.5f));
}

CBaseWidget* CNonogramsFieldPanel::ColorButton(int index) const {
    return index >= 0 && index < int(m_colorButtons.size()) ? m_colorButtons[std::size_t(index)] : nullptr;
}

std::optional<Vector> CNonogramsFieldPanel::HintButtonCentre() const {
    if (!m_hintButton)
        return std::nullopt;
    const Matrix3 world = m_hintButton->GetWorldMatrix();
    const Vector size = m_hintButton->GetSize();
    Vector centre;
    world.Apply(size.x * 0.5f, size.y * 0.5f, centre.x, centre.y);
    return centre;
}

void CNonogramsFieldPanel::ShowSelection(int selected, bool animate) {
    for (int i = 0; i < int(m_colorButtons.size()); ++i) {
        CBaseWidget* button = m_colorButtons[std::size_t(i)];
        const float scale = i == selected ? 1.15f : 0.9f;
        if (animate) {
            CActionQueue* queue = NewFieldQueue(m_owner);
            queue->AddAction(new CScaleToAction(0.2f, button, scale, scale, 1.0f, EASING_SINE_OUT));
        } else {
            button->SetScaleOne(scale);
        }
    }
    if (!m_selection || selected >= int(m_colorButtons.size()))
        return;
    const Vector target = m_colorButtons[std::size_t(selected)]->GetPosition();
    if (animate) {
        CActionQueue* queue = NewFieldQueue(m_owner);
        queue->AddAction(new CMoveToAction(0.25f, m_selection, target, EASING_SINE_OUT));
    } else {
        m_selection->SetPosition(target);
    }
}

void CNonogramsFieldPanel::ShowLives(int startLives, int mistakes, bool pulseLast) {
    const int lives = std::min(startLives, int(m_hearts.size()));
    for (int i = 0; i < int(m_hearts.size()); ++i) {
        CImageWidget* heart = m_hearts[std::size_t(i)];
        heart->SetVisible(i < lives);
        const bool broken = i < mistakes;
        heart->SetTexture(broken ? kHeartEmpty : kHeartFull);
        // The broken heart's grey turns a dark red, still apart from the bright full hearts.
        heart->SetColor(broken ? kLostHeartTint : kUntinted);
        if (pulseLast && i == mistakes - 1) {
            CActionQueue* queue = NewFieldQueue(m_owner);
            queue->AddAction(new CScaleByAction(0.25f, heart, 0.3f, 0.3f, 0.0f));
            queue->AddAction(new CScaleByAction(0.25f, heart, -0.3f, -0.3f, 0.0f));
        }
    }
}

void CNonogramsFieldPanel::ShowHint(bool ready, bool finished, int charge) {
    if (m_hintButton) {
        m_hintButton->SetVisible(ready);
        m_hintButton->SetCatchTouch(ready);
    }
    if (m_hintFrame)
        m_hintFrame->SetVisible(!ready && !finished);
    if (m_hintMeter) {
        m_hintMeter->SetVisible(!ready && !finished && charge > 0);
        m_hintMeter->Crop(float(charge) / float(CNonogramPlay::kHintChargeNeeded), 1.0f, false);
    }
}
