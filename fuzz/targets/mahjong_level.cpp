// A Mahjong level file, read and dealt as the game starts it.
#include "FuzzTarget.h"
#include "FuzzFolder.h"

#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/MahjongPlay.h"
#include "mahjong/PathBuilder.h"
#include "rules/RuleRandom.h"

ORX_FUZZ_TARGET(mahjong_level) {
    ORX::fuzz::SilenceLog();
    const CLevelData level = ReadLevelFromBytes(data, size, "fuzz.xml");
    static CPathBuilder builder;
    builder.SetQuiet(true);
    RuleRandom().Reseed(1);
    CMahjongPlay play;
    play.Start(level, size % 2 == 0, CBoardGeometry{}, builder);
    return 0;
}
