#include "ApplicationProfiles.h"

#include "application/GameApplication.h"
#include "application/ProfileStoreHook.h"
#include "core/Utf.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/ShellRules.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/SaveFailureNotice.h"
#include "ui/ScenesManager.h"

namespace {

// The application loads the profiles with the engine, writes play's changes once per frame and
// saves everything when the player quits.
class CApplicationProfiles final : public ORX::IProfileStore {
public:
    explicit CApplicationProfiles(CProfileStore& store) : m_store(store) {}
    void LoadAll(const std::string& company, const std::string& product, const std::string& publisher) override {
        m_store.LoadAll(company, product, publisher);
    }
    void SaveIfChanged() override {
        m_store.SaveIfChanged();
        if (auto* scenes = ORX::vesper::managers::CScenesManager::Current())
            m_notice.ShowWhenPossible(scenes->GetScene());
    }
    void SaveAll() override { m_store.SaveAll(); }
    CSaveFailureNotice& Notice() { return m_notice; }

private:
    CProfileStore& m_store;
    CSaveFailureNotice m_notice;
};

} // namespace

CProfileStore& CreateApplicationProfileStore(ORX::CGameApplication& app, const CGameDescriptor* game) {
    CProfileStore* store = &InstallProfileStore(std::make_unique<CProfileStore>(
        app.Files(), ReadProfileStoreSettings(app.Config(), game != nullptr, game && !game->choosesMode),
        ReadProfileContext(app.Config(), app.Files())));
    store->SetSettingsApplier([&app](const CBasePlayer& player) {
        if (app.IsFullscreen() != player.IsFullscreen())
            app.SetFullscreen(player.IsFullscreen());
        // The groups keep their volume for sounds loaded later (the preloader loads the list).
        app.Sound().SetGroupVolume(ShellRules::ClampVolume(player.GetMusicVolume()) / 100.0f, "music");
        app.Sound().SetGroupVolume(ShellRules::ClampVolume(player.GetSoundVolume()) / 100.0f, "sounds");
    });
    store->SetDefaultName(
        [&app] { return ORX::Utf16ToUtf8(app.Localization().GetText("common_default_player_name")); });
    // The window layer's fullscreen toggles and cursor questions go to the current player.
    app.StoreFullscreenSetting = [](bool on) {
        if (CProfileStore* profiles = GetProfileStore()) {
            profiles->GetCurrent().SetFullscreen(on);
            profiles->SaveCurrent();
        }
    };
    app.CustomCursorSetting = [] {
        CProfileStore* profiles = GetProfileStore();
        return profiles && profiles->GetCurrent().IsCustomCursor();
    };
    static CApplicationProfiles hook(*store);
    store->SetSaveFailureListener([](const std::string& reason) { hook.Notice().Report(reason); });
    app.SetProfileStore(&hook);
    return *store;
}
