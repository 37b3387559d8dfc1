#include "shell/ShellRules.h"

#include <algorithm>
#include <cmath>

namespace ShellRules {

float ClampVolume(float volume) {
    if (std::isnan(volume))
        return 50.0f;
    return std::clamp(volume, 0.0f, 100.0f);
}

bool IsPackOpen(int packIndex, int lastReachedLevel, int levelsInPack) {
    if (levelsInPack <= 0)
        return packIndex == 0;
    return packIndex <= lastReachedLevel / levelsInPack;
}

bool IsLevelOpen(int globalLevel, int lastReachedLevel) { return globalLevel - 1 <= lastReachedLevel; }

int PageCount(int count, int perPage) {
    if (perPage <= 0 || count <= 0)
        return 1;
    return (count + perPage - 1) / perPage;
}

int PageOf(int index, int perPage) { return perPage <= 0 || index < 0 ? 0 : index / perPage; }

int NextTrack(int count, int previous, const std::function<int(int)>& random) {
    if (count <= 0)
        return -1;
    if (count == 1)
        return 0;
    // Drawing from the others directly needs one draw, where re-drawing could loop for long.
    if (previous < 0 || previous >= count)
        return std::clamp(random(count), 0, count - 1);
    const int pick = std::clamp(random(count - 1), 0, count - 2);
    return pick >= previous ? pick + 1 : pick;
}

} // namespace ShellRules
