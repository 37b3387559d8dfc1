#include "shell/scenes/SaveFailureNotice.h"

#include "core/Utf.h"
#include "shell/scenes/SceneSplash.h"
#include "shell/scenes/ScenePreloader.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ConfirmWindow.h"

void CSaveFailureNotice::Report(const std::string& reason) {
    m_reason = reason;
    m_waiting = true;
}

void CSaveFailureNotice::ShowWhenPossible(ORX::vesper::ui::CBaseWidget* scene) {
    if (!m_waiting || !scene || dynamic_cast<CSceneSplash*>(scene) || dynamic_cast<CScenePreloader*>(scene))
        return;
    if (ORX::vesper::ui::CConfirmWindow::Shared()->IsOpen())
        return;
    m_waiting = false;
    ShellUi::ShowDialog(scene, "dialog_save_failed_title",
                        ShellUi::Replace(ShellUi::Text("dialog_save_failed_text"), u"%s", ORX::Utf8ToUtf16(m_reason)));
}
