#pragma once

#include "shell/TrophyRecord.h"

#include <functional>
#include <string>
#include <vector>

class ITrophyAnnouncer;

// The game's rules and services every profile of a store shares. The store owns it and keeps
// it at one address for the profiles' whole life.
struct ProfileContext {
    int levelsCount = 0; // level slots are 0..levelsCount, slot 0 holds no level
    int levelsInPack = 20;
    std::vector<TrophyRecord> trophyDefinitions;
    // Name given to a fresh profile; the translated default name once texts are loaded.
    std::function<std::string()> defaultName;
    // Notes that the profile in this slot has changes to save; set by the store, which writes
    // them at its next SaveIfChanged, so a burst of progress costs one write.
    std::function<void(int slot)> changed;
    ITrophyAnnouncer* announcer = nullptr;
    bool singleMode = false; // a game of one mode (Nonograms) always plays relaxed
};

enum ProfileMode { PROFILE_MODE_NORMAL = 0, PROFILE_MODE_RELAXED = 1 };
