#include "shell/ProfileStoreSetup.h"

#include "core/Log.h"
#include "resources/Config.h"
#include "shell/TrophyDefinitions.h"

namespace {

constexpr int kFallbackLevelsCount = 60; // what both games ship; only used when the key is missing

std::unique_ptr<CProfileStore>& StoreSlot() {
    static std::unique_ptr<CProfileStore> store; // lives for the whole run, like the application
    return store;
}

} // namespace

ProfileStoreSettings ReadProfileStoreSettings(const ORX::CConfig& config, bool hasGame, bool singleMode) {
    ProfileStoreSettings settings;
    settings.hasGame = hasGame;
    settings.singleMode = singleMode;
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

CProfileStore& InstallProfileStore(std::unique_ptr<CProfileStore> store) {
    StoreSlot() = std::move(store);
    return *StoreSlot();
}

CProfileStore* GetProfileStore() { return StoreSlot().get(); }
