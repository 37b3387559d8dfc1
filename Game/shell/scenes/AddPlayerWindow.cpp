#include "shell/scenes/AddPlayerWindow.h"

#include "core/Console.h"
#include "core/Utf.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/scenes/ShellUi.h"
#include "ui/InputTextWidget.h"

using namespace ORX::vesper;

namespace {

// Letters of the five languages and their neighbours (Latin-1, Latin Extended-A, Cyrillic), so
// "Łucja Šimková" or "Ğül" can be typed as they are written.
std::u16string NameCharacters() {
    std::u16string allowed = ui::CInputTextWidget::DefaultAllowedCharacters();
    for (char16_t c = 0xC0; c <= 0x17F; ++c)
        if (c != 0xD7 && c != 0xF7) // × and ÷ are not letters
            allowed += c;
    for (char16_t c = 0x400; c <= 0x45F; ++c)
        allowed += c;
    allowed += u"-_.' "; // a space between first and last name
    return allowed;
}

} // namespace

void CAddPlayerWindow::Build() {
    m_input = GetChildByTagAs<ui::CInputTextWidget>(TAG_INPUT);
    if (m_input) {
        m_input->SetAllowedCharacters(NameCharacters());
        m_input->SetMaxLength(kMaxNameLength);
    } else {
        ORX::ConsoleNotice("Warning! Window add player input text cant find");
    }
    if (!ShellUi::OnClick(this, TAG_OK, [this] { Confirm(); }))
        ORX::ConsoleNotice("Warning! Window add player ok button cant find");
    if (!ShellUi::OnClick(this, TAG_CANCEL, [this] { Hide(); }))
        ORX::ConsoleNotice("Warning! Window add player cancel button cant find");
}

void CAddPlayerWindow::Open(CBaseWidget* parent, bool editMode, std::function<void()> afterSuccess) {
    m_editMode = editMode;
    m_afterSuccess = std::move(afterSuccess);
    CProfileStore* store = GetProfileStore();
    const bool mustName = !store || store->GetCreatedCount() == 0;
    SetCloseOnEscape(!mustName);
    if (CBaseWidget* cancel = GetChildByTag(TAG_CANCEL, true)) {
        cancel->SetVisible(!mustName);
        cancel->SetDisabled(mustName);
        // Alone, OK sits in the middle; beside cancel, mirrored to it.
        if (CBaseWidget* ok = GetChildByTag(TAG_OK, true))
            ok->SetPositionX(mustName ? 0.0f : -cancel->GetPosition().x);
    }
    ShellUi::SetText(this, TAG_TITLE, ShellUi::Text(editMode ? "edit_player_title" : "add_player_title"));
    if (m_input) {
        std::u16string start;
        if (editMode && store)
            start = ORX::Utf8ToUtf16(store->GetCurrent().GetName());
        m_input->SetText(start);
        m_input->SetFocus(true);
    }
    ShellUi::ShowOn(this, parent);
}

void CAddPlayerWindow::Confirm() {
    CProfileStore* store = GetProfileStore();
    if (!store || !m_input || !IsOpen())
        return;
    // Spaces around a name are never meant: "  " is no name, " Ann" is Ann.
    std::u16string typed = m_input->GetText();
    typed.erase(0, typed.find_first_not_of(u' '));
    typed.erase(typed.find_last_not_of(u' ') + 1);
    const std::string name = ORX::Utf16ToUtf8(typed);
    if (name.empty()) {
        ShellUi::ShowDialog(this, "dialog_empty_name_title", ShellUi::Text("dialog_empty_name_text"));
        return;
    }
    if (store->IsNameTaken(name, m_editMode)) {
        ShellUi::ShowDialog(this, "dialog_duplicate_name_title", ShellUi::Text("dialog_duplicate_name_text"));
        return;
    }
    if (m_editMode) {
        store->GetCurrent().SetName(name);
        store->SaveAll();
    } else if (!store->AddPlayer(name)) {
        return;
    }
    store->ApplyCurrentSettings();
    if (m_afterSuccess)
        m_afterSuccess();
    Hide();
}

ui::ReturnCodes CAddPlayerWindow::KeyUp(int key) {
    const ui::ReturnCodes code = CShellWindow::KeyUp(key);
    if (key == kEnterKey && IsOpen() && !IsDisabled()) {
        // Enter belongs to the dialog when one is open over this window.
        for (CBaseWidget* child : GetChildren())
            if (auto* window = dynamic_cast<ui::CWindowWidget*>(child); window && window->IsOpen())
                return code;
        Confirm();
        return ui::RC_HANDLED;
    }
    return code;
}
