#pragma once

#include <functional>

// Small rules of the title hub that need no window: volumes, locks, pages and the playlist order.
namespace ShellRules {

// Profile volumes are percentages; anything else read from a save (or NaN) is brought into 0..100.
float ClampVolume(float volume);

// The last reached level is the highest level with stars counting from 1 (0 when none).
// A pack (index from 0) is open when the reached level lies in it or beyond.
bool IsPackOpen(int packIndex, int lastReachedLevel, int levelsInPack);
// Every completed level and the first one not yet completed are open (levels from 1).
bool IsLevelOpen(int globalLevel, int lastReachedLevel);
// How many pages of perPage items a list of count items fills (at least one).
int PageCount(int count, int perPage);
int PageOf(int index, int perPage);

// The next track of a playlist of count tracks, drawn with random(n) in 0..n-1 and never the
// previous one unless the list has a single track (which then plays again). -1 for an empty list.
int NextTrack(int count, int previous, const std::function<int(int)>& random);

} // namespace ShellRules
