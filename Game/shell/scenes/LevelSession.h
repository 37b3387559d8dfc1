#pragma once

#include "shell/LevelLaunch.h"
#include "shell/scenes/LevelResume.h"

#include <functional>
#include <memory>
#include <string>

namespace ORX::vesper::ui {
class CBaseWidget;
}
class CLevelWindow;
struct CGameContext;

// The way around a level, the same in every game: the pause window (resume, restart, the
// level selection of this pack, options, the menu, each that leaves asking first), the win
// window (next, replay, the level selection), leaving with the curtain, the end of the game,
// the level's resume record and when it is written. A game scene owns one, tells it where its
// screen puts things and what only the game knows, and forwards Escape, focus loss and its
// update.
class CLevelSession {
public:
    using CBaseWidget = ORX::vesper::ui::CBaseWidget;

    enum Tag {
        TAG_PAUSE_LEVELS = 100,
        TAG_PAUSE_RESUME = 101,
        TAG_PAUSE_RESTART = 102,
        TAG_PAUSE_OPTIONS = 103,
        TAG_PAUSE_MENU = 104,
        TAG_WIN_NEXT = 100,
        TAG_WIN_REPLAY = 101,
        TAG_WIN_LEVELS = 102,
    };
    static constexpr int kEscape = 27;

    // Where the scene's screen puts what the session shows.
    struct Screen {
        CBaseWidget* owner = nullptr;      // the scene; the session's animations run under it
        CBaseWidget* curtain = nullptr;    // faded in before the scene is left
        CBaseWidget* windowHost = nullptr; // the win window and dialogs
        CBaseWidget* pauseHost = nullptr;  // above everything: the pause window, what it opens, the level selection
        std::string pauseLayout;
        std::string winLayout;
    };
    // What only the game knows.
    struct Hooks {
        std::function<bool()> canPause;              // the level is under way
        std::function<void(CBaseWidget*)> fillWin;   // the win window's texts, before it opens
        std::function<void()> optionsClosed;         // settings may have changed mid-level
        std::function<CNumberLists()> saveState;     // the level as the resume record keeps it
        std::function<void()> leaving;               // the scene is about to be left
    };

    CLevelSession(CGameContext& context, const LevelRequest& level);
    ~CLevelSession();
    CLevelSession(const CLevelSession&) = delete;
    CLevelSession& operator=(const CLevelSession&) = delete;

    void Bind(const Screen& screen, Hooks hooks);

    CGameContext& Context() const { return m_context; }
    const LevelRequest& Level() const { return m_level; }
    int GlobalNumber() const;
    // The window's caption (tag 450) from its layout pattern: "%s" the pack, "%v" the number.
    void FillCaption(CBaseWidget* window) const;
    bool IsLeaving() const { return m_leaving; }

    void OpenPause();
    CLevelWindow* PauseWindow() const { return m_pause; }
    // The win window, with its sound.
    void ShowWin(const std::string& sound);
    CLevelWindow* WinWindow() const { return m_win; }
    // A window of this level is open: the session's, the shared dialog here, or a shell
    // window opened from the level (options, the level selection).
    bool AnyWindowOpen() const;
    // The shared dialog over host; false while a dialog of this level is open already. The
    // callbacks reach this level only while it exists.
    bool ShowDialog(CBaseWidget* host, int mode, const char* titleKey, const char* textKey,
                    std::function<void()> accept, std::function<void()> decline = {});

    // Leaving the level; each fades the curtain in first, and only the first one counts.
    void Restart();
    void GoToLevel(const LevelRequest& level);
    void GoToNextLevel();
    void ExitToTitle();
    // The level selection of this pack, opened from the game at this level, over everything.
    void OpenLevelSelection();

    // The resume record of this level: found, damaged or none. A game that keeps nothing
    // (a tutorial level) never opens it.
    CLevelResume::Found OpenResume(const std::string& game);
    const CNumberLists& ResumeState() const { return m_resume.State(); }
    // The level changed: the record is written at the next update, once for any number of changes.
    void ProgressChanged();
    // Won, lost or started afresh: nothing of this attempt is offered again.
    void ClearResume();

    // The shared dialog keeps no callback into this level and leaves its screen.
    void ReleaseSharedDialog();

    // Forwarded by the scene.
    void OnFocusLost();
    bool OnKeyUp(int key); // Escape opens the pause window
    // At the end of the scene's update: the record, and a scene change that is due. After a
    // scene change the scene is gone.
    void Update();
    // Whether the next update has a record to write or a scene change to make.
    bool HasDueWork() const { return m_saveDue || m_next != Next::NONE; }

private:
    void BuildPause();
    void BuildWin();
    // Afresh: the level's record goes (after the scene had its last word).
    void Leave(std::function<void()> then, bool afresh = false);
    CLevelWindow* MakeWindow(const std::string& layout, CBaseWidget* host) const;
    bool SharedDialogHere() const;
    void SaveResume();
    std::function<void()> Guard(std::function<void()> callback) const;

    CGameContext& m_context;
    LevelRequest m_level;
    Screen m_screen;
    Hooks m_hooks;
    CLevelWindow* m_pause = nullptr;
    CLevelWindow* m_win = nullptr;
    CLevelResume m_resume;
    bool m_resumeOpen = false;
    bool m_saveDue = false;
    bool m_leaving = false;
    enum class Next { NONE, LEVEL, TITLE } m_next = Next::NONE;
    LevelRequest m_nextLevel;
    // Expires with the session; callbacks kept by longer-lived widgets check it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
