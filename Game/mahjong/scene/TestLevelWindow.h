#pragma once

#include "mahjong/TesterStatistics.h"
#include "ui/WindowWidget.h"

#include <cstdint>
#include <vector>

class CSceneMahjongLevelTester;

// The level tester's window, opened by the editor's F6: number of runs, a seed (empty: from
// the clock), relaxed and no-shuffle boxes, Start; shows the progress while the runs go on and
// the figures of the won runs at the end. One window for the whole run of the game.
class CTestLevelWindow : public ORX::vesper::ui::CWindowWidget {
public:
    static constexpr const char* kLayout = "xml/screens/mahjong/editor/test_level_window.xml";
    enum Tag {
        TAG_START = 100,
        TAG_CLOSE = 101,
        TAG_RELAXED = 102,
        TAG_NO_SHUFFLE = 103,
        TAG_RESULTS = 200,
        TAG_RUNS = 400,
        TAG_WON = 401,
        TAG_MIN = 402,
        TAG_MAX = 403,
        TAG_FREQUENT = 404,
        TAG_FEWEST = 405,
        TAG_SEED = 406,
        TAG_PROGRESS = 407,
    };

    static CTestLevelWindow* Instance(); // made on first use
    static CTestLevelWindow* Existing(); // or null

    void OnCreate() override;
    void OnHidden() override;
    ORX::vesper::ui::ReturnCodes Update(float seconds) override;
    double OwnNextFrameIn() const override;

    void SetLevel(int pack, int level);
    // Starts a test as the Start button does; false when the runs input is empty.
    bool Start();

    const CTesterStatistics& Statistics() const { return m_statistics; }
    const CSceneMahjongLevelTester* Tester() const { return m_tester; }
    std::uint32_t LastSeed() const { return m_seed; }
    bool IsFinished() const { return m_finished; }
    int Pack() const { return m_pack; }
    int Level() const { return m_level; }

private:
    void ShowResults(const std::vector<CTestRunResult>& results);
    void SetText(int tag, const std::string& text);

    CSceneMahjongLevelTester* m_tester = nullptr;
    CTesterStatistics m_statistics;
    int m_pack = -1;
    int m_level = -1;
    int m_runs = 0;
    bool m_relaxed = false;
    bool m_noShuffle = false;
    bool m_finished = false;
    std::uint32_t m_seed = 0;
    double m_startedAt = 0.0;
    int m_progressShown = -1;
};
