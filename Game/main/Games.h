#pragma once

#include <string>
#include <vector>

struct CGameDescriptor;

// The games this program carries, and the one of a `game_type` (null for an unknown one).
const std::vector<const CGameDescriptor*>& Games();
const CGameDescriptor* FindGame(const std::string& gameType);
