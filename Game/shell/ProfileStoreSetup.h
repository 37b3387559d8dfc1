#pragma once

#include "shell/ProfileStore.h"

#include <memory>

namespace ORX {
class CConfig;
class CGameApplication;
} // namespace ORX

// Configuration keys of the store with their defaults.
ProfileStoreSettings ReadProfileStoreSettings(const ORX::CConfig& config);
// Level counts from the configuration and the trophy definitions of this edition.
ProfileContext ReadProfileContext(const ORX::CConfig& config, ORX::IFileSystem& files);

// Makes the application's profile store after Init, registers it so that the application
// loads it with the engine and saves it on quit, and makes it the one GetProfileStore returns.
CProfileStore& CreateApplicationProfileStore(ORX::CGameApplication& app);

// The process's profile store; null until CreateApplicationProfileStore ran.
CProfileStore* GetProfileStore();
