#pragma once

#include "ui/BaseWidget.h"

#include <vector>

namespace ORX::vesper::ui {
class CImageWidget;
}
namespace ORX::vesper::helpers {
class CActionQueue;
}

// The studio's logo cards from "Branch/", one after the other (fade in, hold, fade out); each
// mouse release ends the current step. Then the configured `after_splash_scene`.
class CSceneSplash : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr float kHoldSeconds = 2.3f;
    static constexpr float kFadeSeconds = 1.0f;

    void Load();
    virtual void PlaySplashes();
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;

private:
    void AddLogoClip();

    std::vector<ORX::vesper::ui::CImageWidget*> m_images;
    ORX::vesper::helpers::CActionQueue* m_sequence = nullptr;
};
