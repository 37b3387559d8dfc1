#include "nonograms/scene/NonogramsWindow.h"

#include "ui/ButtonWidget.h"
#include "ui/TextButtonWidget.h"

using namespace ORX::vesper::ui;

void CNonogramsWindow::Load(const std::string& layout) {
    LoadFromFile(layout);
    SetModal(true);
    SetVisible(true);
}

void CNonogramsWindow::Bind(int tag, std::function<void()> action) {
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

void CNonogramsWindow::OnShow() {
    m_choice = -1;
    if (m_onShow)
        m_onShow();
}

void CNonogramsWindow::OnHidden() {
    const int choice = m_choice;
    m_choice = -1;
    auto found = m_actions.find(choice);
    if (found != m_actions.end() && found->second)
        found->second();
    else if (m_default)
        m_default();
}
