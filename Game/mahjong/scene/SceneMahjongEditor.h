#pragma once

#include "ui/BaseWidget.h"

#include <functional>
#include <string>

struct CGameContext;
struct LevelRequest;
class CEditorGrid;
class CEditorPanel;
class CChooseTileWindow;
class CChooseMarkWindow;

// The Mahjong level editor (developer tool, "cheats" on): the grid, the tool panel and the
// face and mark windows. F3 plays the level in the game scene, F5 deals it once (the builder's
// console report), F6 opens the level tester. Levels are written to the player's data folder.
class CSceneMahjongEditor : public ORX::vesper::ui::CBaseWidget {
public:
    // A new editor with the level loaded (none for pack and level -1).
    static ORX::vesper::ui::CBaseWidget* Create(CGameContext& context, const LevelRequest& level);
    static CSceneMahjongEditor* Current();

    ~CSceneMahjongEditor() override;
    void OnCreate() override;
    void OnRenderChange(ORX::RenderChangeType type) override;
    ORX::vesper::ui::ReturnCodes Update(float seconds) override;
    double OwnNextFrameIn() const override { return m_playRequested ? 0.0 : kNever; }
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;

    // Clears the grid and reads the level (the player's copy first); -1 is the scratch level.
    void LoadIntoEditor(int pack, int level);

    CEditorGrid* Grid() const { return m_grid; }
    CEditorPanel* Panel() const { return m_panel; }

private:
    CGameContext* m_context = nullptr;
    void ShowMessage(const std::string& title, const std::string& text, int mode,
                     std::function<void()> accept = nullptr, std::function<void()> decline = nullptr);
    void OnPanelButton(int tag);
    void SaveLevel();
    // Save as .layout: the level beside the editor's own file, for other programs.
    void SaveLayout();
    bool WriteLevel(int pack, int level, int distance, int minSteps, int maxSteps);
    // The developer keys' check; shows the refusal and returns false.
    bool ValidateForPlay();
    bool WriteForDeveloperKey();
    void SetBrush(int type, int suit);
    void StartPlayTest();
    void DealOnce();
    void OpenTester();

    CEditorGrid* m_grid = nullptr;
    CEditorPanel* m_panel = nullptr;
    CChooseTileWindow* m_faceWindow = nullptr;
    CChooseMarkWindow* m_markWindow = nullptr;
    bool m_playRequested = false;
    bool m_relaxed = false;
};
