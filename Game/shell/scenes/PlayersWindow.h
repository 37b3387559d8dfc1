#pragma once

#include "shell/scenes/ShellWindow.h"

#include <functional>

// Seven rows of players (the current one bright), add, edit, delete and close.
class CPlayersWindow : public CShellWindow {
public:
    enum Tag { TAG_CLOSE = 100, TAG_ADD = 101, TAG_EDIT = 102, TAG_DELETE = 103, TAG_FIRST_ROW = 400 };
    static constexpr int kRows = 7;

    CPlayersWindow() : CShellWindow("xml/screens/title/players.xml") {}

    void OnShow() override;
    void OnHidden() override;
    void Refresh();
    // Runs when the current player or a name changed (the title shows it).
    void SetPlayerChangedAction(std::function<void()> action) { m_playerChanged = std::move(action); }

protected:
    void Build() override;

private:
    void PlayerChanged();
    std::function<void()> m_playerChanged;
    void SelectRow(int slot);
};
