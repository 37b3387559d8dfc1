#include "shell/scenes/LevelWindow.h"

#include "ui/ButtonWidget.h"
#include "ui/TextButtonWidget.h"

using namespace ORX::vesper::ui;

void CLevelWindow::Load(const std::string& layout) {
    LoadFromFile(layout);
    SetModal(true);
    SetVisible(true);
}

void CLevelWindow::Bind(int tag, std::function<void()> action) {
    m_actions[tag] = std::move(action);
    CBaseWidget* found = GetChildByTag(tag, true);
    auto choose = [this, tag] {
        if (!IsOpen())
            return;
        m_choice = tag;
        Hide();
    };
    if (auto* button = dynamic_cast<CButtonWidget*>(found))
        button->SetClickCallback([choose](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                choose();
        });
    else if (auto* textButton = dynamic_cast<CTextButtonWidget*>(found))
        textButton->SetClickCallback([choose](CBaseWidget*, CTextButtonWidget_EventType type) {
            if (type == TBE_CLICK)
                choose();
        });
}

void CLevelWindow::OnButton(int tag, std::function<void()> action) {
    CBaseWidget* found = GetChildByTag(tag, true);
    auto act = [this, action = std::move(action)] {
        if (IsOpen() && action)
            action();
    };
    if (auto* button = dynamic_cast<CButtonWidget*>(found))
        button->SetClickCallback([act](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                act();
        });
    else if (auto* textButton = dynamic_cast<CTextButtonWidget*>(found))
        textButton->SetClickCallback([act](CBaseWidget*, CTextButtonWidget_EventType type) {
            if (type == TBE_CLICK)
                act();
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
