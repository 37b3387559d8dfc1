#include "mahjong/scene/TestLevelWindow.h"

#include "core/Utf.h"
#include "mahjong/scene/SceneMahjongLevelTester.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/InputTextWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace ORX;
using namespace ORX::vesper::ui;

namespace {

CTestLevelWindow* g_window = nullptr;

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The number in an input; `empty` when there is none.
long InputNumber(CBaseWidget* root, int tag, long empty) {
    auto* input = root->GetChildByTagAs<CInputTextWidget>(tag);
    if (!input || input->GetText().empty())
        return empty;
    const std::string text = Utf16ToUtf8(input->GetText());
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() || *end != '\0' ? empty : value;
}

} // namespace

CTestLevelWindow* CTestLevelWindow::Instance() {
    if (!g_window)
        g_window = CreateWidgetOf<CTestLevelWindow>();
    return g_window;
}

CTestLevelWindow* CTestLevelWindow::Existing() { return g_window; }

void CTestLevelWindow::OnCreate() {
    CWindowWidget::OnCreate();
    SetPersistent(true);
    SetName("tester_window");
    LoadFromFile(kLayout);
    SetModal(true);
    if (auto* start = GetChildByTagAs<CButtonWidget>(TAG_START))
        start->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                Start();
        });
    if (auto* close = GetChildByTagAs<CButtonWidget>(TAG_CLOSE))
        close->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                Hide();
        });
    for (auto [tag, flag] : {std::pair{int(TAG_RELAXED), &m_relaxed}, std::pair{int(TAG_NO_SHUFFLE), &m_noShuffle}})
        if (auto* box = GetChildByTagAs<CCheckboxWidget>(tag))
            box->SetToggleCallback(
                [target = flag](CBaseWidget*, CCheckboxWidget_EventType type) { *target = type == CE_CHECKED; });
    if (CBaseWidget* results = GetChildByTag(TAG_RESULTS, true))
        results->SetVisible(false);
    m_tester = CreateWidgetOf<CSceneMahjongLevelTester>();
    AddChild(m_tester);
}

void CTestLevelWindow::OnHidden() {
    // A closed window stops its test and leaves the scene it was opened in.
    m_tester->Cancel();
    if (auto* start = GetChildByTagAs<CButtonWidget>(TAG_START))
        start->SetDisabled(false);
    if (CBaseWidget* parent = GetParent())
        parent->RemoveChild(this);
}

void CTestLevelWindow::SetLevel(int pack, int level) {
    m_pack = pack;
    m_level = level;
}

void CTestLevelWindow::SetText(int tag, const std::string& text) {
    if (auto* label = GetChildByTagAs<CTextWidget>(tag))
        label->SetText(Utf8ToUtf16(text));
}

bool CTestLevelWindow::Start() {
    const long runs = InputNumber(this, TAG_RUNS, -1);
    if (runs < 0 || m_tester->IsRunning())
        return false;
    m_runs = int(runs);
    m_seed = std::uint32_t(InputNumber(this, TAG_SEED, long(std::time(nullptr)) & 0x7FFFFFFF));
    m_finished = false;
    m_statistics = {};
    if (auto* start = GetChildByTagAs<CButtonWidget>(TAG_START))
        start->SetDisabled(true);
    if (CBaseWidget* results = GetChildByTag(TAG_RESULTS, true))
        results->SetVisible(false);
    m_startedAt = Seconds();
    m_progressShown = -1;
    m_tester->RunTests({m_pack, m_level, m_runs, m_noShuffle, m_relaxed, m_seed},
                       [this](const std::vector<CTestRunResult>& results) { ShowResults(results); });
    return true;
}

double CTestLevelWindow::OwnNextFrameIn() const { return m_tester && m_tester->IsRunning() ? 0.0 : kNever; }

ReturnCodes CTestLevelWindow::Update(float seconds) {
    const ReturnCodes result = CWindowWidget::Update(seconds);
    // The progress text changes only when another run is done.
    if (m_tester->IsRunning() && m_tester->RunsDone() != m_progressShown) {
        m_progressShown = m_tester->RunsDone();
        SetText(TAG_PROGRESS, "Running: " + std::to_string(m_progressShown) + " / " + std::to_string(m_runs));
    }
    return result;
}

void CTestLevelWindow::ShowResults(const std::vector<CTestRunResult>& results) {
    m_statistics = CTesterStatistics::FromResults(results);
    char line[160];
    std::snprintf(line, sizeof line, "%d runs in %.1f s, seed %u, shuffle need %d", int(results.size()),
                  Seconds() - m_startedAt, unsigned(m_seed), m_tester->ShuffleNeed());
    SetText(TAG_PROGRESS, line);
    SetText(TAG_WON, m_statistics.wonText);
    if (m_statistics.showResults) {
        SetText(TAG_MIN, m_statistics.minText);
        SetText(TAG_MAX, m_statistics.maxText);
        SetText(TAG_FREQUENT, m_statistics.frequentText);
        SetText(TAG_FEWEST, m_statistics.fewestText);
    }
    if (CBaseWidget* group = GetChildByTag(TAG_RESULTS, true))
        group->SetVisible(m_statistics.showResults);
    if (auto* start = GetChildByTagAs<CButtonWidget>(TAG_START))
        start->SetDisabled(false);
    m_finished = true;
}
