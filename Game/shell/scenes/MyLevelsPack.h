#pragma once

struct CGameContext;

// "My levels" among the packs of the running game: the pack after the shipped ones, there
// only while the player has imported something. Its results are kept with the levels, never in
// the profile, so the shipped packs' progress and trophies stay as they were.

// 0 when the game has no "My levels" or it is empty.
int MyLevelsPackNumber(const CGameContext& context);
bool IsMyLevelsPack(const CGameContext& context, int pack);
// How many levels it holds (0 without one).
int MyLevelsCount(const CGameContext& context);
// Records the stars when (pack, level) is one of "My levels"; false for a shipped level.
bool RecordMyLevelStars(const CGameContext& context, int pack, int level, int mode, int stars);
