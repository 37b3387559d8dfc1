#include "shell/scenes/TrophyWindow.h"

#include "ui/ScenesManager.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ImageWidget.h"

using namespace ORX::vesper;

void CTrophyWindow::Build() {
    SetOpenSound("trophy");
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
}

bool CTrophyWindow::IsAnnounced(const std::string& id) const {
    return ShellUi::HasText(id + "_description");
}

void CTrophyWindow::SetContent(const std::string& id) {
    m_id = id;
    ShellUi::SetText(this, TAG_TITLE, ShellUi::Text(id + "_title"));
    ShellUi::SetText(this, TAG_DESCRIPTION, ShellUi::Text(id + "_description"));
    if (auto* picture = GetChildByTagAs<ui::CImageWidget>(TAG_PICTURE))
        picture->SetTexture("images/trophies/" + id + ".png");
}

void CTrophyWindow::Show(const TrophyRecord& trophy) {
    auto* scenes = managers::CScenesManager::Current();
    if (!scenes || !scenes->GetRoot())
        return;
    SetContent(trophy.id);
    if (GetParent() != scenes->GetRoot()) {
        if (CBaseWidget* parent = GetParent())
            parent->RemoveChild(this);
        scenes->GetRoot()->AddChild(this);
    }
    SetLayer(kLayer);
    CWindowWidget::Show();
}

void CTrophyWindow::OnHidden() {
    CShellWindow::OnHidden();
    if (CGamePlayer* profile = ShellUi::CurrentProfile())
        profile->ShowNextTrophy();
}
