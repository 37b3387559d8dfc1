#pragma once

#include "mahjong/LevelTester.h"
#include "mahjong/PathBuilder.h"
#include "ui/BaseWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Plays a level many times on a board of its own, never drawn (CLevelTester, the same code as
// the mahjong_tester tool). The runs go in slices of a few milliseconds per frame, so the
// window stays responsive; "Test complete" goes to the console at the end.
class CSceneMahjongLevelTester : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr double kSliceSeconds = 0.008;

    struct Request {
        int pack = -1;
        int level = -1;
        int runs = 0;
        bool noShuffle = false;
        bool relaxed = false;
        std::uint32_t seed = 0;
    };

    void OnCreate() override;
    ORX::vesper::ui::ReturnCodes Update(float seconds) override;
    double OwnNextFrameIn() const override { return m_running ? 0.0 : kNever; }

    // Loads the level (the editor's copy first) and starts the runs; `done` gets every result.
    void RunTests(const Request& request, std::function<void(const std::vector<CTestRunResult>&)> done);
    void Cancel();

    bool IsRunning() const { return m_running; }
    int RunsDone() const { return int(m_results.size()); }
    int RunsWanted() const { return m_request.runs; }
    int ShuffleNeed() const { return m_shuffleNeed; }

private:
    CPathBuilder m_builder;
    std::unique_ptr<CLevelTester> m_tester;
    std::unique_ptr<CSeededRandom> m_random;
    Request m_request;
    std::vector<CTestRunResult> m_results;
    std::function<void(const std::vector<CTestRunResult>&)> m_done;
    int m_shuffleNeed = 0;
    bool m_running = false;
};
