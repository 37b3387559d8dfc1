#pragma once

struct CGameDescriptor;

// Jade Mahjong: its scenes, modes and numbering for the shell.
const CGameDescriptor& MahjongGame();
