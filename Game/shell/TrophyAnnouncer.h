#pragma once

#include "shell/TrophyRecord.h"

// What the profile needs from the trophy popup. Without one, completed trophies wait in the
// profile's queue until a popup exists to show them.
class ITrophyAnnouncer {
public:
    virtual ~ITrophyAnnouncer() = default;
    // False for trophies that complete silently (no description text in the current language).
    virtual bool IsAnnounced(const std::string& id) const = 0;
    virtual bool IsShowing() const = 0;
    virtual void Show(const TrophyRecord& trophy) = 0;
};
