#pragma once

#include "mahjong/BoardDrag.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/MahjongPlay.h"
#include "mahjong/scene/MahjongCounters.h"
#include "mahjong/scene/MahjongFlights.h"
#include "mahjong/scene/MahjongHintMarker.h"
#include "mahjong/scene/MahjongKeyboardCursor.h"
#include "mahjong/scene/MahjongLevelEnd.h"
#include "mahjong/scene/MahjongTutorialOverlay.h"
#include "shell/LevelLaunch.h"
#include "shell/scenes/LevelSession.h"
#include "ui/BaseWidget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ORX::vesper::ui {
class CImageWidget;
class CWindowWidget;
} // namespace ORX::vesper::ui
class CGameTile;
struct CGameContext;

// The scene in which a Mahjong level is played: it deals the level, shows the goals, and turns
// clicks and keys into CMahjongPlay's selections, takes, shuffles and undos, and drags a board
// the layout scales up. What each of those shows is a collaborator's: the flights, the counters,
// the hint, the keyboard cursor, the lessons, the level's end, and the level session with its
// pause and win windows.
class CSceneMahjong : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr const char* kLayout = "xml/screens/mahjong/mahjong.xml";
    static constexpr float kHintDelay = CMahjongHintMarker::kDelay;

    // A new scene playing the level (in its mode).
    static ORX::vesper::ui::CBaseWidget* Create(CGameContext& context, const LevelRequest& level);
    // The scene being played, or null.
    static CSceneMahjong* Current();

    ~CSceneMahjong() override;

    void LoadLevel(CGameContext& context, const LevelRequest& request);
    // The developer reload emptied the scene: the level starts again in a fresh one.
    void OnStart() override;

    ORX::vesper::ui::ReturnCodes Update(float seconds) override;
    // The hint's wait and pulse, and the session's due work.
    double OwnNextFrameIn() const override;
    ORX::vesper::ui::ReturnCodes MouseMove(const ORX::Vector& point) override;
    ORX::vesper::ui::ReturnCodes MouseDown(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes KeyDown(int key) override;
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;
    void OnFocusChange(ORX::FocusChangeType type) override;
    // The window changed its size or mode: the panels and the board follow the visible area.
    void OnRenderChange(ORX::RenderChangeType type) override;

    // Another tile set from the player's options: the tiles fly off, change and fly in again.
    void ApplyTileSet(int tileSet);

    // What automation and tests read.
    const CMahjongPlay& Play() const { return m_play; }
    const std::vector<CGameTile*>& TileWidgets() const { return m_tiles; }
    int GetTileSet() const { return m_tileSet; }
    int GetPack() const { return m_pack; }
    int GetLevel() const { return m_level; }
    bool IsBusy() const { return m_busy; }
    bool IsReady() const { return m_ready; }
    bool IsLost() const { return m_levelEnd && m_levelEnd->IsLost(); }
    bool IsDarkenBlocked() const { return m_darkenBlocked; }
    const CMahjongTutorial& Tutorial() const { return m_tutorial.Rules(); }
    std::pair<int, int> HintPair() const { return m_hint.Pair(); }
    int FlightsInAir() const { return m_flights.TakesInAir(); }
    // The keyboard's tile cursor: a tile index, -1 while it is not shown.
    int CursorTile() const;
    bool IsWindowOpen() const;
    // Whether the hint's wait runs.
    bool HintMayShow() const;
    const CLevelSession* Session() const { return m_session.get(); }

private:
    void FindChildren();
    // Side panels at the visible edges, the board scaled into the space between them, the
    // background and the curtain over the whole visible area, the lesson pointers at their buttons.
    void LayOut();
    void BuildTiles();
    void StartOpening();
    void ShowGoals();
    void ShowGoalsWindow();
    void SetReady();
    bool IsTutorialLevel() const { return m_pack == 1 && m_level == 1; }
    void StartTutorial();
    // Shows the tutorial's step, with the darkening and the buttons it asks for.
    void ApplyTutorial();

    void OnTileClicked(CGameTile* tile);
    void OnTileHovered(CGameTile* tile);
    bool CanHover(const CGameTile* tile) const;
    // A press on the board itself or on one of its tiles, not on a button or window above it.
    bool IsOnTable(const ORX::Vector& point, ORX::vesper::ui::ReturnCodes pressResult);
    void SelectTile(CGameTile* tile);
    // A pair leaves the board (a click's take or a redo): trophies, sounds, its flight.
    void StartTake(const CSelectResult& result);
    // Relaxed play: the last pair flies back along its take flight.
    void Undo();
    void Redo();
    void RefreshUndo();
    // A level left in the middle: asks whether to continue it, then goes on with `then`.
    void AskResumeThen(std::function<void()> then);
    void ContinueSaved();
    // After every move; the tutorial level keeps nothing.
    void SaveProgress();
    void ShakeBlocked(int index, const std::vector<int>& blockers);
    // Made once the session and the window host are known.
    void MakeLevelEnd();
    void Shuffle(bool charged);
    void ToggleDarkening();

    void RefreshTiles(bool highlight);
    void RefreshCounters();

    void BindSession();
    // Shows the shared dialog in the window host; false when a message of this level is open.
    bool ShowDialog(int mode, const char* titleKey, const char* textKey, std::function<void()> accept,
                    std::function<void()> decline);
    bool IsLeaving() const { return m_session && m_session->IsLeaving(); }

    ORX::vesper::ui::CWindowWidget* LoadWindow(const std::string& layout);

    CMahjongPlay m_play;
    CLevelData m_levelData;
    std::unique_ptr<CLevelSession> m_session;
    CGameContext* m_context = nullptr;
    CLevelResume::Found m_resumeFound = CLevelResume::RESUME_NONE;
    CMahjongTutorialOverlay m_tutorial;
    CMahjongCounters m_counters;
    CBoardGeometry m_geometry;
    CBoardDrag m_drag; // a board the layout scales up can be dragged
    std::vector<CGameTile*> m_tiles; // in board order; the collaborators below move and mark them
    CMahjongFlights m_flights{m_tiles};
    CMahjongHintMarker m_hint{m_tiles};
    CMahjongKeyboardCursor m_cursor{m_tiles};
    std::unique_ptr<CMahjongLevelEnd> m_levelEnd; // needs the session

    ORX::vesper::ui::CBaseWidget* m_board = nullptr;
    ORX::vesper::ui::CImageWidget* m_background = nullptr;
    ORX::vesper::ui::CBaseWidget* m_fade = nullptr;
    ORX::vesper::ui::CBaseWidget* m_undoPanel = nullptr;
    ORX::vesper::ui::CBaseWidget* m_undoButton = nullptr;
    ORX::vesper::ui::CBaseWidget* m_windowHost = nullptr;
    ORX::vesper::ui::CBaseWidget* m_pauseHost = nullptr;
    ORX::vesper::ui::CBaseWidget* m_queueHost = nullptr;
    ORX::vesper::ui::CWindowWidget* m_goalsWindow = nullptr;

    int m_pack = 1;
    int m_level = 1;
    bool m_relaxed = false;
    int m_tileSet = 1;
    bool m_cheats = false;
    bool m_darkenBlocked = true;
    bool m_busy = false;
    bool m_ready = false;
    CGameTile* m_hovered = nullptr;
    bool m_hoverClaimed = false;
};
