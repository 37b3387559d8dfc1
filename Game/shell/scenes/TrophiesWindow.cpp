#include "shell/scenes/TrophiesWindow.h"

#include "core/Utf.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/ShellRules.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ButtonWidget.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"

#include <algorithm>
#include <cstdlib>

using namespace ORX::vesper;

namespace {

constexpr float kCellWidth = 540.0f;
constexpr float kCellHeight = 150.0f;
constexpr int kColumns = 2;

int TrophyNumber(const std::string& id) {
    const std::size_t underscore = id.rfind('_');
    return underscore == std::string::npos ? 0 : std::atoi(id.c_str() + underscore + 1);
}

void ReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& with) {
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

void CTrophiesWindow::Build() {
    // The cells follow this edition's trophy list (in the order of the numbers in the ids),
    // since the ids leave gaps a fixed layout would show as empty cells.
    m_ids.clear();
    if (const CGamePlayer* profile = ShellUi::CurrentProfile())
        for (const auto& [id, record] : profile->GetTrophies(0))
            m_ids.push_back(id);
    std::sort(m_ids.begin(), m_ids.end(),
              [](const std::string& a, const std::string& b) { return TrophyNumber(a) < TrophyNumber(b); });

    CBaseWidget* pagesArea = GetChildByTag(TAG_PAGES, true);
    CBaseWidget* dotsArea = GetChildByTag(TAG_PAGE_BUTTONS, true);
    const int pageCount = ShellRules::PageCount(int(m_ids.size()), kCellsPerPage);
    if (pagesArea) {
        CPageSet::MakePages(pagesArea, dotsArea, pageCount);
        const int rows = kCellsPerPage / kColumns;
        for (int k = 0; k < int(m_ids.size()); ++k) {
            CBaseWidget* page =
                pagesArea->GetChildByTag(CPageSet::kFirstPageTag + ShellRules::PageOf(k, kCellsPerPage), false);
            CBaseWidget* cell = ui::CreateWidgetOf<CBaseWidget>();
            cell->LoadFromFile("xml/templates/trophy_cell.xml");
            cell->SetTag(TAG_FIRST_CELL + k);
            const int onPage = k % kCellsPerPage;
            cell->SetPosition(ORX::Vector((float(onPage % kColumns) - float(kColumns - 1) / 2.0f) * kCellWidth,
                                          (float(onPage / kColumns) - float(rows - 1) / 2.0f) * kCellHeight));
            if (auto* picture = dynamic_cast<ui::CImageWidget*>(cell->GetChildByTag(200, true)))
                picture->SetTexture("images/trophies/" + m_ids[std::size_t(k)] + ".png");
            page->AddChild(cell);
        }
    }
    m_pages.Bind(this, TAG_PREVIOUS, TAG_NEXT);
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
    ShellUi::OnClick(this, TAG_NORMAL_TAB, [this] { SetMode(0); });
    ShellUi::OnClick(this, TAG_RELAXED_TAB, [this] { SetMode(1); });
    if (!ShellUi::Game() || !ShellUi::Game()->choosesMode)
        for (int tag : {TAG_NORMAL_TAB, TAG_RELAXED_TAB})
            if (CBaseWidget* tab = GetChildByTag(tag, true))
                tab->SetVisible(false);
    m_summaryPattern = ShellUi::Text("trophies_summary");
}

void CTrophiesWindow::OnShow() {
    Refresh();
    m_pages.Show(0);
}

void CTrophiesWindow::SetMode(int mode) {
    if (CGamePlayer* profile = ShellUi::CurrentProfile()) {
        profile->SetCurrentMode(mode);
        ShellUi::SaveCurrentProfile();
    }
    Refresh();
    m_pages.Show(0);
}

void CTrophiesWindow::Refresh() {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    if (!profile)
        return;
    const int mode = profile->GetCurrentMode();
    if (ShellUi::Game() && ShellUi::Game()->choosesMode) {
        if (CBaseWidget* normal = GetChildByTag(TAG_NORMAL_TAB, true))
            normal->SetDisabled(mode == 0);
        if (CBaseWidget* relaxed = GetChildByTag(TAG_RELAXED_TAB, true))
            relaxed->SetDisabled(mode == 1);
    }
    m_done = 0;
    for (int k = 0; k < int(m_ids.size()); ++k) {
        CBaseWidget* cell = GetChildByTag(TAG_FIRST_CELL + k, true);
        if (!cell)
            continue;
        const std::string& id = m_ids[std::size_t(k)];
        const TrophyRecord* record = profile->FindTrophy(mode, id);
        const int count = record ? record->count : 0;
        const int need = record ? record->need : 0;
        const bool done = record && (record->done || count >= need);
        if (done)
            ++m_done;
        ShellUi::SetText(cell, 100, ShellUi::Text(id + "_title"));
        ShellUi::SetText(cell, 101, ShellUi::Text(id + "_description"));
        if (CBaseWidget* mark = cell->GetChildByTag(1, true))
            mark->SetVisible(done);
        if (CBaseWidget* open = cell->GetChildByTag(2, true))
            open->SetVisible(!done);
        if (CBaseWidget* picture = cell->GetChildByTag(200, true))
            picture->SetOpacity(done ? 255.0f : 110.0f);
        ShellUi::SetText(cell, 3, ORX::Utf8ToUtf16(std::to_string(std::min(count, need)) + "/" + std::to_string(need)));
        if (CBaseWidget* progress = cell->GetChildByTag(3, true))
            progress->SetVisible(!done);
    }
    std::u16string summary = m_summaryPattern;
    ReplaceAll(summary, u"%s", ORX::Utf8ToUtf16(std::to_string(m_done)));
    ReplaceAll(summary, u"%v", ORX::Utf8ToUtf16(std::to_string(m_ids.size())));
    ShellUi::SetText(this, TAG_SUMMARY, summary);
}
