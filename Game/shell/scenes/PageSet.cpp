#include "shell/scenes/PageSet.h"

#include "shell/scenes/ShellUi.h"
#include "ui/ButtonWidget.h"
#include "ui/WidgetFactory.h"

#include <algorithm>

void CPageSet::MakePages(ORX::vesper::ui::CBaseWidget* pagesArea, ORX::vesper::ui::CBaseWidget* dotsArea, int count) {
    namespace ui = ORX::vesper::ui;
    using ui::CBaseWidget;
    constexpr float kDotSpacing = 48.0f;
    for (int p = 0; p < count; ++p) {
        CBaseWidget* page = ui::CreateWidgetOf<CBaseWidget>();
        page->SetTag(kFirstPageTag + p);
        page->SetSize(pagesArea->GetSize().x, pagesArea->GetSize().y);
        pagesArea->AddChild(page);
        if (dotsArea && count > 1) {
            auto* dot = ui::CreateWidgetOf<ui::CButtonWidget>();
            dot->SetTextureFolder("images/ui/buttons/page");
            dot->SetTag(kFirstButtonTag + p);
            dot->SetPositionX((float(p) - float(count - 1) / 2.0f) * kDotSpacing);
            dotsArea->AddChild(dot);
        }
    }
}

void CPageSet::Bind(ORX::vesper::ui::CBaseWidget* root, int previousTag, int nextTag) {
    m_pages.clear();
    m_buttons.clear();
    for (int j = 0;; ++j) {
        auto* page = root->GetChildByTag(kFirstPageTag + j, true);
        if (!page)
            break;
        m_pages.push_back(page);
    }
    for (int j = 0;; ++j) {
        auto* button = root->GetChildByTag(kFirstButtonTag + j, true);
        if (!button)
            break;
        m_buttons.push_back(button);
        ShellUi::OnClick(root, kFirstButtonTag + j, [this, j] { Show(j); });
    }
    m_previous = root->GetChildByTag(previousTag, true);
    m_next = root->GetChildByTag(nextTag, true);
    ShellUi::OnClick(root, previousTag, [this] { Show(m_current - 1); });
    ShellUi::OnClick(root, nextTag, [this] { Show(m_current + 1); });
    m_current = 0;
}

void CPageSet::Show(int page) {
    if (m_pages.empty())
        return;
    const int usable = m_limit < 0 ? int(m_pages.size()) : std::clamp(m_limit, 1, int(m_pages.size()));
    m_current = std::clamp(page, 0, usable - 1);
    for (int j = 0; j < int(m_pages.size()); ++j) {
        m_pages[std::size_t(j)]->SetVisible(j == m_current);
        m_pages[std::size_t(j)]->SetCatchTouch(j == m_current);
        m_pages[std::size_t(j)]->SetDisabled(j != m_current);
    }
    const bool single = usable < 2;
    for (int j = 0; j < int(m_buttons.size()); ++j) {
        m_buttons[std::size_t(j)]->SetDisabled(j == m_current);
        if (m_limit >= 0)
            m_buttons[std::size_t(j)]->SetVisible(!single && j < usable);
    }
    if (m_previous) {
        m_previous->SetDisabled(m_current == 0);
        m_previous->SetVisible(!single);
    }
    if (m_next) {
        m_next->SetDisabled(m_current + 1 >= usable);
        m_next->SetVisible(!single);
    }
}
