#include "GameStart.h"

#include "application/GameApplication.h"
#include "application/ScenesManager.h"
#include "script/ScriptRunner.h"
#include "shell/ProfileStoreSetup.h"
#include "ui/CursorWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"

using ORX::vesper::managers::CScenesManager;

void InstallGameStart(ORX::CGameApplication& app) {
    CScenesManager::InstallForwarders(app);
    app.OnInit = [&app] {
        CScenesManager& scenes = CScenesManager::Instance();
        CScenesManager::MakeCurrent(&scenes);
        scenes.CreateOverlay();
        if (auto* cursor = dynamic_cast<ORX::vesper::ui::CCursorWidget*>(scenes.GetCursor())) {
            cursor->SetPicture("images/cursor.png");
            cursor->SetScaleOne(0.75f);
        }
        if (ORX::vesper::ui::CTextWidget* overlay = scenes.GetDebugText())
            overlay->SetFontAndText("text", overlay->GetText());
        ORX::vesper::ui::CWidgetFactory::Instance();
        scenes.setCustomCursor = [](bool on) {
            if (CProfileStore* profiles = GetProfileStore()) {
                profiles->GetCurrent().SetCustomCursor(on);
                profiles->SaveCurrent();
            }
        };
        scenes.onReload = [&app] {
            app.Localization().Load(app.Resources(), app.Files(), app.stringsFile, app.Screen().locale,
                                    app.Config().String("locale"));
        };
        scenes.StartScene(app.Config().String("start_scene"));
        ORX::script::StartScripting(app);
    };
}
