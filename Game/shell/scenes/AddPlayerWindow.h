#pragma once

#include "shell/scenes/ShellWindow.h"

#include <functional>

namespace ORX::vesper::ui {
class CInputTextWidget;
}

// Names a new player or renames the current one. Enter confirms, Escape cancels (unless there
// is no player yet: a first start cannot go on without one).
class CAddPlayerWindow : public CShellWindow {
public:
    enum Tag { TAG_OK = 100, TAG_CANCEL = 101, TAG_TITLE = 400, TAG_INPUT = 401 };
    static constexpr int kEnterKey = 13;
    static constexpr int kMaxNameLength = 20; // a first and a last name

    CAddPlayerWindow() : CShellWindow("xml/screens/title/window_add_player.xml") {}

    void Open(CBaseWidget* parent, bool editMode, std::function<void()> afterSuccess);
    void Confirm();
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;
    bool IsEditMode() const { return m_editMode; }

protected:
    void Build() override;

private:
    ORX::vesper::ui::CInputTextWidget* m_input = nullptr;
    bool m_editMode = false;
    std::function<void()> m_afterSuccess;
};
