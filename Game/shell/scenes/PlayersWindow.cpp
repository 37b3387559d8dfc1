#include "shell/scenes/PlayersWindow.h"

#include "ui/UiContext.h"
#include "ui/ScenesManager.h"
#include "core/Utf.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/scenes/AddPlayerWindow.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"

#include <string>

using namespace ORX::vesper;

void CPlayersWindow::Build() {
    for (int slot = 0; slot < kRows; ++slot) {
        CBaseWidget* row = GetChildByTag(TAG_FIRST_ROW + slot, true);
        if (!row)
            continue;
        row->SetCatchTouch(true);
        row->SetEventHandler([this, slot](CBaseWidget*, ui::CBaseWidget_EventType type, ui::CBaseWidget_EventData) {
            if (type != ui::ET_MOUSE_UP)
                return ui::RC_PASS;
            SelectRow(slot);
            return ui::RC_HANDLED;
        });
    }
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
    ShellUi::OnClick(this, TAG_ADD, [this] {
        ShellWindows::AddPlayer()->Open(this, false, [this] {
            Refresh();
            PlayerChanged();
        });
    });
    ShellUi::OnClick(this, TAG_EDIT, [this] {
        CProfileStore* store = GetProfileStore();
        if (store && store->GetCurrentIndex() >= 0)
            ShellWindows::AddPlayer()->Open(this, true, [this] {
                Refresh();
                PlayerChanged();
            });
    });
    ShellUi::OnClick(this, TAG_DELETE, [this] {
        CProfileStore* store = GetProfileStore();
        if (!store || store->GetCurrentIndex() < 0)
            return;
        std::u16string text = ShellUi::Text("dialog_delete_player_text");
        const std::size_t at = text.find(u"%s");
        if (at != std::u16string::npos)
            text.replace(at, 2, ORX::Utf8ToUtf16(store->GetCurrent().GetName()));
        ShellUi::ShowDialog(
            this, "dialog_delete_player_title", text,
            [this] {
                CProfileStore* profiles = GetProfileStore();
                if (!profiles || profiles->GetCurrentIndex() < 0)
                    return;
                profiles->DeletePlayer(profiles->GetCurrentIndex());
                profiles->ApplyCurrentSettings();
                Refresh();
                PlayerChanged();
                // Deleting the last player leads straight to naming a new one.
                if (profiles->GetCreatedCount() == 0)
                    ShellWindows::AddPlayer()->Open(this, false, [this] {
                        Refresh();
                        PlayerChanged();
                    });
            },
            true);
    });
}

void CPlayersWindow::OnShow() { Refresh(); }

void CPlayersWindow::OnHidden() {
    ShellWindows::ApplyProfileVolumes();
    CShellWindow::OnHidden();
}

void CPlayersWindow::Refresh() {
    CProfileStore* store = GetProfileStore();
    if (!store)
        return;
    for (int slot = 0; slot < kRows; ++slot) {
        CBaseWidget* row = GetChildByTag(TAG_FIRST_ROW + slot, true);
        if (!row)
            continue;
        const bool created = slot < store->GetSlotCount() && store->GetPlayer(slot).IsCreated();
        row->SetVisible(created);
        row->SetCatchTouch(created);
        if (!created)
            continue;
        const std::u16string name = ORX::Utf8ToUtf16(store->GetPlayer(slot).GetName());
        ShellUi::SetText(row, 0, name);
        ShellUi::SetText(row, 4, name);
        // The current player's row is the raised jade button with its star; any other lies flat
        // on the paper in dark ink (a faded button would run its gloss edge through the name).
        const bool current = slot == store->GetCurrentIndex();
        for (int tag : {0, 1, 2})
            if (CBaseWidget* part = row->GetChildByTag(tag, true))
                part->SetVisible(current);
        for (int tag : {3, 4})
            if (CBaseWidget* part = row->GetChildByTag(tag, true))
                part->SetVisible(!current);
    }
    const bool any = store->GetCurrentIndex() >= 0;
    if (CBaseWidget* add = GetChildByTag(TAG_ADD, true))
        add->SetDisabled(store->GetCreatedCount() >= CProfileStore::kSlotCount);
    for (int tag : {TAG_EDIT, TAG_DELETE})
        if (CBaseWidget* button = GetChildByTag(tag, true))
            button->SetDisabled(!any);
}

void CPlayersWindow::SelectRow(int slot) {
    CProfileStore* store = GetProfileStore();
    if (!store || slot >= store->GetSlotCount() || !store->GetPlayer(slot).IsCreated())
        return;
    store->SelectPlayer(slot);
    store->ApplyCurrentSettings();
    Refresh();
    PlayerChanged();
}

void CPlayersWindow::PlayerChanged() {
    if (m_playerChanged)
        m_playerChanged();
}
