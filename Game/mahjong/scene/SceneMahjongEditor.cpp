#include "mahjong/scene/SceneMahjongEditor.h"

#include "core/Console.h"
#include "core/Utf.h"
#include "mahjong/LevelFile.h"
#include "mahjong/LevelPlayCheck.h"
#include "mahjong/MahjongPlay.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/UserLevels.h"
#include "mahjong/scene/EditorGrid.h"
#include "mahjong/scene/EditorPanel.h"
#include "mahjong/scene/EditorPictureWindows.h"
#include "mahjong/scene/EditorTile.h"
#include "mahjong/scene/SceneMahjong.h"
#include "mahjong/scene/TestLevelWindow.h"
#include "platform/VirtualKeys.h"
#include "resources/ResourcesManager.h"
#include "shell/LevelLaunch.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/ShellNavigator.h"
#include "ui/ConfirmWindow.h"
#include "ui/ScenesManager.h"
#include "ui/UiContext.h"
#include "ui/WidgetFactory.h"

#include <algorithm>

using namespace ORX;
using namespace ORX::vesper::ui;

namespace {

CSceneMahjongEditor* g_editor = nullptr;

constexpr int kF3 = 114;
constexpr const char* kError = "Error!";
constexpr const char* kWarning = "Warning!";

std::string Decimal(int value) { return std::to_string(value); }

} // namespace

CBaseWidget* CSceneMahjongEditor::Create(CGameContext& context, const LevelRequest& request) {
    auto* editor = CreateWidgetOf<CSceneMahjongEditor>();
    editor->m_context = &context;
    editor->LoadIntoEditor(request.pack, request.level);
    return editor;
}

CSceneMahjongEditor* CSceneMahjongEditor::Current() { return g_editor; }

CSceneMahjongEditor::~CSceneMahjongEditor() {
    if (g_editor == this)
        g_editor = nullptr;
}

void CSceneMahjongEditor::OnCreate() {
    CBaseWidget::OnCreate();
    g_editor = this;
    SetName("mahjong_editor");
    SetCatchTouch(true);
    const Vector area = Ui() && Ui()->Screen().visibleArea.x > 0 ? Ui()->Screen().visibleArea : Vector(1024, 768);
    SetSize(area.x, area.y);

    m_panel = CreateWidgetOf<CEditorPanel>();
    m_panel->SetCatchTouch(true);
    m_panel->SetAnchor(HS_ML);
    m_panel->SetPosition(Vector(155.0f, 0.0f));
    m_grid = CreateWidgetOf<CEditorGrid>();
    m_grid->SetPosition(Vector(40.0f, 0.0f));
    m_grid->SetCatchTouch(true);
    m_grid->SetCatchKeys(true);
    m_faceWindow = CreateWidgetOf<CChooseTileWindow>();
    m_markWindow = CreateWidgetOf<CChooseMarkWindow>();
    AddChild(m_panel);
    AddChild(m_grid);
    AddChild(m_faceWindow);
    AddChild(m_markWindow);

    m_grid->onCountersChanged = [this] { m_panel->ShowCounters(m_grid->Layout()); };
    m_grid->keysTaken = [this] { return m_panel->IsTyping(); };
    m_panel->onButton = [this](int tag) { OnPanelButton(tag); };
    m_panel->onPreviewClicked = [this] { m_faceWindow->Show(); };
    m_panel->onMarkAreaClicked = [this] { m_markWindow->Show(); };
    m_faceWindow->onSuit = [this](int suit) { SetBrush(-1, suit); };
    m_faceWindow->onType = [this](int type) { SetBrush(type, -1); };
    m_markWindow->onSuit = [this](int suit) { SetBrush(-1, suit); };
    SetBrush(1, 0);
}

void CSceneMahjongEditor::SetBrush(int type, int suit) {
    m_grid->SetBrush(type, suit);
    if (CEditorTile* preview = m_panel->Preview()) {
        if (type >= 0)
            preview->SetType(type, false);
        if (suit >= 0)
            preview->SetSuit(suit);
    }
}

void CSceneMahjongEditor::ShowMessage(const std::string& title, const std::string& text, int mode,
                                      std::function<void()> accept, std::function<void()> decline) {
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    if (CBaseWidget* parent = dialog->GetParent(); parent != this) {
        if (parent)
            parent->RemoveChild(dialog);
        AddChild(dialog);
    }
    dialog->BringToFront();
    dialog->SetModal(true);
    dialog->SetRawTexts(Utf8ToUtf16(title), Utf8ToUtf16(text));
    dialog->Setup(mode, std::move(accept), std::move(decline));
    dialog->Show();
}

void CSceneMahjongEditor::LoadIntoEditor(int pack, int level) {
    m_grid->ClearGrid();
    if (!Ui())
        return;
    Ui()->Resources().Purge(); // a file written since it was last read is read afresh
    const CLevelData data = LoadLevelResource(Ui()->Resources(), pack, level);
    if (pack != -1 && level != -1) {
        m_panel->SetNumber(CEditorPanel::TAG_PACK, pack);
        m_panel->SetNumber(CEditorPanel::TAG_LEVEL, level);
        m_panel->SetNumber(CEditorPanel::TAG_DISTANCE, std::clamp(data.distance, 0, CEditorPanel::kMaxDistance));
        m_panel->SetNumber(CEditorPanel::TAG_MIN_STEPS, data.minStepTask);
        m_panel->SetNumber(CEditorPanel::TAG_MAX_STEPS, data.maxStepTask);
    }
    if (const int refused = m_grid->LoadLevel(data); refused > 0)
        ConsoleError(LevelPath(pack, level) + ": " + Decimal(refused) +
                     " tiles share an anchor with another and are skipped");
}

bool CSceneMahjongEditor::WriteLevel(int pack, int level, int distance, int minSteps, int maxSteps) {
    if (!Ui())
        return false;
    const CLevelData data = m_grid->Layout().ToLevelData(pack, level, distance, minSteps, maxSteps);
    if (SaveUserLevel(Ui()->Files(), data))
        return true;
    ConsoleError("The level could not be written to " + UserLevelFile(pack, level));
    return false;
}

void CSceneMahjongEditor::SaveLevel() {
    auto numbers = [this] {
        const int pack = m_panel->Number(CEditorPanel::TAG_PACK, -1);
        const int level = m_panel->Number(CEditorPanel::TAG_LEVEL, -1);
        const int distance = m_panel->Number(CEditorPanel::TAG_DISTANCE, 0);
        const int minSteps = std::max(m_panel->Number(CEditorPanel::TAG_MIN_STEPS, 0), 0);
        const int maxSteps = std::max(m_panel->Number(CEditorPanel::TAG_MAX_STEPS, 0), 0);
        WriteLevel(pack, level, distance, minSteps, maxSteps);
    };
    const int pack = m_panel->Number(CEditorPanel::TAG_PACK, -1);
    const int level = m_panel->Number(CEditorPanel::TAG_LEVEL, -1);
    std::string bytes;
    const bool exists = ReadUserLevel(pack, level, bytes) || (Ui() && Ui()->Files().HasFile(LevelPath(pack, level)));
    if (exists)
        ShowMessage(kError, "Level " + Decimal(level) + " in pack " + Decimal(pack) + " already exist. Rewrite it ?",
                    CConfirmWindow::MODE_YES_NO, numbers);
    else
        numbers();
}

void CSceneMahjongEditor::SaveLayout() {
    if (!Ui())
        return;
    const int pack = m_panel->Number(CEditorPanel::TAG_PACK, -1);
    const int level = m_panel->Number(CEditorPanel::TAG_LEVEL, -1);
    const CLevelData data = m_grid->Layout().ToLevelData(
        pack, level, m_panel->Number(CEditorPanel::TAG_DISTANCE, 0),
        std::max(m_panel->Number(CEditorPanel::TAG_MIN_STEPS, 0), 0),
        std::max(m_panel->Number(CEditorPanel::TAG_MAX_STEPS, 0), 0));
    const std::string path =
        SaveUserLayout(Ui()->Files(), data, "Pack " + Decimal(pack) + ", level " + Decimal(level));
    if (path.empty())
        ShowMessage(kError, "The layout could not be written.", CConfirmWindow::MODE_OK);
    else
        ShowMessage("Saved", "Saved as " + path, CConfirmWindow::MODE_OK);
}

void CSceneMahjongEditor::OnPanelButton(int tag) {
    if (tag == CEditorPanel::TAG_CLEAR) {
        ShowMessage(kWarning, "Are you sure to want clear grid?", CConfirmWindow::MODE_YES_NO,
                    [this] { m_grid->ClearGrid(); });
        return;
    }
    if (!m_panel->HasText(CEditorPanel::TAG_PACK) || !m_panel->HasText(CEditorPanel::TAG_LEVEL)) {
        ShowMessage(kError, "No input in pack or level.", CConfirmWindow::MODE_OK);
        return;
    }
    if (tag == CEditorPanel::TAG_SAVE || tag == CEditorPanel::TAG_SAVE_LAYOUT) {
        const CPairCheck pairs = CheckPairs(m_grid->Layout().Objects());
        if (!pairs.ok)
            ConsolePrint(CONSOLE_RED, pairs.problem);
        if (const std::string problem = ValidateForSave(m_grid->Layout().Objects()); !problem.empty()) {
            ShowMessage(kError, problem, CConfirmWindow::MODE_OK);
            return;
        }
        if (tag == CEditorPanel::TAG_SAVE)
            SaveLevel();
        else
            SaveLayout();
        return;
    }
    if (tag == CEditorPanel::TAG_LOAD) {
        auto load = [this] {
            LoadIntoEditor(m_panel->Number(CEditorPanel::TAG_PACK, -1), m_panel->Number(CEditorPanel::TAG_LEVEL, -1));
        };
        if (m_grid->Layout().TileCount() != 0)
            ShowMessage(kWarning, "Current progress will be lost!", CConfirmWindow::MODE_YES_NO, load);
        else
            load();
    }
}

bool CSceneMahjongEditor::ValidateForPlay() {
    const std::vector<CLevelObject> objects = m_grid->Layout().Objects();
    const CPairCheck pairs = CheckPairs(objects);
    const std::string problem = ::ValidateForPlay(objects);
    if (problem.empty())
        return true;
    if (!pairs.ok && problem == "Some tiles haven't pair!")
        ConsolePrint(CONSOLE_RED, pairs.problem);
    ShowMessage(kError, problem, CConfirmWindow::MODE_OK);
    return false;
}

bool CSceneMahjongEditor::WriteForDeveloperKey() {
    if (!ValidateForPlay())
        return false;
    return WriteLevel(m_panel->Number(CEditorPanel::TAG_PACK, -1), m_panel->Number(CEditorPanel::TAG_LEVEL, -1),
                      m_panel->Number(CEditorPanel::TAG_DISTANCE, 0), m_panel->Number(CEditorPanel::TAG_MIN_STEPS, -1),
                      m_panel->Number(CEditorPanel::TAG_MAX_STEPS, -1));
}

void CSceneMahjongEditor::OnRenderChange(RenderChangeType type) {
    CBaseWidget::OnRenderChange(type);
    if (type == RENDER_RESET_END && Ui() && Ui()->Screen().visibleArea.x > 0)
        SetSize(Ui()->Screen().visibleArea.x, Ui()->Screen().visibleArea.y);
}

ReturnCodes CSceneMahjongEditor::Update(float seconds) {
    const ReturnCodes result = CBaseWidget::Update(seconds);
    if (m_playRequested) {
        m_playRequested = false;
        StartPlayTest();
    }
    return result;
}

ReturnCodes CSceneMahjongEditor::KeyUp(int key) {
    const ReturnCodes result = CBaseWidget::KeyUp(key);
    if (StopsWalk(result))
        return result;
    switch (key) {
    case 'B': SetBrush(2, -1); return RC_HANDLED;
    case 'G': SetBrush(3, -1); return RC_HANDLED;
    case 'N': SetBrush(1, -1); return RC_HANDLED;
    case 'C': SetBrush(-1, 0); return RC_HANDLED;
    case VK_ESCAPE: // the way out players try first: it leaves as F3 does, by playing the level
    case kF3:
        if (WriteForDeveloperKey())
            ShowMessage(
                "Choose!", "Do you want play with relax mode?", CConfirmWindow::MODE_YES_NO,
                [this] {
                    m_relaxed = true;
                    m_playRequested = true;
                },
                [this] {
                    m_relaxed = false;
                    m_playRequested = true;
                });
        return RC_HANDLED;
    case VK_F5:
        if (WriteForDeveloperKey())
            DealOnce();
        return RC_HANDLED;
    case VK_F6:
        if (WriteForDeveloperKey())
            OpenTester();
        return RC_HANDLED;
    default: return result;
    }
}

void CSceneMahjongEditor::StartPlayTest() {
    // Leaving the editor: the shared dialog must not keep callbacks into it.
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    if (dialog->GetParent() == this) {
        dialog->Setup(CConfirmWindow::MODE_OK, nullptr, nullptr);
        RemoveChild(dialog);
    }
    if (CTestLevelWindow* tester = CTestLevelWindow::Existing(); tester && tester->GetParent() == this)
        RemoveChild(tester);
    const LevelRequest level{m_panel->Number(CEditorPanel::TAG_PACK, -1),
                             m_panel->Number(CEditorPanel::TAG_LEVEL, -1), m_relaxed ? 1 : 0};
    if (m_context && m_context->navigator)
        m_context->navigator->Scenes().SetScene(CSceneMahjong::Create(*m_context, level));
}

void CSceneMahjongEditor::DealOnce() {
    // The game's own deal on a board nobody sees: the builder's console report is the result.
    if (!Ui())
        return;
    const int pack = m_panel->Number(CEditorPanel::TAG_PACK, -1);
    const int level = m_panel->Number(CEditorPanel::TAG_LEVEL, -1);
    CBoardGeometry geometry;
    if (m_context && m_context->config)
        geometry = CBoardGeometry::FromConfig(*m_context->config);
    CMahjongPlay play;
    play.Start(LoadLevelResource(Ui()->Resources(), pack, level), false, geometry, CPathBuilder::Shared());
}

void CSceneMahjongEditor::OpenTester() {
    CTestLevelWindow* window = CTestLevelWindow::Instance();
    if (window->GetParent() != this) {
        if (CBaseWidget* parent = window->GetParent())
            parent->RemoveChild(window);
        AddChild(window);
    }
    window->BringToFront();
    window->SetLevel(m_panel->Number(CEditorPanel::TAG_PACK, -1), m_panel->Number(CEditorPanel::TAG_LEVEL, -1));
    window->Show();
}
