#pragma once

// A level to play: what the level selection, the win windows and automation ask for.
struct LevelRequest {
    int pack = 1;  // from 1
    int level = 1; // within the pack, from 1
    int mode = 0;  // 0 normal, 1 relaxed; a game of one mode ignores it
    bool operator==(const LevelRequest&) const = default;
};

// Levels are numbered across packs as well: progress is stored under the global number.
int GlobalLevel(int pack, int level, int levelsInPack);
// The level after this one: the next in its pack, past the pack's last level the first of
// the next pack. The mode stays.
LevelRequest NextLevel(const LevelRequest& level, int levelsInPack);
