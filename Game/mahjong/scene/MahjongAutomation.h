#pragma once

// orx.mahjong.tiles(), orx.mahjong.state() and orx.mahjong.level_stars() for automation scripts.
void RegisterMahjongAutomation();
