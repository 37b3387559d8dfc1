#include "shell/scenes/GameModeWindow.h"

#include "shell/ProfileGamePlayer.h"
#include "shell/scenes/ShellUi.h"

void CGameModeWindow::Build() {
    ShellUi::OnClick(this, TAG_NORMAL, [this] {
        m_chosen = 0;
        Hide();
    });
    ShellUi::OnClick(this, TAG_RELAXED, [this] {
        m_chosen = 1;
        Hide();
    });
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
}

void CGameModeWindow::OnHidden() {
    CShellWindow::OnHidden();
    // Closing without a choice (Escape, close button) goes back to the title.
    if (m_chosen < 0)
        return;
    if (CGamePlayer* profile = ShellUi::CurrentProfile()) {
        profile->SetCurrentMode(m_chosen);
        ShellUi::SaveCurrentProfile();
    }
    if (m_afterClose)
        m_afterClose();
}
