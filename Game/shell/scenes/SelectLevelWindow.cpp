#include "shell/scenes/SelectLevelWindow.h"

#include "core/Utf.h"
#include "shell/LevelLaunch.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/ShellRules.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/MyLevelsPack.h"
#include "shell/scenes/ShellUi.h"
#include "shell/MyLevels.h"
#include "ui/ButtonWidget.h"
#include "ui/WidgetFactory.h"

#include <algorithm>
#include <string>

using namespace ORX::vesper;

namespace {

constexpr float kCellWidth = 132.0f;
constexpr float kCellHeight = 138.0f;

} // namespace

void CSelectLevelWindow::Build() {
    m_buttons.clear();
    CBaseWidget* pagesArea = GetChildByTag(TAG_PAGES, true);
    CBaseWidget* dotsArea = GetChildByTag(TAG_PAGE_BUTTONS, true);
    const int levelsInPack = std::max(1, ShellUi::ConfigInt("levels_in_pack", 20));
    const int pageCount = ShellRules::PageCount(levelsInPack, kLevelsPerPage);
    if (pagesArea) {
        CPageSet::MakePages(pagesArea, dotsArea, pageCount);
        const int rows = (kLevelsPerPage + kColumns - 1) / kColumns;
        for (int j = 0; j < levelsInPack; ++j) {
            CBaseWidget* page =
                pagesArea->GetChildByTag(CPageSet::kFirstPageTag + ShellRules::PageOf(j, kLevelsPerPage), false);
            auto* button = ui::CreateWidgetOf<ui::CButtonWidget>();
            button->LoadFromFile("xml/templates/level_button.xml");
            button->SetTag(TAG_FIRST_LEVEL + j);
            button->SetName("level_" + std::to_string(j + 1));
            const int onPage = j % kLevelsPerPage;
            button->SetPosition(ORX::Vector((float(onPage % kColumns) - float(kColumns - 1) / 2.0f) * kCellWidth,
                                            (float(onPage / kColumns) - float(rows - 1) / 2.0f) * kCellHeight));
            page->AddChild(button);
            m_buttons.push_back(button);
            ShellUi::OnClick(page, TAG_FIRST_LEVEL + j, [this, j] { Choose(j); });
        }
    }
    m_pages.Bind(this, TAG_PREVIOUS, TAG_NEXT);
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
}

void CSelectLevelWindow::OnShow() {
    const CGameContext* game = RunningGame();
    const bool mine = game && IsMyLevelsPack(*game, m_packIndex + 1);
    ShellUi::SetText(this, TAG_TITLE, mine ? ShellUi::Text("select_pack_my") : ShellUi::PackName(m_packIndex + 1));
    Refresh(false);
    const int imported = mine ? MyLevelsCount(*game) : 0;
    m_pages.Limit(mine ? (imported + kLevelsPerPage - 1) / kLevelsPerPage : -1);
    int page = 0;
    if (m_fromGame && m_level > 0)
        page = ShellRules::PageOf(m_level - 1, kLevelsPerPage);
    m_pages.Show(page);
}

void CSelectLevelWindow::PlayOpenAnimation() {
    if (!m_instant) {
        CShellWindow::PlayOpenAnimation();
        return;
    }
    // Straight from the pack window, which is closing in the same place.
    m_instant = false;
    SetOpacity(255);
    SetScaleOne(1.0f);
    OnShown();
}

void CSelectLevelWindow::Refresh(bool allOpen) {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    const int last = profile ? profile->GetLastReachedLevel() : 0;
    const int mode = profile ? profile->GetCurrentMode() : 0;
    const int count = int(m_buttons.size());
    // "My levels" shows each imported level, all open, numbered within the pack.
    const CGameContext* game = RunningGame();
    const CMyLevels* mine = game && IsMyLevelsPack(*game, m_packIndex + 1) ? game->myLevels : nullptr;
    for (int j = 0; j < count; ++j) {
        ui::CButtonWidget* button = m_buttons[std::size_t(j)];
        button->SetVisible(!mine || j < mine->Count());
        const int level = mine ? j + 1 : GlobalLevel(m_packIndex + 1, j + 1, count);
        const bool open = allOpen || (mine ? j < mine->Count() : ShellRules::IsLevelOpen(level, last));
        int stars = allOpen ? 3 : (profile && open ? profile->GetLevelStars(mode, level) : 0);
        if (mine && open && !allOpen)
            stars = mine->Level(level).stars[std::clamp(mode, 0, 1)];
        button->SetDisabled(!open);
        button->SetCatchTouch(open);
        CBaseWidget* openFace = button->GetChildByTag(TAG_OPEN_FACE, false);
        CBaseWidget* lockedFace = button->GetChildByTag(TAG_LOCKED_FACE, false);
        const std::u16string number = ORX::Utf8ToUtf16(std::to_string(level));
        if (openFace) {
            openFace->SetVisible(open);
            ShellUi::SetText(openFace, 1, number);
            for (int s = 0; s < 3; ++s) {
                if (CBaseWidget* full = openFace->GetChildByTag(2 + s, true))
                    full->SetVisible(s < stars);
                if (CBaseWidget* empty = openFace->GetChildByTag(12 + s, true))
                    empty->SetVisible(s >= stars);
            }
        }
        if (lockedFace) {
            lockedFace->SetVisible(!open);
            ShellUi::SetText(lockedFace, 1, number);
        }
    }
}

void CSelectLevelWindow::Choose(int buttonIndex) {
    const int pack = m_packIndex + 1;
    const int level = buttonIndex + 1;
    m_level = level;
    Hide();
    if (m_choose)
        m_choose(pack, level);
}

ui::ReturnCodes CSelectLevelWindow::KeyUp(int key) {
    if (key == kCheatKey && IsOpen() && ShellUi::ConfigBool("cheats", false)) {
        Refresh(true);
        return ui::RC_HANDLED;
    }
    return CShellWindow::KeyUp(key);
}
