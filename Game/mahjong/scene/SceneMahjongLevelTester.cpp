#include "mahjong/scene/SceneMahjongLevelTester.h"

#include "resources/Config.h"
#include "shell/scenes/GameContext.h"
#include "ui/UiContext.h"
#include "core/Console.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "resources/ResourcesManager.h"

#include <chrono>

using namespace ORX;
using namespace ORX::vesper::ui;

void CSceneMahjongLevelTester::OnCreate() {
    CBaseWidget::OnCreate();
    SetName("mahjong_level_tester");
    SetVisible(false);
    m_builder.SetQuiet(true);
    float growth = 10.0f;
    if (RunningGame() && RunningGame()->config)
        RunningGame()->config->GetFloat("mahjong_shuffle_btn_grow_per_step", growth);
    m_shuffleNeed = CLevelTester::ShuffleNeedFromGrowth(growth);
}

void CSceneMahjongLevelTester::RunTests(const Request& request,
                                        std::function<void(const std::vector<CTestRunResult>&)> done) {
    m_request = request;
    m_done = std::move(done);
    m_results.clear();
    CLevelData level;
    CBoardGeometry geometry;
    if (Ui()) {
        Ui()->Resources().Purge();
        level = LoadLevelResource(Ui()->Resources(), request.pack, request.level);
        if (RunningGame() && RunningGame()->config)
            geometry = CBoardGeometry::FromConfig(*RunningGame()->config);
    }
    m_tester = std::make_unique<CLevelTester>(m_builder, geometry);
    m_tester->Load(level);
    m_tester->SetOptions({request.relaxed, request.noShuffle, m_shuffleNeed});
    m_random = std::make_unique<CSeededRandom>(request.seed);
    m_tester->SetRandom([random = m_random.get()] { return (*random)(); });
    m_results.reserve(std::size_t(std::max(request.runs, 0)));
    m_running = true;
}

void CSceneMahjongLevelTester::Cancel() {
    m_running = false;
    m_done = nullptr;
    m_tester.reset();
}

ReturnCodes CSceneMahjongLevelTester::Update(float seconds) {
    const ReturnCodes result = CBaseWidget::Update(seconds);
    if (!m_running)
        return result;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (int(m_results.size()) < m_request.runs &&
           std::chrono::duration<double>(Clock::now() - start).count() < kSliceSeconds)
        m_results.push_back(m_tester->RunOnce());
    if (int(m_results.size()) < m_request.runs)
        return result;
    m_running = false;
    m_tester.reset(); // the tester holds tiles only while it runs
    ConsolePrint(CONSOLE_GREEN, "Test complete");
    if (auto done = std::move(m_done))
        done(m_results);
    return result;
}
