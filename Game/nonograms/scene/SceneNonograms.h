#pragma once

#include "nonograms/scene/NonogramsTutorial.h"
#include "shell/LevelLaunch.h"
#include "shell/scenes/LevelSession.h"
#include "ui/BaseWidget.h"

#include <memory>

class CNonogramsField;
class CLevelWindow;
struct CGameContext;

// The scene of one nonogram level attempt: the play screen and the field. The way around the
// level (pause, win, next level, replay, the level selection, the title) is the level
// session's; the scene adds the loss window and the tutorial offer. A new level or a replay
// always gets a new scene.
class CSceneNonograms : public ORX::vesper::ui::CBaseWidget {
public:
    enum Tag {
        TAG_PAUSE_BUTTON = 100,
        TAG_BACKGROUND = 200,
        TAG_CURTAIN = 201,
        TAG_WINDOWS = 301,
        TAG_PAUSE_HOLDER = 302,
        TAG_FIELD_HOLDER = 303,
        // Window buttons.
        TAG_WIN_STARS = 999,
        TAG_LOST_REPLAY = 101,
        TAG_LOST_MENU = 104,
        TAG_OFFER_YES = 101,
        TAG_OFFER_NO = 102,
    };
    // A new scene playing the level.
    static ORX::vesper::ui::CBaseWidget* Create(CGameContext& context, const LevelRequest& level);
    // The scene being played, or null.
    static CSceneNonograms* Current();

    CSceneNonograms();
    ~CSceneNonograms() override;

    void OnCreate() override;
    // The developer reload rebuilds the screen and starts the same level again.
    void OnStart() override;
    void OnRenderChange(ORX::RenderChangeType type) override;
    void OnFocusChange(ORX::FocusChangeType type) override;
    ORX::vesper::ui::ReturnCodes KeyDown(int key) override;
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes MouseMove(const ORX::Vector& point) override;
    ORX::vesper::ui::ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool) const override { return false; }
    double OwnNextFrameIn() const override { return m_session && m_session->HasDueWork() ? 0.0 : kNever; }

    // Shows the level in this scene; called once, by the factory.
    void StartLevel(CGameContext& context, const LevelRequest& level);

    CNonogramsField* Field() const { return m_field; }
    int GetStars() const { return m_stars; }
    int GetPack() const { return m_pack; }
    int GetLevel() const { return m_level; }
    bool IsLost() const { return m_lost; }
    CLevelWindow* WinWindow() const { return m_session ? m_session->WinWindow() : nullptr; }
    CLevelWindow* LostWindow() const { return m_lostWindow; }
    CLevelWindow* PauseWindow() const { return m_session ? m_session->PauseWindow() : nullptr; }
    CLevelWindow* TutorialOffer() const { return m_offer; }
    const CNonogramsTutorial& Tutorial() const { return m_tutorial; }

private:
    CLevelWindow* MakeWindow(const char* layout, int holderTag);
    void BindSession();
    // The panel, the field, the background and the curtain for the visible area as it is now.
    void LayOut();
    void ShowLost();
    void FillWinWindow(ORX::vesper::ui::CBaseWidget* window);
    bool AnyWindowOpen() const;
    bool IsLeaving() const { return m_session && m_session->IsLeaving(); }
    // A level left in the middle: the shared dialog asks whether to continue it.
    void OfferResume(CLevelResume::Found found);
    // A level file that cannot be played: the shared dialog says so, then the title.
    void RefuseLevel();

    int m_stars = 0;
    bool m_lost = false;
    int m_pack = -1;
    int m_level = -1;
    ORX::vesper::ui::CBaseWidget* m_background = nullptr;
    ORX::vesper::ui::CBaseWidget* m_curtain = nullptr;
    CNonogramsField* m_field = nullptr;
    ORX::vesper::ui::CBaseWidget* m_panel = nullptr;
    ORX::Vector m_panelSize; // as the layout gives it
    float m_panelX = 0.0f;
    CLevelWindow* m_lostWindow = nullptr;
    CLevelWindow* m_offer = nullptr;
    CNonogramsTutorial m_tutorial;
    std::unique_ptr<CLevelSession> m_session;
    bool m_kept = false;       // a record of this attempt is on disk
    bool m_unplayable = false; // its level file could not be played: nothing of it is recorded
};
