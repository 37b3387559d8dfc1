#include "shell/LevelLaunch.h"

int GlobalLevel(int pack, int level, int levelsInPack) { return (pack - 1) * levelsInPack + level; }

LevelRequest NextLevel(const LevelRequest& level, int levelsInPack) {
    LevelRequest next = level;
    if (levelsInPack > 0 && level.level >= levelsInPack) {
        next.pack = level.pack + 1;
        next.level = 1;
    } else {
        next.level = level.level + 1;
    }
    return next;
}
