#include "shell/scenes/SelectPackWindow.h"

#include "core/Utf.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/ShellRules.h"
#include "shell/scenes/SelectLevelWindow.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/MyLevelsPack.h"
#include "shell/MyLevels.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "ui/ImageWidget.h"

#include <algorithm>
#include <string>

using namespace ORX::vesper;

void CSelectPackWindow::Build() {
    const int levelsInPack = ShellUi::ConfigInt("levels_in_pack", 20);
    const int levelsCount = RunningGame() ? RunningGame()->settings.levelsCount : 0;
    const int shipped = levelsInPack > 0 ? (levelsCount + levelsInPack - 1) / levelsInPack : 1;
    // "My levels" follows the shipped packs while it holds anything.
    const CGameContext* game = RunningGame();
    m_myPackIndex = game && MyLevelsPackNumber(*game) > 0 ? shipped : -1;
    const int packs = shipped + (m_myPackIndex >= 0 ? 1 : 0);
    m_packCount = 0;
    const std::string folder = ShellUi::Game() ? ShellUi::Game()->packPictures : "images/ui/packs/";
    for (int i = 0;; ++i) {
        CBaseWidget* button = GetChildByTag(TAG_FIRST_PACK + i, true);
        if (!button)
            break;
        if (i >= packs) { // a layout with more packs than the library has
            button->SetVisible(false);
            continue;
        }
        ++m_packCount;
        if (auto* picture = dynamic_cast<ui::CImageWidget*>(button->GetChildByTag(i + 1, true)))
            picture->SetTexture(folder + std::to_string(i + 1) + ".png");
        if (auto* locked = dynamic_cast<ui::CImageWidget*>(button->GetChildByTag(i + 11, true)))
            locked->SetTexture(folder + "locked.png");
        ShellUi::SetText(button, 31 + i, i == m_myPackIndex ? ShellUi::Text("select_pack_my") : ShellUi::PackName(i + 1));
        ShellUi::OnClick(this, TAG_FIRST_PACK + i, [this, i] { Choose(i); });
    }
    // Pages the library does not reach (a layout with more pages than packs) and their page
    // buttons leave the window, so the arrows never lead to an empty page.
    m_packsPerPage = 0;
    if (CBaseWidget* first = GetChildByTag(CPageSet::kFirstPageTag, true))
        for (int i = 0; first->GetChildByTag(TAG_FIRST_PACK + i, true); ++i)
            ++m_packsPerPage;
    const int pages = m_packsPerPage > 0 ? std::max(1, (m_packCount + m_packsPerPage - 1) / m_packsPerPage) : 1;
    for (int j = pages;; ++j) {
        CBaseWidget* page = GetChildByTag(CPageSet::kFirstPageTag + j, true);
        CBaseWidget* dot = GetChildByTag(CPageSet::kFirstButtonTag + j, true);
        if (!page && !dot)
            break;
        for (CBaseWidget* widget : {page, dot})
            if (widget && widget->GetParent())
                widget->GetParent()->RemoveChild(widget);
    }
    if (pages == 1)
        if (CBaseWidget* dot = GetChildByTag(CPageSet::kFirstButtonTag, true); dot && dot->GetParent())
            dot->GetParent()->RemoveChild(dot);
    // The page buttons that stay sit centred, as far apart as the layout's first two.
    CBaseWidget* first = GetChildByTag(CPageSet::kFirstButtonTag, true);
    CBaseWidget* second = GetChildByTag(CPageSet::kFirstButtonTag + 1, true);
    if (first && second) {
        const float pitch = second->GetPosition().x - first->GetPosition().x;
        for (int j = 0; j < pages; ++j)
            if (CBaseWidget* dot = GetChildByTag(CPageSet::kFirstButtonTag + j, true))
                dot->SetPosition(ORX::Vector((float(j) - float(pages - 1) / 2.0f) * pitch, dot->GetPosition().y));
    }
    m_pages.Bind(this, TAG_PREVIOUS, TAG_NEXT);
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
}

void CSelectPackWindow::Open(CBaseWidget* parent) {
    // An import since the window was built may have made "My levels" appear.
    const CGameContext* game = RunningGame();
    if ((game && MyLevelsPackNumber(*game) > 0) != (m_myPackIndex >= 0))
        OnCreate();
    ShellUi::ShowOn(this, parent);
}

void CSelectPackWindow::OnShow() {
    m_chosen = false;
    Refresh(false);
    // Open on the page of the newest open pack: that is where the player goes on.
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    const int last = profile ? profile->GetLastReachedLevel() : 0;
    const int levelsInPack = ShellUi::ConfigInt("levels_in_pack", 20);
    int newest = 0;
    while (newest + 1 < m_packCount && ShellRules::IsPackOpen(newest + 1, last, levelsInPack))
        ++newest;
    m_pages.Show(m_packsPerPage > 0 ? newest / m_packsPerPage : 0);
}

void CSelectPackWindow::Refresh(bool allOpen) {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    const int levelsInPack = ShellUi::ConfigInt("levels_in_pack", 20);
    const int last = profile ? profile->GetLastReachedLevel() : 0;
    for (int i = 0; i < m_packCount; ++i) {
        CBaseWidget* button = GetChildByTag(TAG_FIRST_PACK + i, true);
        const bool mine = i == m_myPackIndex;
        const bool open = allOpen || mine || ShellRules::IsPackOpen(i, last, levelsInPack);
        button->SetDisabled(!open);
        button->SetCatchTouch(open);
        if (CBaseWidget* picture = button->GetChildByTag(i + 1, true))
            picture->SetVisible(open);
        if (CBaseWidget* locked = button->GetChildByTag(i + 11, true))
            locked->SetVisible(!open);
        int stars = profile ? profile->GetPackStars(i) : 0;
        int most = levelsInPack * 3;
        if (mine) {
            const CMyLevels& levels = *RunningGame()->myLevels;
            stars = levels.TotalStars(profile ? profile->GetCurrentMode() : 0);
            most = levels.Count() * 3;
        }
        ShellUi::SetText(button, i + 21, ORX::Utf8ToUtf16(std::to_string(stars) + "/" + std::to_string(most)));
    }
}

void CSelectPackWindow::Choose(int pack) {
    m_chosen = true;
    CSelectLevelWindow* levels = ShellWindows::SelectLevel();
    levels->SetPackIndex(pack);
    levels->SetLevel(-1);
    levels->SetShowInstantly(true);
    if (CBaseWidget* parent = GetParent())
        ShellUi::ShowOn(levels, parent);
    Hide();
}

void CSelectPackWindow::PlayCloseAnimation() {
    if (!m_chosen) {
        CShellWindow::PlayCloseAnimation();
        return;
    }
    // The level window takes this one's place at once; a fading copy beneath it would stay
    // frozen, since a modal window stops the updates of what lies beneath.
    SetOpacity(0);
    OnHidden();
}

void CSelectPackWindow::OnHidden() {
    CShellWindow::OnHidden();
    CSelectLevelWindow* levels = ShellWindows::SelectLevel();
    if (!m_chosen && !levels->IsOpenedFromGame() && levels->IsOpen())
        levels->Hide();
}

ui::ReturnCodes CSelectPackWindow::KeyUp(int key) {
    if (key == kCheatKey && IsOpen() && ShellUi::ConfigBool("cheats", false)) {
        Refresh(true);
        return ui::RC_HANDLED;
    }
    return CShellWindow::KeyUp(key);
}
