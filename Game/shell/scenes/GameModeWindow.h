#pragma once

#include "shell/scenes/ShellWindow.h"

#include <functional>

// Mahjong asks first: normal (gold tiles, steps, stars) or relaxed (clear the board).
class CGameModeWindow : public CShellWindow {
public:
    enum Tag { TAG_NORMAL = 100, TAG_RELAXED = 101, TAG_CLOSE = 102 };

    CGameModeWindow() : CShellWindow("xml/screens/title/game_mode.xml") {}

    void SetAfterClose(std::function<void()> action) { m_afterClose = std::move(action); }
    void OnShow() override { m_chosen = -1; }
    void OnHidden() override;
    int GetChosenMode() const { return m_chosen; }

protected:
    void Build() override;

private:
    int m_chosen = -1;
    std::function<void()> m_afterClose;
};
