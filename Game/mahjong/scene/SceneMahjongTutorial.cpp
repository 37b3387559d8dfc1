// CSceneMahjong: showing the tutorial of the first level.
#include "mahjong/scene/SceneMahjong.h"

#include "mahjong/scene/SceneMahjongParts.h"
#include "mahjong/scene/TilesAnimator.h"
#include "ui/TextWidget.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/AlphaActions.h"

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using namespace MahjongScreen;

void CSceneMahjong::FadeWidget(CBaseWidget* widget, bool in) {
    if (!widget)
        return;
    if (in) {
        widget->SetOpacity(0.0f);
        widget->SetVisible(true);
        RunActions(m_queueHost, {new CShowAction(0.35f, widget)});
    } else if (widget->IsVisible()) {
        RunActions(m_queueHost, {new CHideAction(0.35f, widget)}, [widget] { widget->SetVisible(false); });
    }
}

void CSceneMahjong::StartTutorial() {
    m_tutorial.Start(m_relaxed, m_play.Board());
    ApplyTutorial();
}

void CSceneMahjong::ApplyTutorial() {
    if (!m_tutorial.IsActive())
        return;
    const bool overlay = m_tutorial.IsOverlayShown() && !m_play.IsOver();
    if (overlay != m_tutorialOverlayShown) {
        m_tutorialOverlayShown = overlay;
        FadeWidget(m_tutorialOverlay, overlay);
    }
    if (m_tutorialText)
        m_tutorialText->SetText(WidgetLocalizedText(m_tutorial.TextKey()));
    if (m_darkenPointer && m_darkenPointer->IsVisible() != m_tutorial.IsDarkenPointerShown())
        FadeWidget(m_darkenPointer, m_tutorial.IsDarkenPointerShown());
    if (m_shufflePointer && m_shufflePointer->IsVisible() != m_tutorial.IsShufflePointerShown())
        FadeWidget(m_shufflePointer, m_tutorial.IsShufflePointerShown());
    if (m_darkButton)
        m_darkButton->SetDisabled(!m_tutorial.IsDarkenButtonEnabled());
    if (m_tutorial.WantsUndarkened())
        m_darkenBlocked = false;
    if (m_tutorial.WantsNormalRule()) {
        m_tutorial.ClearNormalRule();
        m_darkenBlocked = true;
    }
    RefreshCounters();
    RefreshTiles(true);
}
