#pragma once

#include "ui/BaseWidget.h"

#include <functional>
#include <vector>

namespace ORX::vesper::ui {
class CSliderWidget;
class CTextWidget;
} // namespace ORX::vesper::ui

// The progress bar while the sound list loads and every persistent shell window is built,
// then the hand-over (pause, curtain, pause) to the configured `after_preloader_scene`.
//
// The steps run on the UI thread between frames, timed by the wall clock with the pauses a
// loading thread would take, so slow frames do not stretch them: building a window loads
// layouts and textures, and the graphics context and the widget tree belong to the UI thread.
class CScenePreloader : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr float kFirstPause = 0.5f;
    static constexpr float kStepPause = 0.033f;

    void Load();
    ORX::vesper::ui::ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool) const override { return false; }
    // Loading steps and the bar run on the clock.
    double OwnNextFrameIn() const override { return 0.0; }

    float GetShownProgress() const { return m_shown; }
    float GetLoadingProgress() const { return m_loading; }

private:
    struct Step {
        float progress; // published before the step runs; negative keeps the last value
        std::function<void()> work;
    };
    void RunDueSteps(float seconds);
    double ClockSeconds(float frameSeconds);
    void StartHandOver();

    ORX::vesper::ui::CSliderWidget* m_bar = nullptr;
    ORX::vesper::ui::CTextWidget* m_percent = nullptr;
    float m_shown = 0.0f;
    float m_loading = 0.0f;
    std::vector<Step> m_steps;
    std::size_t m_nextStep = 0;
    double m_dueAt = -1.0;    // clock time the next step is due; negative before the first update
    double m_gameClock = 0.0; // stands in for the clock without an application (tests)
    int m_shownPercent = -1;
};
