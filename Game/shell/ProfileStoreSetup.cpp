#include "shell/ProfileStoreSetup.h"

#include "application/Config.h"
#include "application/GameApplication.h"
#include "application/Log.h"
#include "application/Utf.h"
#include "shell/ShellRules.h"
#include "shell/TrophyDefinitions.h"
#include "sound/SoundManager.h"

namespace {

constexpr int kFallbackLevelsCount = 60; // what both games ship; only used when the key is missing

std::unique_ptr<CProfileStore>& StoreSlot() {
    static std::unique_ptr<CProfileStore> store; // lives for the whole run, like the application
    return store;
}

} // namespace

ProfileStoreSettings ReadProfileStoreSettings(const ORX::CConfig& config) {
    ProfileStoreSettings settings;
    settings.gameType = config.String("game_type");
    settings.useDefaultPlayer = config.Bool("use_default_player", false);
    return settings;
}

ProfileContext ReadProfileContext(const ORX::CConfig& config, ORX::IFileSystem& files) {
    ProfileContext context;
    context.levelsInPack = config.Int("levels_in_pack", 20);
    context.levelsCount = config.Int("levels_count", -1);
    if (context.levelsCount < 0) {
        // Without it the stars of every level beyond the guess would be dropped at the next save.
        ORX::Log().Error("levels_count is missing from the configuration; profiles keep " +
                         std::to_string(kFallbackLevelsCount) + " levels.");
        context.levelsCount = kFallbackLevelsCount;
    }
    context.trophyDefinitions = LoadTrophyDefinitions(files);
    return context;
}

CProfileStore& CreateApplicationProfileStore(ORX::CGameApplication& app) {
    auto& store = StoreSlot();
    store = std::make_unique<CProfileStore>(app.Files(), ReadProfileStoreSettings(app.Config()),
                                            ReadProfileContext(app.Config(), app.Files()));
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
    app.CustomCursorEnabled = [] {
        CProfileStore* profiles = GetProfileStore();
        return profiles && profiles->GetCurrent().IsCustomCursor();
    };
    app.SetProfileStore(store.get());
    return *store;
}

CProfileStore* GetProfileStore() { return StoreSlot().get(); }
