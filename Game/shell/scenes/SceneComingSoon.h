#pragma once

#include "ui/BaseWidget.h"

// Stands in for a game scene this build does not have yet: a short note, then back to the
// title with the level selection open again.
class CSceneComingSoon : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr float kSeconds = 3.0f;
    void Load();

private:
    void Leave();
    bool m_left = false;
};
