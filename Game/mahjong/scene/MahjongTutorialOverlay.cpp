#include "mahjong/scene/MahjongTutorialOverlay.h"

#include "mahjong/scene/SceneMahjongParts.h"
#include "mahjong/scene/TilesAnimator.h"
#include "ui/TextWidget.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/AlphaActions.h"

using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using namespace MahjongScreen;

void CMahjongTutorialOverlay::Attach(CBaseWidget* screen, CBaseWidget* host) {
    m_host = host;
    m_overlay = screen->GetChildByTag(TAG_TUTORIAL, true);
    m_text = m_overlay ? m_overlay->GetChildByTagAs<CTextWidget>(TAG_TEXT) : nullptr;
    m_darkenPointer = screen->GetChildByTag(TAG_POINTER_DARKEN, true);
    m_shufflePointer = screen->GetChildByTag(TAG_POINTER_SHUFFLE, true);
    m_darkenButton = screen->GetChildByTag(TAG_DARKEN, true);
    m_shuffleButton = screen->GetChildByTag(TAG_SHUFFLE, true);
    // The shown text follows the device: a pad's buttons after a pad, the mouse's after the mouse.
    OnInputDeviceChange(m_alive, [this] { ShowText(); });
}

void CMahjongTutorialOverlay::PointAtButtons() {
    PointAt(m_darkenPointer, m_darkenButton);
    PointAt(m_shufflePointer, m_shuffleButton);
}

void CMahjongTutorialOverlay::PointAt(CBaseWidget* pointer, CBaseWidget* button) {
    constexpr float kOverlap = 8.0f; // the arrow's tip reaches a little into the panel
    CBaseWidget* panel = button ? button->GetParent() : nullptr;
    if (!pointer || !panel)
        return;
    const float scale = panel->GetScale().x;
    const ORX::Vector at = panel->GetPosition();
    pointer->SetPositionF(at.x - panel->GetSize().x * scale / 2.0f - kOverlap, at.y + button->GetPosition().y * scale,
                          0.0f);
}

void CMahjongTutorialOverlay::ShowText() {
    if (m_text && !m_textKey.empty())
        m_text->SetText(WidgetDeviceText(m_textKey));
}

void CMahjongTutorialOverlay::Fade(CBaseWidget* widget, bool in) {
    if (!widget)
        return;
    if (in) {
        widget->SetOpacity(0.0f);
        widget->SetVisible(true);
        RunActions(m_host, {new CShowAction(0.35f, widget)});
    } else if (widget->IsVisible()) {
        RunActions(m_host, {new CHideAction(0.35f, widget)}, [widget] { widget->SetVisible(false); });
    }
}

bool CMahjongTutorialOverlay::Show(bool levelOver, bool darkenBlocked) {
    if (!m_rules.IsActive())
        return darkenBlocked;
    const bool overlay = m_rules.IsOverlayShown() && !levelOver;
    if (overlay != m_overlayShown) {
        m_overlayShown = overlay;
        Fade(m_overlay, overlay);
    }
    m_textKey = m_rules.TextKey();
    ShowText();
    if (m_darkenPointer && m_darkenPointer->IsVisible() != m_rules.IsDarkenPointerShown())
        Fade(m_darkenPointer, m_rules.IsDarkenPointerShown());
    if (m_shufflePointer && m_shufflePointer->IsVisible() != m_rules.IsShufflePointerShown())
        Fade(m_shufflePointer, m_rules.IsShufflePointerShown());
    if (m_darkenButton)
        m_darkenButton->SetDisabled(!m_rules.IsDarkenButtonEnabled());
    if (m_rules.WantsUndarkened())
        darkenBlocked = false;
    if (m_rules.WantsNormalRule()) {
        m_rules.ClearNormalRule();
        darkenBlocked = true;
    }
    return darkenBlocked;
}

void CMahjongTutorialOverlay::ShowTip(const char* key) {
    if (m_rules.IsActive() || !m_overlay)
        return;
    m_textKey = key;
    ShowText();
    m_tipPairsLeft = 3;
    Fade(m_overlay, true);
}

void CMahjongTutorialOverlay::OnTipPairTaken(bool markPair) {
    if (m_tipPairsLeft <= 0)
        return;
    m_tipPairsLeft = markPair ? 0 : m_tipPairsLeft - 1;
    if (m_tipPairsLeft == 0)
        Fade(m_overlay, false);
}
