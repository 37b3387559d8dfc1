#include "shell/scenes/SceneSplash.h"

#include "ui/UiContext.h"
#include "ui/ScenesManager.h"
#include "resources/FileSystem.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ImageWidget.h"
#include "ui/VideoWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

#include <string>

using namespace ORX::vesper;

void CSceneSplash::Load() {
    SetSize(1366.0f, 768.0f); // the design area; the pictures are centred in it
    DestroyChildren();
    m_images.clear();
    PlaySplashes();
}

void CSceneSplash::PlaySplashes() {
    for (int n = 1; n <= 5; ++n) {
        for (const char* extension : {".jpg", ".png", ".jpeg"}) {
            const std::string name = "Branch/" + std::to_string(n) + extension;
            if (!ORX::vesper::ui::Ui() || !ORX::vesper::ui::Ui()->Files().HasFile(name))
                continue;
            auto* image = ui::CreateWidgetOf<ui::CImageWidget>();
            image->SetTexture(name);
            image->SetOpacity(0);
            m_images.push_back(image);
        }
    }
    for (ui::CImageWidget* image : m_images)
        AddChild(image);
    AddLogoClip();

    m_sequence = ShellUi::Sequence(this);
    for (ui::CImageWidget* image : m_images) {
        m_sequence->AddAction(new helpers::CShowAction(kFadeSeconds, image, 0, kFadeSeconds));
        m_sequence->AddAction(new helpers::CSleepAction(kHoldSeconds));
        m_sequence->AddAction(new helpers::CHideAction(kFadeSeconds, image, 0, kFadeSeconds));
    }
    ShellUi::AddCallback(m_sequence, [this] {
        m_sequence = nullptr;
        if (auto* scenes = managers::CScenesManager::Current())
            scenes->StartScene(ShellUi::ConfigString("after_splash_scene"));
    });
}

// The studio mark (Branch/1.jpg) carries the animated emblem: the logo clip, a shimmer crossing
// the same jade disc, laid exactly over the still one and fading with its picture.
void CSceneSplash::AddLogoClip() {
    constexpr const char* kClip = "video/logo_alpha.ogv";
    constexpr float kClipScale = 1.93f; // the clip's disc (radius 58) over the picture's (112)
    constexpr float kEmblemY = -84.0f;  // the emblem's centre, above the middle of the picture
    if (m_images.empty() || !ORX::vesper::ui::Ui() || !ORX::vesper::ui::Ui()->Files().HasFile(kClip) ||
        !ORX::vesper::ui::Ui()->Files().HasFile("Branch/1.jpg"))
        return;
    auto* clip = ui::CreateWidgetOf<ui::CVideoWidget>();
    clip->SetScaleOne(kClipScale); // before Init, which halves x for a clip with an alpha half
    clip->Init(kClip, true, true, false, false);
    clip->SetPositionF(0.0f, kEmblemY, 0.0f);
    m_images.front()->AddChild(clip);
}

ui::ReturnCodes CSceneSplash::MouseUp(const ORX::Vector& point, int button) {
    const ui::ReturnCodes code = CBaseWidget::MouseUp(point, button);
    if (code != ui::RC_PASS)
        return code;
    if (m_sequence)
        m_sequence = m_sequence->SkipAction();
    return ui::RC_PASS;
}
