#include "shell/scenes/LevelWindow.h"

#include "shell/scenes/ShellUi.h"

using namespace ORX::vesper::ui;

void CLevelWindow::Load(const std::string& layout) {
    LoadFromFile(layout);
    SetModal(true);
    SetVisible(true);
}

void CLevelWindow::Bind(int tag, std::function<void()> action) {
    m_actions[tag] = std::move(action);
    ShellUi::OnClick(this, tag, [this, tag] {
        if (!IsOpen())
            return;
        m_choice = tag;
        Hide();
    });
}

void CLevelWindow::OnButton(int tag, std::function<void()> action) {
    ShellUi::OnClick(this, tag, [this, action = std::move(action)] {
        if (IsOpen() && action)
            action();
    });
}

void CLevelWindow::CloseThen(std::function<void()> then) {
    if (!IsOpen())
        return;
    m_then = std::move(then);
    Hide();
}

void CLevelWindow::OnShow() {
    m_choice = -1;
    if (m_onShow)
        m_onShow();
}

void CLevelWindow::OnHidden() {
    const int choice = m_choice;
    m_choice = -1;
    if (auto then = std::move(m_then)) {
        m_then = nullptr;
        then();
        return;
    }
    auto found = m_actions.find(choice);
    if (found != m_actions.end() && found->second)
        found->second();
    else if (m_default)
        m_default();
}
