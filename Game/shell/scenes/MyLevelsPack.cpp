#include "shell/scenes/MyLevelsPack.h"

#include "shell/MyLevels.h"
#include "shell/scenes/GameContext.h"

int MyLevelsCount(const CGameContext& context) { return context.myLevels ? context.myLevels->Count() : 0; }

int MyLevelsPackNumber(const CGameContext& context) {
    if (MyLevelsCount(context) == 0)
        return 0;
    return MyLevelsPack(context.settings.levelsCount, context.settings.levelsInPack);
}

bool IsMyLevelsPack(const CGameContext& context, int pack) {
    return pack > 0 && pack == MyLevelsPackNumber(context);
}

bool RecordMyLevelStars(const CGameContext& context, int pack, int level, int mode, int stars) {
    if (!IsMyLevelsPack(context, pack))
        return false;
    context.myLevels->SetStars(level, mode, stars);
    return true;
}
