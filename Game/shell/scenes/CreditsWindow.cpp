#include "shell/scenes/CreditsWindow.h"

#include "ui/UiContext.h"
#include "shell/scenes/ShellUi.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"

using namespace ORX::vesper;

void CCreditsWindow::Build() {
    m_content = GetChildByTag(TAG_CONTENT, true);
    m_scroll = nullptr;
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
}

void CCreditsWindow::OnShow() {
    if (!m_content)
        return;
    CBaseWidget* lowest = nullptr;
    float maxY = 0.0f;
    for (CBaseWidget* child : m_content->GetChildren()) {
        if (child->GetPosition().y > maxY) {
            maxY = child->GetPosition().y;
            lowest = child;
        }
    }
    if (m_scroll) {
        m_scroll->Destroy();
        m_scroll = nullptr;
    }
    if (!lowest) { // nothing below the top: the list stays still
        m_distance = 0.0f;
        return;
    }
    m_distance = lowest->GetSize().y + lowest->GetPosition().y + kDesignHeight;
    const float seconds = m_distance / kDesignHeight * kSecondsPerScreen;
    m_scroll = helpers::CActionQueue::Create();
    CBaseWidget* content = m_content;
    m_scroll->AddAction(
        new helpers::CCallbackAction([content] { content->SetPosition(ORX::Vector(0, kDesignHeight, 0)); }));
    m_scroll->AddAction(new helpers::CMoveByAction(seconds, content, ORX::Vector(0, -m_distance, 0), 0, -1.0f));
    m_scroll->SetRepeatType(helpers::RepeatType_Unlimited, 0);
    AddChild(m_scroll);
}

void CCreditsWindow::PlayOpenAnimation() {
    SetOpacity(255);
    SetScaleOne(1.0f);
    OnShown();
}

void CCreditsWindow::OnHidden() {
    ShellUi::SaveCurrentProfile();
    if (m_scroll) {
        m_scroll->Destroy();
        m_scroll = nullptr;
    }
    CShellWindow::OnHidden();
    if (m_closed) {
        std::function<void()> closed = std::move(m_closed);
        m_closed = nullptr;
        closed();
    }
}

void CCreditsWindow::OnRenderChange(ORX::RenderChangeType type) {
    CShellWindow::OnRenderChange(type);
    if (type == ORX::RENDER_RESET_END && ORX::vesper::ui::Ui()) {
        const ORX::Vector area = ORX::vesper::ui::Ui()->Screen().visibleArea;
        SetSize(area.x, area.y);
    }
}
