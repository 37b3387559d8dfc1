#pragma once

#include "nonograms/scene/NonogramsTutorial.h"
#include "shell/scenes/LevelResume.h"
#include "ui/BaseWidget.h"

#include <memory>

class CNonogramsField;
class CNonogramsWindow;

// The scene of one nonogram level attempt: the play screen, the field, and the flow around it
// (fade in, pause, lost, won, next level, replay, back to the title). A new level or a replay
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
        TAG_WIN_NEXT = 100,
        TAG_WIN_REPLAY = 101,
        TAG_WIN_MENU = 102,
        TAG_WIN_TEXT = 450,
        TAG_WIN_STARS = 999,
        TAG_PAUSE_RESUME = 101,
        TAG_PAUSE_RESTART = 102,
        TAG_PAUSE_MENU = 104,
        TAG_LOST_REPLAY = 101,
        TAG_LOST_MENU = 104,
        TAG_OFFER_YES = 101,
        TAG_OFFER_NO = 102,
    };
    static constexpr int kEscape = 27;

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

    // Shows (pack, level) in this scene; called once, by the factory.
    void StartLevel(int pack, int level);
    // Leaves this scene for a new one showing (pack, level).
    void GoToLevel(int pack, int level);
    void ExitToTitle();
    void OpenPause();

    CNonogramsField* Field() const { return m_field; }
    int GetStars() const { return m_stars; }
    int GetPack() const { return m_pack; }
    int GetLevel() const { return m_level; }
    bool IsLost() const { return m_lost; }
    CNonogramsWindow* WinWindow() const { return m_win; }
    CNonogramsWindow* LostWindow() const { return m_lostWindow; }
    CNonogramsWindow* PauseWindow() const { return m_pause; }
    CNonogramsWindow* TutorialOffer() const { return m_offer; }
    const CNonogramsTutorial& Tutorial() const { return m_tutorial; }

private:
    CNonogramsWindow* MakeWindow(const char* layout, int holderTag);
    void ShowLost();
    void ShowWinWindow();
    void FillWinWindow();
    void FadeCurtainThen(float seconds, bool* flag);
    void StayIfNotReplaced();
    bool AnyWindowOpen() const;
    // A level left in the middle: the shared dialog asks whether to continue it.
    void OfferResume(CLevelResume::Found found);
    bool SharedDialogHere() const;
    void ReleaseSharedDialog();

    int m_stars = 0;
    bool m_nextLevelRequested = false;
    bool m_titleRequested = false;
    bool m_lost = false;
    int m_pack = -1;
    int m_level = -1;
    ORX::vesper::ui::CBaseWidget* m_background = nullptr;
    ORX::vesper::ui::CBaseWidget* m_curtain = nullptr;
    CNonogramsField* m_field = nullptr;
    CNonogramsWindow* m_win = nullptr;
    CNonogramsWindow* m_lostWindow = nullptr;
    CNonogramsWindow* m_pause = nullptr;
    CNonogramsWindow* m_offer = nullptr;
    CNonogramsTutorial m_tutorial;
    CLevelResume m_resume;
    bool m_saveDue = false; // kept once a frame at most, however many cells a line opened
    bool m_kept = false;    // a record of this attempt is on disk
    // Expires with the scene; the shared dialog's callbacks check it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
