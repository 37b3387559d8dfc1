#pragma once

#include "shell/ProfileStore.h"

#include <memory>

namespace ORX {
class CConfig;
} // namespace ORX

// The store's settings for the game that runs (none: no profiles) and the configuration's
// keys with their defaults.
ProfileStoreSettings ReadProfileStoreSettings(const ORX::CConfig& config, bool hasGame, bool singleMode);
// Level counts from the configuration and the trophy definitions of this edition.
ProfileContext ReadProfileContext(const ORX::CConfig& config, ORX::IFileSystem& files);

// Makes the store the one GetProfileStore returns, for the rest of the run.
CProfileStore& InstallProfileStore(std::unique_ptr<CProfileStore> store);

// The process's profile store; null until one was installed.
CProfileStore* GetProfileStore();
