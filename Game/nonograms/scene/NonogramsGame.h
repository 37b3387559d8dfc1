#pragma once

struct CGameDescriptor;

// Paper Nonograms: its scenes and numbering for the shell.
const CGameDescriptor& NonogramsGame();
