#include "shell/scenes/SceneComingSoon.h"

#include "ui/ScenesManager.h"
#include "core/Utf.h"
#include "shell/LevelLaunch.h"
#include "shell/scenes/SceneTitle.h"
#include "shell/scenes/SelectLevelWindow.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/InstantActions.h"

#include <string>

using namespace ORX::vesper;

void CSceneComingSoon::Load() {
    DestroyChildren();
    LoadFromFile("xml/screens/common/coming_soon.xml");
    const LevelRequest& level = PendingLevel();
    std::u16string text = ShellUi::Text("coming_soon_text");
    const std::size_t at = text.find(u"%s");
    if (at != std::u16string::npos)
        text.replace(at, 2, ORX::Utf8ToUtf16(std::to_string(level.pack) + "-" + std::to_string(level.level)));
    ShellUi::SetText(this, 401, text);
    ShellUi::OnClick(this, 100, [this] { Leave(); });
    helpers::CActionQueue* queue = ShellUi::Sequence(this);
    queue->AddAction(new helpers::CSleepAction(kSeconds));
    ShellUi::AddCallback(queue, [this] { Leave(); });
}

void CSceneComingSoon::Leave() {
    if (m_left)
        return;
    m_left = true;
    auto* scenes = managers::CScenesManager::Current();
    if (!scenes)
        return;
    const int packIndex = PendingLevel().pack - 1;
    scenes->StartScene("title");
    // Back where the player was: the level selection of the same pack.
    if (CSceneTitle* title = CSceneTitle::Current()) {
        CSelectLevelWindow* levels = ShellWindows::SelectLevel();
        levels->SetPackIndex(packIndex);
        levels->SetShowInstantly(false);
        ShellUi::ShowOn(levels, title);
    }
}
