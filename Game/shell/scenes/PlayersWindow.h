#pragma once

#include "shell/scenes/ShellWindow.h"

// Seven rows of players (the current one bright), add, edit, delete and close.
class CPlayersWindow : public CShellWindow {
public:
    enum Tag { TAG_CLOSE = 100, TAG_ADD = 101, TAG_EDIT = 102, TAG_DELETE = 103, TAG_FIRST_ROW = 400 };
    static constexpr int kRows = 7;

    CPlayersWindow() : CShellWindow("xml/screens/title/players.xml") {}

    void OnShow() override;
    void OnHidden() override;
    void Refresh();

protected:
    void Build() override;

private:
    void SelectRow(int slot);
};
